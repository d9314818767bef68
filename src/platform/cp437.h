#pragma once
// Code page 437, the character set of the PC's text screen: how each of its
// 256 codes looks, and which code a typed character stands for. Every code has
// a printable glyph, the control codes included, so no byte of a file shown on
// the screen can reach the terminal as a control sequence.
#include <cstdint>
#include <optional>

namespace zolk {

// The glyph that the PC draws for a code, as a Unicode character; code 0 draws
// as a blank.
char32_t cp437Glyph(std::uint8_t code);

// A printable ASCII character that stands for the glyph on terminals that
// cannot show it.
char cp437AsciiGlyph(std::uint8_t code);

// The code of a typed printable character: ASCII as itself, other characters
// through the glyphs of codes 128 to 255. Glyphs of control codes (an arrow
// stands for Esc) never turn a typed character into a control code.
std::optional<std::uint8_t> cp437FromUnicode(char32_t ch);

}  // namespace zolk
