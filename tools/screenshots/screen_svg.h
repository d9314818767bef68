#pragma once
// A picture of the 80x25 screen as SVG, drawn as the PC's video adapter
// shows it: cells of 9x16 pixels (720x400 in all), the sixteen text colours,
// the cursor as an underline when it is shown. The same screen always gives
// the same bytes, so pictures can be compared with the committed ones.
#include <string>
#include <string_view>

#include "platform/frame.h"

namespace zolk::shots {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;

// The colour of a text colour number (0-15) as "#RRGGBB".
const char* pcColour(int colour);

std::string screenToSvg(const Frame& screen, std::string_view title);

}  // namespace zolk::shots
