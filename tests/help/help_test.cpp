/*
 * Tests the help screens by typing six keys into a simulated Machine, running MakeHelp, and
 * checking the screen captured at each of its five waits. Each check compares the frame at one
 * pause against the expected rows in kPages, the cursor position after "<MORE>" from kPauses, and
 * colour spans read through coloursAt. The fixture queues the keys before the run, so every test
 * sees the same finished run and reads its frames afterwards.
 */
#include <gtest/gtest.h>

#include <map>

#include "help/help.h"
#include "platform/keys.h"
#include "support/machine.h"

namespace zolk::test {
namespace {

using Rows = std::map<int, std::string>;

// The rule always sits on row 4 after 21 blanks, so it spans columns 22 to 34 (13 characters);
// TitlesAreWhiteAndRulesLightGreen checks that span.
const std::string kRule = "                     -=-=-=-=-=-=-";

// The final help page, shared by the last two pauses, which differ only in the rows added through
// withRows.
const Rows kMenusPage = {
    {2, "                   Changing menus!"},
    {4, kRule},
    {5, "  Anything else in the game can be changed similarly..."},
    {7, "  To change a menu...first find the file...for example the main menu"},
    {8, "is in the file MAINTXT.DAT then find the menu...ie MainMenu is"},
    {9, "near the beginning...you cannot miss it...Then find the list of"},
    {10, "options which looks like:"},
    {11, "`<SetOptions>=[T,P,I,D,C,H,J,L,V,M,W,G,A,Y,U,Q,B]"},
    {12, "  So if you took out...say the W .. then the weapon"},
    {13, "shop would no longer be accessable..."},
    {15, "  For more advanced topics look at PROEDIT.TXT"},
};

// The page is taken by value, so the shared kMenusPage is left untouched. std::map::insert skips
// keys already present, so rows in more only fill rows the page leaves empty and never replace
// existing text.
Rows withRows(Rows page, const Rows& more) {
    page.insert(more.begin(), more.end());
    return page;
}

// The screen as the operator sees it at each of the five pauses; every row
// not listed is blank.
const Rows kPages[] = {
    {{2, "                   The Power of Zolk!"},
     {4, kRule},
     {5, "  So how can you change tarq zolk?  Tarq Zolk is"},
     {6, "TOTALLY configurable...If you know how...Say you want to"},
     {7, "change all the colors...thats super easy...simply open up"},
     {8, "one of the text files named *txt.dat...for example maintxt.dat"},
     {9, "And from there you simply use tarqs color scheme..."},
     {10, "  Want to change how much some part of the game gives out?"},
     {11, "Is there any whole menu system you want to get rid of...would"},
     {12, "you like to add menus and options of your own?  Would you like"},
     {13, "make a whole IGM using TarqZolks code?  It is all possible!"},
     {14, "  Simply follow the instructions supplied here and you could"},
     {15, "also look at PROEDIT.TXT or simply wait until my own tarq zolk"},
     {16, "VISUAL Compiler is out...hopefully over the summer...It will very"},
     {17, "easily allow you to create a proffession IGM in minutes!"},
     {19, "<MORE>"}},
    {{2, "                   Changing amounts!"},
     {4, kRule},
     {5, "  Ok here is how you can change things that tarq zolk"},
     {6, "gives out.  Once my visual tarq zolk compiler is done it"},
     {7, "will be much easier, but for now do this:"},
     {10, "        1..Find the right file... for example Zizuzav's"},
     {11, "               Tavern is in the file TRISTXT.DAT."},
     {12, "        2..Search for some text or the menu option ie:"},
     {13, "               For option D search for TavernOptionsD"},
     {14, "        3..Change something...ie to change the cost of buying a"},
     {15, "               beer once you have done the above two things then"},
     {16, "               change the white numbers shown on the next page:"},
     {18, "  ...Press <enter> key to continue...<MORE>"}},
    {{2, "                   INSIDE OF THE FILE TRISTXT.DAT!"},
     {4, kRule},
     {5, "@#TavernOptionsD"},
     {6, "`<NewLine>"},
     {7, "`<if>=[(FHadBeer),(TheUser),1,@#FHadDrink]"},
     {8, "The beer needs to be imported..."},
     {9, "`<RetOff>"},
     {10, "`3Pay import tax of 20,000 Zolk dollars? (Y/N) `0[`5Y`0]:"},
     {11, "`<Space>"},
     {12, "`<GetAns>=[(TempStr0),YN,(TheUser)]"},
     {13, "`<PrintVal>=[(TempStr0),(TheUser)]"},
     {14, "`<NewLine>"},
     {15, "`<RetOn>"},
     {16, "`<if>=[(TempStr0),(TheUser),N,@#Abort]"},
     {17, "`<ifless>=[(FZolkGold),(TheUser),20000,@#NSF]"},
     {18, "`<SubVal>=[(FZolkGold),(TheUser),20000]"},
     {19, "`<SetVal>=[(FHadBeer),(TheUser),1]"},
     {21, "   ...Change those above numbers in white and you change the cost..."},
     {22, "       of buying a beer...or change the above (FZolkGold) to"},
     {23, "       (TarqGold) .. and that would make it ask for TARQ gold..."},
     {25, "<MORE>"}},
    // The last page with its pause, then with the closing lines below the
    // erased pause.
    withRows(kMenusPage, {{17, "<MORE>"}}),
    withRows(kMenusPage,
             {{19, "AND LOOK OUT FOR MY NEW VISUAL EDITOR COMING SOON!"}, {20, "TO A BBS SYSTEM NEAR YOU!"}, {22, "<MORE>"}}),
};

// Where "<MORE>" begins on each page.
const std::pair<int, int> kPauses[] = {{1, 19}, {38, 18}, {1, 25}, {1, 17}, {1, 22}};

class HelpPages : public ::testing::Test {
protected:
    // Five keys of different kinds, one for each pause, and one more that
    // belongs to whoever reads next.
    void SetUp() override {
        // The keys are queued before m.run, so each pause finds its key already waiting. They mix
        // a plain letter, enter, an extended key, escape and a space, to show that any kind ends a
        // pause.
        m.keys.type("x").enter().extended(key::f1).press(key::esc).type(" ").type("q");
        m.run(MakeHelp);
    }
    // n counts pauses from 0, so page(0) is the screen at the first wait and page(4) the one at
    // the last.
    const Frame& page(int n) const { return m.keys.screenAtWait(static_cast<std::size_t>(n)); }
    // The column where a text starts on a row of a page.
    int columnOf(int n, int row, const std::string& text) const {
        // find gives a 0-based offset; adding 1 turns it into the 1-based column that coloursAt
        // takes. EXPECT_NE records a missing text without stopping the test.
        const std::size_t at = page(n).rowText(row).find(text);
        EXPECT_NE(at, std::string::npos) << text;
        return static_cast<int>(at) + 1;
    }
    Machine m;
};

TEST_F(HelpPages, EachPauseShowsItsPageRowByRow) {
    // Every row up to kScreenHeight is compared, so stray text on a row that kPages omits fails as
    // well.
    for (int n = 0; n < 5; ++n) {
        for (int row = 1; row <= kScreenHeight; ++row) {
            const auto expected = kPages[n].find(row);
            EXPECT_EQ(rowOf(page(n), row), expected == kPages[n].end() ? "" : expected->second)
                << "pause " << n << ", row " << row;
        }
        // The cursor rests just past the six characters of "<MORE>". For pause 1 the marker starts
        // at column 38, after the 37 characters of "  ...Press <enter> key to continue...", so the
        // cursor is at column 44.
        EXPECT_EQ(page(n).cursorColumn(), kPauses[n].first + 6) << "pause " << n;
        EXPECT_EQ(page(n).cursorRow(), kPauses[n].second) << "pause " << n;
        EXPECT_TRUE(coloursAt(page(n), kPauses[n].first, kPauses[n].second, 6, 2)) << "pause " << n;
    }
}

TEST_F(HelpPages, FiveKeysOfAnyKindGetThroughAndTheNextStaysUnread) {
    // Five reads match the five pauses. The sixth key, 'q', must still be queued, and the
    // console's next getch returns it.
    EXPECT_EQ(m.keys.keysRead(), 5u);
    EXPECT_EQ(m.keys.keysLeft(), 1u);
    EXPECT_EQ(m.con.getch(), 'q');
}

TEST_F(HelpPages, TitlesAreWhiteAndRulesLightGreen) {
    // The titles start at column 20 after 19 blanks. The length for page 2 is never read, because
    // that page's title is split by colour below.
    const std::size_t titleLengths[] = {18, 17, 31, 15};
    for (int n = 0; n < 4; ++n) {
        EXPECT_TRUE(coloursAt(page(n), 22, 4, 13, 10)) << "page " << n;
        if (n == 2) continue;
        EXPECT_TRUE(coloursAt(page(n), 20, 2, titleLengths[n], 15)) << "page " << n;
    }
    // Page 3 names its file in yellow.
    EXPECT_TRUE(coloursAt(page(2), 20, 2, 19, 15));
    // "INSIDE OF THE FILE " is 19 characters from column 20, so "TRISTXT.DAT" starts at 39 and its
    // 11 characters end before the "!" at column 50.
    EXPECT_TRUE(coloursAt(page(2), 39, 2, 11, 14));
    EXPECT_TRUE(coloursAt(page(2), 50, 2, 1, 15));
}

TEST_F(HelpPages, FirstPageMarksItsWordsInColour) {
    EXPECT_TRUE(coloursAt(page(0), 1, 5, 48, 2));
    EXPECT_TRUE(coloursAt(page(0), 1, 6, 7, 11));
    EXPECT_TRUE(coloursAt(page(0), 8, 6, 20, 2));
    // Spans inside a row are located with columnOf instead of fixed columns, so they follow the
    // text wherever it lands on its row.
    EXPECT_TRUE(coloursAt(page(0), columnOf(0, 8, "*txt.dat"), 8, 8, 5));
    EXPECT_TRUE(coloursAt(page(0), columnOf(0, 8, "maintxt.dat"), 8, 11, 15));
    EXPECT_TRUE(coloursAt(page(0), columnOf(0, 13, "whole IGM"), 13, 29, 3));
    EXPECT_TRUE(coloursAt(page(0), columnOf(0, 15, "PROEDIT.TXT"), 15, 11, 15));
}

TEST_F(HelpPages, SecondPageShowsEnterInCyan) {
    EXPECT_TRUE(coloursAt(page(1), 1, 10, 55, 2));
    EXPECT_TRUE(coloursAt(page(1), columnOf(1, 18, "<enter>"), 18, 7, 3));
    EXPECT_TRUE(coloursAt(page(1), columnOf(1, 18, " key"), 18, 4, 2));
}

TEST_F(HelpPages, ThirdPageShowsTheScriptAsItStandsInTheFile) {
    // Each script line keeps its first three characters in colour 7, including the leading
    // backtick codes shown as text.
    for (int row = 5; row <= 19; ++row) EXPECT_TRUE(coloursAt(page(2), 1, row, 3, 7)) << "row " << row;
    EXPECT_TRUE(coloursAt(page(2), 1, 10, 19, 7));
    EXPECT_TRUE(coloursAt(page(2), columnOf(2, 10, "20,000"), 10, 6, 15));
    EXPECT_TRUE(coloursAt(page(2), columnOf(2, 10, "Zolk"), 10, 4, 5));
    const std::string dollars = " dollars? (Y/N) `0[`5Y`0]:";
    // The tail of row 10, backtick sequences included, must be a single colour-7 span. This shows
    // those sequences are printed as they stand in the file rather than acted on.
    EXPECT_TRUE(coloursAt(page(2), columnOf(2, 10, dollars), 10, dollars.size(), 7));
    // Rows 17 and 18 both name (FZolkGold), (TheUser) and 20000, so the same three spans are
    // checked on each.
    for (int row : {17, 18}) {
        EXPECT_TRUE(coloursAt(page(2), columnOf(2, row, "(FZolkGold)"), row, 11, 5)) << "row " << row;
        EXPECT_TRUE(coloursAt(page(2), columnOf(2, row, "(TheUser)"), row, 9, 7)) << "row " << row;
        EXPECT_TRUE(coloursAt(page(2), columnOf(2, row, "20000"), row, 5, 15)) << "row " << row;
    }
    EXPECT_TRUE(coloursAt(page(2), columnOf(2, 21, "numbers in white"), 21, 16, 15));
    EXPECT_TRUE(coloursAt(page(2), columnOf(2, 21, " and you"), 21, 8, 3));
    EXPECT_TRUE(coloursAt(page(2), columnOf(2, 22, "(FZolkGold)"), 22, 11, 5));
    EXPECT_TRUE(coloursAt(page(2), columnOf(2, 23, "(TarqGold)"), 23, 10, 5));
    EXPECT_TRUE(coloursAt(page(2), columnOf(2, 23, ".. and"), 23, 6, 3));
}

TEST_F(HelpPages, LastPageClosesWithTheEditorNews) {
    EXPECT_TRUE(coloursAt(page(3), 3, 5, 53, 15));
    EXPECT_TRUE(coloursAt(page(3), columnOf(3, 8, "MAINTXT.DAT"), 8, 11, 15));
    // The options line from kMenusPage is checked in colour 7 over its full length.
    EXPECT_TRUE(coloursAt(page(3), 1, 11, kPages[3].at(11).size(), 7));
    EXPECT_TRUE(coloursAt(page(3), 3, 12, 49, 2));
    // The five spans on row 19 add up to 4+9+7+17+13 = 50 columns, the whole length of "AND LOOK
    // OUT FOR MY NEW VISUAL EDITOR COMING SOON!".
    EXPECT_TRUE(coloursAt(page(4), 1, 19, 4, 10));
    EXPECT_TRUE(coloursAt(page(4), 5, 19, 9, 4));
    EXPECT_TRUE(coloursAt(page(4), 14, 19, 7, 10));
    EXPECT_TRUE(coloursAt(page(4), 21, 19, 17, 15));
    EXPECT_TRUE(coloursAt(page(4), 38, 19, 13, 10));
    EXPECT_TRUE(coloursAt(page(4), 1, 20, 25, 2));
    // The erased pause left green blanks behind.
    EXPECT_TRUE(coloursAt(page(4), 1, 17, 6, 2));
}

}  // namespace
}  // namespace zolk::test
