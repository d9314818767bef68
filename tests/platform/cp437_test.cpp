/*
 * Tests the code page 437 tables. cp437Glyph maps each byte to the Unicode glyph the screen shows,
 * cp437AsciiGlyph maps it to a printable ASCII look-alike, and cp437FromUnicode maps a typed
 * character back to its byte. The checks cover chosen glyphs, that no glyph is a control character
 * or a repeat, that every glyph takes one terminal column, and that typing a glyph finds its code
 * again, except the glyphs of control codes.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>
#include <string>

namespace zolk {
namespace {

TEST(Cp437, GlyphsOfTheCodesThatTheScreensUse) {
    const struct {
        int code;
        char32_t glyph;
    } cases[] = {
        {0, U' '},        {1, U'\u263A'},   {7, U'\u2022'},   {13, U'\u266A'},  {27, U'\u2190'},  {32, U' '},
        {65, U'A'},       {96, U'`'},       {127, U'\u2302'}, {128, U'\u00C7'}, {130, U'\u00E9'}, {176, U'\u2591'},
        {177, U'\u2592'}, {178, U'\u2593'}, {179, U'\u2502'}, {186, U'\u2551'}, {191, U'\u2510'}, {196, U'\u2500'},
        {201, U'\u2554'}, {205, U'\u2550'}, {217, U'\u2518'}, {219, U'\u2588'}, {225, U'\u00DF'}, {227, U'\u03C0'},
        {251, U'\u221A'}, {254, U'\u25A0'}, {255, U'\u00A0'},
    };
    // Codes 0 and 32 both give a space, and 255 gives a no-break space.
    for (const auto& c : cases) EXPECT_EQ(cp437Glyph(static_cast<std::uint8_t>(c.code)), c.glyph) << "code " << c.code;
}

// A glyph in the C0 or C1 control range would let a byte of a file drive
// the terminal; two codes with one glyph would be a slip in the table.
TEST(Cp437, EveryCodeHasItsOwnPrintableGlyph) {
    std::set<char32_t> seen;
    // The loop starts at 1 because code 0 shows as a space, the same glyph as code 32, which would
    // count as a repeat.
    for (int code = 1; code < 256; ++code) {
        const char32_t glyph = cp437Glyph(static_cast<std::uint8_t>(code));
        EXPECT_GE(glyph, U' ') << "code " << code;
        // U+007F to U+009F are DEL and the C1 controls; the check just above rules out the C0
        // range.
        EXPECT_FALSE(glyph >= 0x7F && glyph <= 0x9F) << "code " << code;
        EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats a glyph";
    }
}

TEST(Cp437, EveryGlyphTakesOneColumn) {
    // wcwidth depends on LC_CTYPE, so the locale is saved here and put back afterwards for later
    // tests.
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale here";
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(wcwidth(static_cast<wchar_t>(cp437Glyph(static_cast<std::uint8_t>(code)))), 1) << "code " << code;
    std::setlocale(LC_CTYPE, before.c_str());
}

TEST(Cp437, AsciiStandInsArePrintableAndLookAlike) {
    for (int code = 0; code < 256; ++code) {
        const char c = cp437AsciiGlyph(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(c >= ' ' && c <= '~') << "code " << code;
        // Printable ASCII maps to itself.
        if (code >= 32 && code < 127) {
            EXPECT_EQ(c, code);
        }
    }
    const struct {
        int code;
        char ascii;
    } cases[] = {{0, ' '},   {27, '<'},   {130, 'e'}, {179, '|'}, {186, '|'}, {196, '-'}, {205, '='},
                 {201, '+'}, {217, '+'},  {219, '#'}, {251, 'v'}, {255, ' '}, {176, ':'}, {178, '#'}};
    for (const auto& c : cases) EXPECT_EQ(cp437AsciiGlyph(static_cast<std::uint8_t>(c.code)), c.ascii) << "code " << c.code;
}

TEST(Cp437, TypedCharactersFindTheirCodes) {
    for (int code = 32; code < 256; ++code) {
        // 127 is skipped because its glyph, the house sign, belongs to a control code and maps to
        // no code, as the list below checks.
        if (code == 127) continue;
        EXPECT_EQ(cp437FromUnicode(cp437Glyph(static_cast<std::uint8_t>(code))), code) << "code " << code;
    }
    // Glyphs of control codes stay glyphs: a typed arrow is no Esc.
    for (char32_t glyph : {U'\u263A', U'\u2190', U'\u266A', U'\u2302', U'\u20AC', char32_t{0x1F600}})
        EXPECT_EQ(cp437FromUnicode(glyph), std::nullopt) << static_cast<unsigned>(glyph);
}

}  // namespace
}  // namespace zolk
