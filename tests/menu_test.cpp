/*
 * Tests the main menu run by runZolkcfge on a Machine with scripted keys: how it is drawn, how
 * arrows, letters and Enter move the pointer and choose, and what quitting leaves on screen. The
 * pointer is character 251 in column 1 of the current row. The screen is recorded each time a key
 * is awaited, and screenAtWait(n) counts these waits from 0.
 */
#include <gtest/gtest.h>

#include "menu.h"
#include "platform/keys.h"
#include "support/machine.h"

namespace zolk::test {
namespace {

class MainMenu : public ::testing::Test {
protected:
    // Each test starts with a configuration file of 1112 zero bytes in the module directory.
    void SetUp() override { writeFile(m.moduleDir / "ZOLKVALS.CFG", std::string(1112, '\0')); }
    Machine m;
};

TEST_F(MainMenu, StandsAsDrawnWithThePointerOnRow5) {
    m.keys.type("q");
    m.run(runZolkcfge);
    const Frame& s = m.keys.screenAtWait(0);
    EXPECT_EQ(textAt(s, 1, 3, 52), "                          ** ZOLK CONFIGURE 1.17! **");
    EXPECT_TRUE(coloursAt(s, 27, 3, 3, 15));
    EXPECT_TRUE(coloursAt(s, 30, 3, 21, 10));
    EXPECT_TRUE(coloursAt(s, 51, 3, 2, 15));
    const char* rows[] = {"(I)nstall TARQ ZOLK!",
                          "(C)onfigue TARQ ZOLK",
                          "(U)ninstall/Reinstall Zolk in 3rdparty.dat",
                          "(M)aking major changes to Zolk",
                          "(A)dd/Remove a 4thparty data file",
                          "(Z)olk player editor",
                          "(Q)uit the program"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(textAt(s, 3, 5 + i, std::string(rows[i]).size()), rows[i]);
        // Column 4 holds each item's key letter, in colour 10 for the first six items and 4 for Q;
        // the bracket at column 5 is in 2.
        EXPECT_TRUE(coloursAt(s, 4, 5 + i, 1, i == 6 ? 4 : 10));
        EXPECT_TRUE(coloursAt(s, 5, 5 + i, 1, 2));
    }
    // The pointer starts on row 5 with attributes 2 and 0, and the cursor is hidden while the menu
    // stands.
    EXPECT_EQ(s.cell(1, 5), (Cell{251, 2, 0}));
    EXPECT_EQ(s.cursorShape(), CursorShape::hidden);
}

TEST_F(MainMenu, ArrowsWrapAndExtendedKeysNeverChoose) {
    // Page Up gives 73 ("I") and Page Down 81 ("Q"): neither chooses.
    m.keys.up().extended(73).extended(81).extended(75).down().down();
    m.keys.press(13);  // Enter on row 6 would open the configuration screen
    m.runUntilWait(runZolkcfge);
    // Up from row 5 wraps to row 11, the last item, and the three extended keys leave the pointer
    // there. At wait 5 the first down has wrapped it to row 5, and at wait 6 the second down has
    // moved it to row 6.
    EXPECT_EQ(m.keys.screenAtWait(1).cell(1, 11).ch, 251);
    EXPECT_EQ(m.keys.screenAtWait(1).cell(1, 5).ch, ' ');
    EXPECT_EQ(m.keys.screenAtWait(5).cell(1, 5).ch, 251);
    EXPECT_EQ(m.keys.screenAtWait(6).cell(1, 6).ch, 251);
}

TEST_F(MainMenu, QuitLeavesTheFarewellOnRow23InWhite) {
    m.keys.type("Q");
    m.run(runZolkcfge);
    EXPECT_EQ(m.row(23), "Thank you for using this product!");
    // The farewell's 33 characters are in colour 15; afterwards the cursor, colours and cursor
    // shape are back to column 1 of row 25, 7 on 0, and normal.
    EXPECT_TRUE(coloursAt(m.con.frame(), 1, 23, 33, 15));
    EXPECT_EQ(m.con.cursorRow(), 25);
    EXPECT_EQ(m.con.cursorColumn(), 1);
    EXPECT_EQ(m.con.textColour(), 7);
    EXPECT_EQ(m.con.backgroundColour(), 0);
    EXPECT_EQ(m.con.cursorShape(), CursorShape::normal);
}

TEST_F(MainMenu, EnterOnTheLastRowQuitsAndOtherKeysDoNothing) {
    // None of these keys chooses: x, 7, a space, a key with no PC code, Ctrl-@ and code 19. Then
    // up wraps to Q's row, and Enter there quits.
    m.keys.type("x7 ").extended(key::noPcCode).extended(key::ctrlAt).press(19).up().press(13);
    m.run(runZolkcfge);
    EXPECT_EQ(m.keys.keysLeft(), 0u);
    EXPECT_EQ(m.row(23), "Thank you for using this product!");
    EXPECT_EQ(m.con.bellsRung(), 0);
}

// The small m opens the help screen, which reads five keys before the menu is drawn again; q then
// quits, so seven keys are read in all.
TEST_F(MainMenu, LowerCaseLetterRunsTheHelpAndTheMenuComesBackAfterItsFiveKeys) {
    m.keys.type("m").type("abcde").type("q");
    m.run(runZolkcfge);
    EXPECT_EQ(m.keys.keysLeft(), 0u);
    EXPECT_EQ(m.keys.keysRead(), 7u);
    EXPECT_EQ(rowOf(m.keys.screenAtWait(1), 2), "                   The Power of Zolk!");
    // Wait 6 comes after the five help keys, and it shows the menu drawn again: the help title is
    // gone and the pointer is back on row 5.
    const Frame& back = m.keys.screenAtWait(6);
    EXPECT_EQ(rowOf(back, 2), "");
    EXPECT_EQ(textAt(back, 1, 3, 52), "                          ** ZOLK CONFIGURE 1.17! **");
    EXPECT_EQ(textAt(back, 3, 8, 30), "(M)aking major changes to Zolk");
    EXPECT_EQ(back.cell(1, 5), (Cell{251, 2, 0}));
    EXPECT_EQ(back.cursorShape(), CursorShape::hidden);
    EXPECT_EQ(m.row(23), "Thank you for using this product!");
}

TEST_F(MainMenu, ThePointerStaysWhereItWasWhateverChoseTheScreen) {
    const char* help = "                   The Power of Zolk!";
    m.keys.down().down().type("M").type("12345");  // chosen by letter on row 7
    m.keys.down().enter().type("12345");           // chosen by Enter on row 8
    m.keys.type("q");
    m.run(runZolkcfge);
    EXPECT_EQ(m.keys.keysLeft(), 0u);
    EXPECT_EQ(rowOf(m.keys.screenAtWait(3), 2), help);
    EXPECT_EQ(rowOf(m.keys.screenAtWait(10), 2), help);
    // Gives the row that holds character 251 in column 1: 0 if no row does, and -1 if more than
    // one does.
    const auto pointerRow = [&](std::size_t wait) {
        const Frame& s = m.keys.screenAtWait(wait);
        int found = 0;
        for (int row = 1; row <= kScreenHeight; ++row)
            if (s.cell(1, row).ch == 251) found = found ? -1 : row;
        return found;
    };
    // M at wait 2 and Enter at wait 9 each open help, and the menu comes back at waits 8 and 15
    // with the pointer still on rows 7 and 8.
    EXPECT_EQ(pointerRow(2), 7);
    EXPECT_EQ(pointerRow(8), 7);
    EXPECT_EQ(pointerRow(9), 8);
    EXPECT_EQ(pointerRow(15), 8);
}

}  // namespace
}  // namespace zolk::test
