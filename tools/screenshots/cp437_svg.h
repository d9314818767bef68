#pragma once
// The glyphs of the screen's cells in the pictures: every byte shows as the
// character the PC's video adapter draws for it, the control codes included.
#include <cstdint>
#include <string>

#include "platform/cp437.h"

namespace zolk::shots {

using zolk::cp437Glyph;
// The cell shows nothing: a space, code 0 or code 255.
bool isBlankGlyph(std::uint8_t code);
void appendUtf8(std::string& text, char32_t character);

}  // namespace zolk::shots
