#pragma once
// The terminal that stands in for the PC console: it draws the screen model
// with curses and reads the keyboard. The only code that talks to the
// terminal. The program's last screen stays on the terminal when it ends, as
// it would on a PC.
#include <array>

#include "platform/key_source.h"
#include "platform/terminal_colours.h"

struct screen;  // curses' SCREEN

namespace zolk {

class TerminalBackend : public KeySource {
public:
    // Takes over the terminal on standard input and output. Throws
    // std::runtime_error when curses cannot drive the terminal type.
    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    // Shows the screen, then waits for a key that the PC keyboard has.
    // Throws std::runtime_error when the terminal sends no more keys.
    KeyPress readKey(Screen& screen) override;
    // Shows the screen without waiting for a key.
    void present(Screen& screen) override;

    // Shows the final screen and hands the terminal back in its normal modes,
    // with the screen left standing and the cursor where the program's stood.
    void finish(Screen& screen);

private:
    bool bigEnough() const;
    void draw(const Screen& screen);
    void drawCell(int col, int row, const Cell& cell);
    void showCursor(const Screen& screen);
    void showTooSmall();
    void ringBells(Screen& screen);
    void release();

    ::screen* terminal_ = nullptr;
    ColourDepth depth_ = ColourDepth::none;
    bool utf8_ = false;
    int cursorVisibility_ = -1;
    // The cells as last drawn; only cells that differ are drawn again.
    std::array<Cell, kScreenWidth * kScreenHeight> drawn_{};
    bool drawnValid_ = false;
    bool released_ = false;
};

}  // namespace zolk
