#pragma once
// The terminal that stands in for the PC console: it draws the screen model
// with curses and reads the keyboard. The only code that talks to the
// terminal. The program's last screen stays on the terminal when it ends, as
// it would on a PC.
//
// One rule: the screen reaches the terminal before any wait. readKey shows
// it before it waits for a key, and the program calls present (through
// Console::present) before it waits for anything else, a lock or a slow
// file step, so that the operator never looks at a stale screen.
//
// While the program runs the terminal is in its modes: no echo, keys one at
// a time, keypad mode, no flow control (Ctrl-S and Ctrl-Q are keys), and
// Ctrl-C, Ctrl-\ and Ctrl-Z as signals. A suspension gives the terminal back
// and a resume takes it again (platform/terminal_signals.h); the first
// present after a resume draws the whole screen anew.
#include <optional>
#include <string>

#include "platform/key_source.h"
#include "platform/terminal_colours.h"

struct screen;  // curses' SCREEN

namespace zolk {

class TerminalBackend : public KeySource {
public:
    // Takes over the terminal on standard input and output. Throws
    // std::runtime_error, before anything is drawn, when curses cannot
    // drive the terminal type or the type cannot place the cursor. The size
    // is the window's own, whatever LINES and COLUMNS say.
    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    // Shows the screen, then waits for a key: every key that the terminal
    // sends, as the PC keyboard gives it (terminal_keys.h). While the window
    // is too small to show the screen, Q ends the program as Quit does (by
    // endProgram(0)) and other keys are dropped. Throws std::runtime_error
    // when the terminal sends no more keys.
    KeyPress readKey(Screen& screen) override;
    // Shows the screen without waiting for a key.
    void present(Screen& screen) override;

    // Shows the final screen and hands the terminal back in its normal modes,
    // with the screen left standing and the cursor where the program's stood.
    void finish(Screen& screen);

private:
    bool bigEnough() const;
    void draw(const Frame& next);
    void drawCell(const CellPlace& place, const Cell& cell);
    void showCursor(const Frame& frame);
    void showTooSmall();
    void redrawAfterResume();
    std::string leaveSequence() const;
    void ringBells(Screen& screen);
    void release();

    ::screen* terminal_ = nullptr;
    ColourDepth depth_ = ColourDepth::none;
    bool utf8_ = false;
    int cursorVisibility_ = -1;
    // The frame as last drawn, whose cells stand on the terminal: the next
    // draw sends only the cells that differ from it. None while the
    // terminal's content is not the program's known frame (before the first
    // draw, after a resize, a resume or the notice that the window is too
    // small): the next draw then draws every cell.
    std::optional<Frame> drawn_;
    bool released_ = false;
};

}  // namespace zolk
