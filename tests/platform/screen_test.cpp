/*
 * Checks the Screen's console rules. Positions count from the current window. A line feed keeps
 * the column, and a carriage return goes to the window's left edge. Backspace stops at that edge,
 * and a bell is counted rather than written. Writing in column 80 wraps at once, and running past
 * the bottom row scrolls. clrscr fills with the colours in force.
 */
#include <gtest/gtest.h>

#include "platform/screen.h"

namespace zolk {
namespace {

TEST(Screen, LineFeedKeepsColumnAndCarriageReturnGoesToWindowStart) {
    Screen s;
    s.gotoxy(10, 3);
    s.cputs("ab\ncd");
    EXPECT_EQ(s.frame().rowText(3).substr(9, 2), "ab");
    // rowText is indexed from 0, so columns 10 and 11 are substr(9, 2). After the line feed the
    // cursor keeps column 12, and "cd" lands in columns 12 and 13.
    EXPECT_EQ(s.frame().rowText(4).substr(11, 2), "cd");
    s.putch('\r');
    EXPECT_EQ(s.cursorColumn(), 1);
    EXPECT_EQ(s.cursorRow(), 4);
}

TEST(Screen, BackspaceStopsAtTheWindowEdgeAndBellRingsWithoutWriting) {
    Screen s;
    s.window(5, 2, 40, 10);
    s.cputs("x\b\b\b\a");
    // After "x" the cursor is at column 6. The first backspace reaches column 5, and the next two
    // stay at the window's left edge.
    EXPECT_EQ(s.cursorColumn(), 5);
    EXPECT_EQ(s.frame().cell(5, 2).ch, 'x');
    // takeBells returns the count and resets it, so a second call gives 0.
    EXPECT_EQ(s.takeBells(), 1);
    EXPECT_EQ(s.takeBells(), 0);
}

TEST(Screen, WritingInColumn80WrapsAtOnceAndTheLastRowScrolls) {
    Screen s;
    s.gotoxy(80, 24);
    s.putch('A');
    EXPECT_EQ(s.cursorColumn(), 1);
    EXPECT_EQ(s.cursorRow(), 25);
    s.gotoxy(80, 25);
    s.putch('B');  // fills the last cell: the screen scrolls at once
    EXPECT_EQ(s.cursorRow(), 25);
    // The scroll moves "A" from row 24 up to row 23 and "B" from row 25 up to row 24.
    EXPECT_EQ(s.frame().cell(80, 23).ch, 'A');
    EXPECT_EQ(s.frame().cell(80, 24).ch, 'B');
}

TEST(Screen, ScrollFillsTheNewRowAndClearFillsWithTheBackgroundInForce) {
    Screen s;
    s.textbackground(1);
    s.textcolor(14);
    s.clrscr();
    EXPECT_EQ(s.frame().cell(40, 12), (Cell{' ', 14, 1}));
    s.gotoxy(3, 4);
    s.textbackground(0);
    s.putch('Q');
    EXPECT_EQ(s.frame().cell(3, 4), (Cell{'Q', 14, 0}));
    s.clrscr();
    EXPECT_EQ(s.cursorColumn(), 1);
    EXPECT_EQ(s.cursorRow(), 1);
    // The second clear uses background 0, which was set before "Q", with colour 14.
    EXPECT_EQ(s.frame().cell(3, 4), (Cell{' ', 14, 0}));
}

TEST(Screen, GotoxyCountsFromTheWindowAndIgnoresPositionsOutsideIt) {
    Screen s;
    s.window(10, 5, 20, 8);
    s.gotoxy(2, 2);
    EXPECT_EQ(s.cursorColumn(), 11);
    EXPECT_EQ(s.cursorRow(), 6);
    // The window spans columns 10 to 20, 11 wide, so column 30 is outside it and the cursor stays
    // at column 11.
    s.gotoxy(30, 2);
    EXPECT_EQ(s.cursorColumn(), 11);
    // The carriage return goes to column 10. Three line feeds from row 6 would reach row 9, past
    // the window's bottom row 8, so the window scrolls and the cursor stays on row 8.
    s.cputs("\r\n\n\nx");  // below the window's last row: the window scrolls
    EXPECT_EQ(s.cursorRow(), 8);
    EXPECT_EQ(s.frame().cell(10, 8).ch, 'x');
}

}  // namespace
}  // namespace zolk
