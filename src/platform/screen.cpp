/*
 * Writes bytes into the frame the way the DOS console does, keeping every position inside the
 * current window. Control bytes move the cursor or count a bell, and other bytes become cells in
 * the colours in force. Writing past the right edge wraps, and writing past the bottom row scrolls
 * only the window.
 */
#include "platform/screen.h"

#include <utility>

namespace zolk {

void Screen::putch(std::uint8_t c) {
    switch (c) {
    case '\n':
        lineFeed();
        return;
    case '\r':
        frame_.placeCursor(winLeft_, frame_.cursorRow());
        return;
    case '\b':
        // Backspace only moves back, never past the window's left edge, and erases nothing.
        if (frame_.cursorColumn() > winLeft_) frame_.placeCursor(frame_.cursorColumn() - 1, frame_.cursorRow());
        return;
    case '\a':
        ++pendingBells_;
        ++totalBells_;
        return;
    default:
        putGlyph(c);
    }
}

void Screen::putGlyph(std::uint8_t c) {
    const int col = frame_.cursorColumn();
    const int row = frame_.cursorRow();
    frame_.cell(col, row) = Cell{c, fg_, bg_};
    // In an 80-column window, a glyph at column 80 sends the cursor to column 1 of the next row,
    // scrolling the window if that row was the last.
    if (col < winRight_) {
        frame_.placeCursor(col + 1, row);
    } else {
        frame_.placeCursor(winLeft_, row);
        lineFeed();
    }
}

void Screen::cputs(const char* text) {
    for (; *text; ++text) putch(static_cast<std::uint8_t>(*text));
}

void Screen::lineFeed() {
    if (frame_.cursorRow() < winBottom_)
        frame_.placeCursor(frame_.cursorColumn(), frame_.cursorRow() + 1);
    else
        scrollUp();
}

void Screen::fillRow(int row) {
    for (int col = winLeft_; col <= winRight_; ++col) frame_.cell(col, row) = Cell{' ', fg_, bg_};
}

void Screen::scrollUp() {
    // Only the window's cells shift; text outside the window stays where it is.
    for (int row = winTop_; row < winBottom_; ++row)
        for (int col = winLeft_; col <= winRight_; ++col) frame_.cell(col, row) = frame_.cell(col, row + 1);
    fillRow(winBottom_);
}

void Screen::clrscr() {
    for (int row = winTop_; row <= winBottom_; ++row) fillRow(row);
    frame_.placeCursor(winLeft_, winTop_);
}

void Screen::window(int left, int top, int right, int bottom) {
    // A window out of range or inverted is ignored, and the old window stays in force.
    if (left < 1 || top < 1 || right > kScreenWidth || bottom > kScreenHeight || left > right || top > bottom)
        return;
    winLeft_ = left;
    winTop_ = top;
    winRight_ = right;
    winBottom_ = bottom;
    frame_.placeCursor(left, top);
}

void Screen::gotoxy(int x, int y) {
    const int col = winLeft_ + x - 1;
    const int row = winTop_ + y - 1;
    if (x < 1 || y < 1 || col > winRight_ || row > winBottom_) return;
    frame_.placeCursor(col, row);
}

int Screen::takeBells() { return std::exchange(pendingBells_, 0); }

}  // namespace zolk
