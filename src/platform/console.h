#pragma once
// The PC text console: the screen model plus the keyboard, with the DOS ways of
// reading keys (one code with or without echo, a line with editing) and of
// writing formatted text.
#include <optional>
#include <string>

#include "platform/key_source.h"
#include "platform/screen.h"

namespace zolk {

class Console : public Screen {
public:
    explicit Console(KeySource& keys) : keys_(keys) {}

    // One key code without echo; an extended key gives 0, then its scan code
    // on the next call.
    int getch();
    // One key with echo: the key is written at the cursor as a character.
    // An extended key is taken whole (both codes), echoes nothing and gives 0.
    int getche();
    // Brings the screen as it stands to the operator's eyes. Called before
    // anything that may keep the program waiting other than a key.
    void present() { keys_.present(*this); }

    // Puts a code back so that the next getch returns it (the character that
    // ended a formatted read stays unread).
    void ungetch(int code) { pending_ = code; }

    // A line of standard input with echo and Backspace editing, into a
    // buffer of at most maxChars characters; a key past that beeps. Enter
    // ends the line and moves to column 1 of the next row; it is not stored.
    std::string readLine(std::size_t maxChars);

    // Takes back on the screen the character typed last: one column back,
    // to the end of the row above when the cursor stands at the window's
    // left edge, a blank there, and the cursor back on it.
    void eraseTyped();

    // Formatted output, written one character at a time.
    void cprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    KeySource& keys_;
    std::optional<int> pending_;
};

}  // namespace zolk
