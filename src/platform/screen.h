#pragma once
// The PC console's output: a frame (platform/frame.h) written the way the
// DOS console writes, through a window, in the colours in force (line feed,
// carriage return, backspace, bell, wrap at the window's right edge, scroll
// below its last row). Nothing here talks to a terminal; the terminal
// backend draws the frame and sounds the bells.
#include <string>

#include "platform/frame.h"

namespace zolk {

class Screen {
public:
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
    int wherex() const { return frame_.cursorColumn() - winLeft_ + 1; }
    int wherey() const { return frame_.cursorRow() - winTop_ + 1; }
    int windowWidth() const { return winRight_ - winLeft_ + 1; }

    void textcolor(int colour) { fg_ = static_cast<std::uint8_t>(colour & 15); }
    void textbackground(int colour) { bg_ = static_cast<std::uint8_t>(colour & 7); }
    int textColour() const { return fg_; }
    int backgroundColour() const { return bg_; }

    void setCursorShape(CursorShape shape) { frame_.setCursorShape(shape); }
    CursorShape cursorShape() const { return frame_.cursorShape(); }
    // Screen coordinates of the cursor, counted from 1.
    int cursorColumn() const { return frame_.cursorColumn(); }
    int cursorRow() const { return frame_.cursorRow(); }

    // What the writes so far have left on the screen.
    const Frame& frame() const { return frame_; }

    // Bells rung since the last call; the terminal backend sounds them.
    int takeBells();
    int bellsRung() const { return totalBells_; }

private:
    void lineFeed();
    void scrollUp();
    void fillRow(int row);

    Frame frame_;
    int winLeft_ = 1, winTop_ = 1, winRight_ = kScreenWidth, winBottom_ = kScreenHeight;
    std::uint8_t fg_ = 7, bg_ = 0;
    int pendingBells_ = 0;
    int totalBells_ = 0;
};

}  // namespace zolk
