#pragma once
// The glyphs of the PC character set (code page 437) as Unicode, for the
// pictures: every byte of a screen cell shows as the character the PC's
// video adapter draws for it, the control codes included.
#include <cstdint>
#include <string>

namespace zolk::shots {

char32_t cp437Glyph(std::uint8_t code);
// The cell shows nothing: a space, code 0 or code 255.
bool isBlankGlyph(std::uint8_t code);
void appendUtf8(std::string& text, char32_t character);

}  // namespace zolk::shots
