/*
 * Decides which screen bytes draw as nothing, and encodes code points as UTF-8 for the SVG text.
 */
#include "screenshots/cp437_svg.h"


namespace zolk::shots {

bool isBlankGlyph(std::uint8_t code) { return code == 0 || code == ' ' || code == 0xFF; }

void appendUtf8(std::string& text, char32_t c) {
    auto byte = [&](char32_t bits) { text.push_back(static_cast<char>(bits)); };
    // Picks the byte count by range. For example, U+2591 falls in the three-byte branch and gives
    // E2 96 91.
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

}  // namespace zolk::shots
