/*
 * Tests Console, a conio-style text screen fed by a ScriptedKeyboard. The getch family returns an
 * extended key as a zero followed by its code, and ungetch puts a key back. Echo uses the current
 * colours. readLine edits with backspace, keeps to a limit and rings a bell at refused keys, and
 * the screen wraps and scrolls. cprintf formats and writes text. Console reads keys from the
 * keyboard it is built with, so the fixture declares the keyboard first and builds it first.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"
#include "platform/scripted_keyboard.h"
#include "support/machine.h"

namespace zolk::test {
namespace {

class ConsoleKeys : public ::testing::Test {
protected:
    ScriptedKeyboard keys;
    Console con{keys};
};

TEST_F(ConsoleKeys, GetchGivesAnExtendedKeyAsZeroThenItsScanCode) {
    keys.type("a").up().press(key::enter);
    EXPECT_EQ(con.getch(), 'a');
    // An extended key gives two getch results, 0 and then its code, from one keyboard read, so
    // three keys give four values.
    EXPECT_EQ(con.getch(), 0);
    EXPECT_EQ(con.getch(), key::up);
    EXPECT_EQ(con.getch(), key::enter);
    EXPECT_EQ(keys.keysRead(), 3u);
    // The next getch returns a put-back character without reading the keyboard, and getch echoes
    // nothing.
    con.ungetch('z');
    EXPECT_EQ(con.getch(), 'z');
    EXPECT_EQ(rowOf(con.frame(), 1), "");
}

TEST_F(ConsoleKeys, GetKeyTakesKeysWholeWhateverWasReadBefore) {
    keys.type("a").up().extended(key::noPcCode).type("b");
    con.ungetch('x');
    EXPECT_EQ(con.getKey().code, 'x');  // what was put back comes first
    EXPECT_EQ(con.getch(), 'a');
    EXPECT_EQ(con.getch(), 0);
    // After getch has given the 0, getKey returns the waiting code as an extended key instead of
    // reading a new one.
    const KeyPress rest = con.getKey();  // the rest of the key whose 0 getch gave
    EXPECT_TRUE(rest.extended);
    EXPECT_EQ(rest.code, key::up);
    const KeyPress noPcCode = con.getKey();
    EXPECT_TRUE(noPcCode.extended);
    EXPECT_EQ(noPcCode.code, key::noPcCode);
    const KeyPress b = con.getKey();
    EXPECT_FALSE(b.extended);
    EXPECT_EQ(b.code, 'b');
    // The four reads are a, up, the no-PC-code key and b; the x came from ungetch.
    EXPECT_EQ(keys.keysRead(), 4u);
}

TEST_F(ConsoleKeys, GetcheEchoesInTheColoursInForceAndTakesExtendedKeysWhole) {
    keys.type("ab").extended(key::pageDown).type("c").enter();
    con.textcolor(10);
    con.gotoxy(5, 2);
    EXPECT_EQ(con.getche(), 'a');
    EXPECT_EQ(con.getche(), 'b');
    // Page Down echoes nothing and getche gives its 0; the code is consumed with it, since the
    // next call returns 'c'.
    EXPECT_EQ(con.getche(), 0);
    EXPECT_EQ(con.getche(), 'c');
    EXPECT_EQ(rowOf(con.frame(), 2), "    abc");
    // The three echoed characters, from column 5 of row 2, carry text colour 10.
    EXPECT_TRUE(coloursAt(con.frame(), 5, 2, 3, 10));
    // Echoing Enter moves the cursor to column 1 of the same row and starts no new row.
    EXPECT_EQ(con.getche(), key::enter);
    EXPECT_EQ(con.cursorColumn(), 1);
    EXPECT_EQ(con.cursorRow(), 2);
}

TEST_F(ConsoleKeys, ReadLineEditsWithBackspaceAndIgnoresOtherControlKeys) {
    keys.press(key::backspace).type("ab").press(key::tab).press(key::esc).extended(key::left).type("c");
    keys.press(key::backspace).press(key::backspace).type("xy").enter();
    con.gotoxy(3, 4);
    // A backspace on an empty value does nothing, and Tab, Esc and the left arrow are ignored. The
    // two later backspaces take c and b, which leaves a before xy.
    EXPECT_EQ(con.readLine(99), "axy");
    EXPECT_EQ(rowOf(con.frame(), 4), "  axy");
    EXPECT_EQ(con.cursorColumn(), 1);
    // Enter ends the input by moving the cursor to column 1 of the next row.
    EXPECT_EQ(con.cursorRow(), 5);
    EXPECT_EQ(con.bellsRung(), 0);
}

TEST_F(ConsoleKeys, ReadLineRefusesACharacterThatNoPcKeyTypesWithABeep) {
    keys.type("ab").extended(key::noPcCode).type("c").enter();
    // A key with no PC code is refused with one bell, and the typing after it goes on.
    EXPECT_EQ(con.readLine(99), "abc");
    EXPECT_EQ(rowOf(con.frame(), 1), "abc");
    EXPECT_EQ(con.bellsRung(), 1);
}

// Backspace across a row that the typing wrapped: the character goes from
// the screen as it goes from the value, at the end of the row above.
struct WrappedErase {
    const char* name;
    int column, row;  // where the typing starts
    // typed is how many letters of the alphabet are entered, and erased is how many backspaces
    // follow them.
    int typed, erased;
    std::vector<std::pair<int, std::string>> rows;  // rows as they stand after
    // Where the cursor must stand after the backspaces.
    int cursorColumn, cursorRow;
};

TEST_F(ConsoleKeys, BackspaceKeepsTheScreenAndTheValueInAgreementAcrossAWrappedRow) {
    const std::string typed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // First case: from column 75, A to F fill row 3 and G, H wrap to row 4; three backspaces take
    // H, G and F, so the cursor stands at column 80 of row 3. Third case: from column 77 of row
    // 25, wrapping E scrolls the screen, so A to D end up on row 24, and three backspaces leave
    // ABC with the cursor at column 80.
    const WrappedErase cases[] = {
        {"back to the last column of the row above", 75, 3, 8, 3, {{3, std::string(74, ' ') + "ABCDE"}, {4, ""}}, 80,
         3},
        {"back over the row edge into the row above", 75, 3, 9, 6, {{3, std::string(74, ' ') + "ABC"}, {4, ""}}, 78,
         3},
        {"on the last row, after the typing scrolled", 77, 25, 6, 3, {{24, std::string(76, ' ') + "ABC"}, {25, ""}},
         80, 24},
    };
    for (const WrappedErase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedKeyboard script;
        Console screen(script);
        screen.textcolor(15);
        screen.textbackground(1);
        screen.gotoxy(c.column, c.row);
        // What is left of the value after the backspaces; the z typed after them is added to it.
        const std::string kept = typed.substr(0, static_cast<std::size_t>(c.typed - c.erased));
        script.type(typed.substr(0, static_cast<std::size_t>(c.typed)));
        for (int i = 0; i < c.erased; ++i) script.press(key::backspace);
        script.type("z").enter();
        EXPECT_EQ(screen.readLine(99), kept + "z");

        // Each typed key and each backspace is one wait, counted from 0, so wait typed+erased is
        // the screen while z is awaited.
        const std::size_t erased = static_cast<std::size_t>(c.typed + c.erased);
        const Frame& afterErasing = script.screenAtWait(erased);
        for (const auto& [row, text] : c.rows) EXPECT_EQ(rowOf(afterErasing, row), text) << "row " << row;
        EXPECT_EQ(afterErasing.cursorColumn(), c.cursorColumn);
        EXPECT_EQ(afterErasing.cursorRow(), c.cursorRow);
        // The blank that took the last character's place is the field's.
        EXPECT_TRUE(coloursAt(afterErasing, 80, c.cursorRow, 1, 15, 1));
        // Typing on goes where the screen shows the end of the value.
        EXPECT_EQ(script.screenAtWait(erased + 1).cell(c.cursorColumn, c.cursorRow).ch, 'z');
    }
}

// With a limit of 3, d and e are refused with a bell each; the backspace takes c, X fits and Y is
// refused, so there are three bells and the value is abX.
TEST_F(ConsoleKeys, ReadLineBeepsAtItsLimitAndStillEdits) {
    keys.type("abcde").press(key::backspace).type("XY").enter();
    EXPECT_EQ(con.readLine(3), "abX");
    EXPECT_EQ(rowOf(con.frame(), 1), "abX");
    EXPECT_EQ(con.bellsRung(), 3);
}

TEST_F(ConsoleKeys, ReadLineOnTheLastRowScrollsAtEnter) {
    con.gotoxy(1, 25);
    con.cprintf("> ");
    keys.type("last").enter();
    EXPECT_EQ(con.readLine(99), "last");
    // Enter on row 25 scrolls the screen up, so the prompt and the value move to row 24 and the
    // cursor stays at column 1 of row 25.
    EXPECT_EQ(rowOf(con.frame(), 24), "> last");
    EXPECT_EQ(rowOf(con.frame(), 25), "");
    EXPECT_EQ(con.cursorRow(), 25);
    EXPECT_EQ(con.cursorColumn(), 1);
}

TEST_F(ConsoleKeys, CprintfFormatsAndWritesEachCharacter) {
    con.cprintf("%s=%d%c\n\r%05.1f", "n", -42, '!', 3.14159);
    EXPECT_EQ(rowOf(con.frame(), 1), "n=-42!");
    // \n moves down a row and \r back to column 1, so the number starts row 2; %05.1f pads 3.1 to
    // 003.1.
    EXPECT_EQ(rowOf(con.frame(), 2), "003.1");
    const std::string longText(100, 'w');
    con.cprintf("%s", longText.c_str());
    // The 100 characters after the five already on row 2 fill its other 75 columns and wrap the
    // remaining 25 onto row 3.
    EXPECT_EQ(rowOf(con.frame(), 2), "003.1" + std::string(75, 'w'));
    EXPECT_EQ(rowOf(con.frame(), 3), std::string(25, 'w'));
}

}  // namespace
}  // namespace zolk::test
