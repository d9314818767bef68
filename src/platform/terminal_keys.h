#pragma once
// The keys that a terminal sends, as the PC keyboard gives them to the program.
#include <optional>

#include "platform/key_source.h"

namespace zolk {

// A key read by curses: a typed character (a Unicode code point) when
// functionKey is false, else one of curses' KEY_ codes. Nothing for keys that
// the PC keyboard has no code for.
std::optional<KeyPress> dosKeyOf(bool functionKey, int code);

}  // namespace zolk
