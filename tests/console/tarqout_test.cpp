/*
 * Checks what TarqOut and TarqOutStored show and which colour each leaves in force when given
 * backtick colour codes; the background never changes. One table of cases runs through both
 * functions. Separate tests then show that TarqOut obeys control characters while TarqOutStored
 * shows them as glyphs.
 */
#include <gtest/gtest.h>

#include "console/tarqout.h"
#include "support/machine.h"

namespace zolk::test {
namespace {

struct TarqCase {
    const char* name;
    const char* text;
    const char* shown;
    int colourAfter;  // the colour in force was 7 before
};

class TarqOutRules : public ::testing::TestWithParam<TarqCase> {};

// The program's own texts and the texts read from files follow the same
// colour-code rules.
TEST_P(TarqOutRules, ShowsAndSelectsAsTheCodesSay) {
    // Each pass starts on a fresh Machine at 7 on 1, so a text that selects no colour leaves 7 in
    // force.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored" : "own");
        Machine m;
        m.con.textcolor(7);
        m.con.textbackground(1);
        if (stored)
            TarqOutStored(m.con, GetParam().text);
        else
            TarqOut(m.con, GetParam().text);
        EXPECT_EQ(m.row(1), GetParam().shown);
        EXPECT_EQ(m.con.textColour(), GetParam().colourAfter);
        EXPECT_EQ(m.con.backgroundColour(), 1);
    }
}

// `2, `4 and `8 select 2, 4 and 8, while `0 selects 10 and `_ and `% select 15. A doubled backtick
// shows one backtick and leaves a following digit as text.
INSTANTIATE_TEST_SUITE_P(
    Cases, TarqOutRules,
    ::testing::Values(TarqCase{"Empty", "", "", 7}, TarqCase{"BacktickAtTheEnd", "abc`", "abc", 7},
                      TarqCase{"DoubledBacktick", "``", "`", 7},
                      TarqCase{"UnknownCodesShowTheirCharacter", "`x` y", "x y", 7},
                      TarqCase{"DoubledBacktickBeforeADigit", "``0", "`0", 7},
                      TarqCase{"TripledBacktickBeforeADigit", "```0", "``0", 7},
                      TarqCase{"CodeAfterText", "0`0", "0", 10}, TarqCase{"SmallLetterIsNoCode", "`a", "a", 7},
                      TarqCase{"PlainText", "ZOLK CONFIGURE 1.17!", "ZOLK CONFIGURE 1.17!", 7},
                      TarqCase{"LastOfSeveralCodesHolds", "`1`9`3`%", "", 15},
                      TarqCase{"CodeUnderscore", "`_", "", 15}, TarqCase{"CodeDot", "`.", "", 2},
                      TarqCase{"CodeAt", "`@", "", 12}, TarqCase{"CodeHash", "`#", "", 13},
                      TarqCase{"CodeDollar", "`$", "", 14}, TarqCase{"CodeBang", "`!", "", 11},
                      TarqCase{"DigitCodes", "`6`8", "", 8},
                      TarqCase{"DoubledBacktickInText", "x``7<NewLine>", "x`7<NewLine>", 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TarqOut, ColoursEachCharacterAsTheWorkedExampleShows) {
    Machine m;
    m.con.textcolor(7);
    TarqOut(m.con, "`2(`0I`2)nstall TARQ ZOLK!\n\r");
    EXPECT_EQ(m.row(1), "(I)nstall TARQ ZOLK!");
    EXPECT_TRUE(coloursAt(m.con.frame(), 1, 1, 1, 2));
    EXPECT_TRUE(coloursAt(m.con.frame(), 2, 1, 1, 10));
    EXPECT_TRUE(coloursAt(m.con.frame(), 3, 1, 18, 2));
    EXPECT_EQ(m.con.cursorRow(), 2);
    EXPECT_EQ(m.con.cursorColumn(), 1);
    EXPECT_EQ(m.con.textColour(), 2);
}

TEST(TarqOut, ControlCharactersActAsTheConsoleActsOnThem) {
    Machine m;
    m.con.gotoxy(5, 3);
    // a and b land at columns 5 and 6, and the two backspaces return to column 5, where X
    // overwrites the a.
    TarqOut(m.con, "ab\b\bX\n\rY\a");
    EXPECT_EQ(m.row(3), "    Xb");
    EXPECT_EQ(m.row(4), "Y");
    EXPECT_EQ(m.con.bellsRung(), 1);
    TarqOut(m.con, "\n\r`0Done!\n\r");
    EXPECT_EQ(m.con.textColour(), 10);
}

// A text read from a file is shown, never obeyed: each control byte and a
// zero byte take one cell with their glyph, and nothing moves or rings.
TEST(TarqOut, AStoredTextShowsItsControlBytesAsGlyphs) {
    Machine m;
    m.con.gotoxy(5, 3);
    // The explicit length of 18 keeps the zero byte and the bytes after it. The 15 bytes before
    // the backtick fill columns 5 to 19, and `4 colours the ! at column 20.
    const std::string stored("ab\b\bX\n\rY\a\x1b[2J\0z`4!", 18);
    TarqOutStored(m.con, stored);
    EXPECT_EQ(textAt(m.con.frame(), 5, 3, 15), std::string("ab\b\bX\n\rY\a\x1b[2J\0z", 15));
    EXPECT_TRUE(coloursAt(m.con.frame(), 5, 3, 15, 7));
    EXPECT_EQ(m.con.frame().cell(20, 3).ch, '!');
    EXPECT_EQ(m.con.frame().cell(20, 3).fg, 4);
    EXPECT_EQ(m.con.cursorRow(), 3);
    EXPECT_EQ(m.con.cursorColumn(), 21);
    EXPECT_EQ(m.con.bellsRung(), 0);
    EXPECT_EQ(m.row(4), "");
}

}  // namespace
}  // namespace zolk::test
