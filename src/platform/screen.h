#pragma once
// The 80x25 text screen of the PC console, kept in memory: every cell holds a
// code-page-437 byte, a text colour (0-15) and a background colour (0-7).
// Writes behave as the DOS console does (line feed, carriage return, backspace,
// bell, wrap at the right edge, scroll below the last row). Nothing here talks
// to a terminal; the terminal backend draws this model.
#include <array>
#include <cstdint>
#include <string>

namespace zolk {

constexpr int kScreenWidth = 80;
constexpr int kScreenHeight = 25;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    bool operator==(const Cell&) const = default;
};

enum class CursorShape { hidden, normal };

class Screen {
public:
    Screen();

    // Output at the cursor, with the console's handling of control characters.
    void putch(std::uint8_t c);
    // One byte at the cursor as its glyph, whatever it is: a control byte
    // shows its picture and moves nothing but the cursor, one cell on. Bytes
    // that come from a file are shown this way, never obeyed.
    void putGlyph(std::uint8_t c);
    void cputs(const char* text);
    void cputs(const std::string& text) { cputs(text.c_str()); }

    // Clears the window with the background in force and homes the cursor.
    void clrscr();
    // The window, in screen coordinates counted from 1.
    void window(int left, int top, int right, int bottom);
    // Cursor position relative to the window, counted from 1.
    void gotoxy(int x, int y);
    int wherex() const { return cursorCol_ - winLeft_ + 1; }
    int wherey() const { return cursorRow_ - winTop_ + 1; }
    int windowWidth() const { return winRight_ - winLeft_ + 1; }

    void textcolor(int colour) { fg_ = static_cast<std::uint8_t>(colour & 15); }
    void textbackground(int colour) { bg_ = static_cast<std::uint8_t>(colour & 7); }
    int textColour() const { return fg_; }
    int backgroundColour() const { return bg_; }

    void setCursorShape(CursorShape shape) { shape_ = shape; }
    CursorShape cursorShape() const { return shape_; }

    // Screen coordinates of the cursor, counted from 1.
    int cursorColumn() const { return cursorCol_; }
    int cursorRow() const { return cursorRow_; }

    // Cells in screen coordinates counted from 1.
    const Cell& cell(int col, int row) const { return cells_[index(col, row)]; }
    // The characters of a row as they stand (code-page-437 bytes), 80 of them.
    std::string rowText(int row) const;

    // Bells rung since the last call; the terminal backend sounds them.
    int takeBells();
    int bellsRung() const { return totalBells_; }

private:
    static int index(int col, int row) { return (row - 1) * kScreenWidth + (col - 1); }
    void lineFeed();
    void scrollUp();
    void fillRow(int row);

    std::array<Cell, kScreenWidth * kScreenHeight> cells_{};
    int winLeft_ = 1, winTop_ = 1, winRight_ = kScreenWidth, winBottom_ = kScreenHeight;
    int cursorCol_ = 1, cursorRow_ = 1;
    std::uint8_t fg_ = 7, bg_ = 0;
    CursorShape shape_ = CursorShape::normal;
    int pendingBells_ = 0;
    int totalBells_ = 0;
};

}  // namespace zolk
