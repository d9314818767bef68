#include <gtest/gtest.h>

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
    EXPECT_EQ(con.getch(), 0);
    EXPECT_EQ(con.getch(), key::up);
    EXPECT_EQ(con.getch(), key::enter);
    EXPECT_EQ(keys.keysRead(), 3u);
    con.ungetch('z');
    EXPECT_EQ(con.getch(), 'z');
    EXPECT_EQ(rowOf(con, 1), "");
}

TEST_F(ConsoleKeys, GetcheEchoesInTheColoursInForceAndTakesExtendedKeysWhole) {
    keys.type("ab").extended(key::pageDown).type("c").enter();
    con.textcolor(10);
    con.gotoxy(5, 2);
    EXPECT_EQ(con.getche(), 'a');
    EXPECT_EQ(con.getche(), 'b');
    EXPECT_EQ(con.getche(), 0);
    EXPECT_EQ(con.getche(), 'c');
    EXPECT_EQ(rowOf(con, 2), "    abc");
    EXPECT_TRUE(coloursAt(con, 5, 2, 3, 10));
    EXPECT_EQ(con.getche(), key::enter);
    EXPECT_EQ(con.cursorColumn(), 1);
    EXPECT_EQ(con.cursorRow(), 2);
}

TEST_F(ConsoleKeys, ReadLineEditsWithBackspaceAndIgnoresOtherControlKeys) {
    keys.press(key::backspace).type("ab").press(key::tab).press(key::esc).extended(key::left).type("c");
    keys.press(key::backspace).press(key::backspace).type("xy").enter();
    con.gotoxy(3, 4);
    EXPECT_EQ(con.readLine(99), "axy");
    EXPECT_EQ(rowOf(con, 4), "  axy");
    EXPECT_EQ(con.cursorColumn(), 1);
    EXPECT_EQ(con.cursorRow(), 5);
    EXPECT_EQ(con.bellsRung(), 0);
}

TEST_F(ConsoleKeys, ReadLineBeepsAtItsLimitAndStillEdits) {
    keys.type("abcde").press(key::backspace).type("XY").enter();
    EXPECT_EQ(con.readLine(3), "abX");
    EXPECT_EQ(rowOf(con, 1), "abX");
    EXPECT_EQ(con.bellsRung(), 3);
}

TEST_F(ConsoleKeys, ReadLineOnTheLastRowScrollsAtEnter) {
    con.gotoxy(1, 25);
    con.cprintf("> ");
    keys.type("last").enter();
    EXPECT_EQ(con.readLine(99), "last");
    EXPECT_EQ(rowOf(con, 24), "> last");
    EXPECT_EQ(rowOf(con, 25), "");
    EXPECT_EQ(con.cursorRow(), 25);
    EXPECT_EQ(con.cursorColumn(), 1);
}

TEST_F(ConsoleKeys, CprintfFormatsAndWritesEachCharacter) {
    con.cprintf("%s=%d%c\n\r%05.1f", "n", -42, '!', 3.14159);
    EXPECT_EQ(rowOf(con, 1), "n=-42!");
    EXPECT_EQ(rowOf(con, 2), "003.1");
    const std::string longText(100, 'w');
    con.cprintf("%s", longText.c_str());
    EXPECT_EQ(rowOf(con, 2), "003.1" + std::string(75, 'w'));
    EXPECT_EQ(rowOf(con, 3), std::string(25, 'w'));
}

}  // namespace
}  // namespace zolk::test
