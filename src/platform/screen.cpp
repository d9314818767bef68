#include "platform/screen.h"

#include <utility>

namespace zolk {

Screen::Screen() { cells_.fill(Cell{}); }

void Screen::putch(std::uint8_t c) {
    switch (c) {
    case '\n':
        lineFeed();
        return;
    case '\r':
        cursorCol_ = winLeft_;
        return;
    case '\b':
        if (cursorCol_ > winLeft_) --cursorCol_;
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
    cells_[index(cursorCol_, cursorRow_)] = Cell{c, fg_, bg_};
    if (++cursorCol_ > winRight_) {
        cursorCol_ = winLeft_;
        lineFeed();
    }
}

void Screen::cputs(const char* text) {
    for (; *text; ++text) putch(static_cast<std::uint8_t>(*text));
}

void Screen::lineFeed() {
    if (cursorRow_ < winBottom_)
        ++cursorRow_;
    else
        scrollUp();
}

void Screen::fillRow(int row) {
    for (int col = winLeft_; col <= winRight_; ++col) cells_[index(col, row)] = Cell{' ', fg_, bg_};
}

void Screen::scrollUp() {
    for (int row = winTop_; row < winBottom_; ++row)
        for (int col = winLeft_; col <= winRight_; ++col) cells_[index(col, row)] = cells_[index(col, row + 1)];
    fillRow(winBottom_);
}

void Screen::clrscr() {
    for (int row = winTop_; row <= winBottom_; ++row) fillRow(row);
    cursorCol_ = winLeft_;
    cursorRow_ = winTop_;
}

void Screen::window(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > kScreenWidth || bottom > kScreenHeight || left > right || top > bottom)
        return;
    winLeft_ = left;
    winTop_ = top;
    winRight_ = right;
    winBottom_ = bottom;
    cursorCol_ = left;
    cursorRow_ = top;
}

void Screen::gotoxy(int x, int y) {
    const int col = winLeft_ + x - 1;
    const int row = winTop_ + y - 1;
    if (x < 1 || y < 1 || col > winRight_ || row > winBottom_) return;
    cursorCol_ = col;
    cursorRow_ = row;
}

std::string Screen::rowText(int row) const {
    std::string text(kScreenWidth, ' ');
    for (int col = 1; col <= kScreenWidth; ++col) text[col - 1] = static_cast<char>(cell(col, row).ch);
    return text;
}

int Screen::takeBells() { return std::exchange(pendingBells_, 0); }

}  // namespace zolk
