#pragma once
// The PC text console, as the DOS programs call it: the screen that its
// writes go to and the keyboard, with the DOS ways of reading keys (one code
// with or without echo, a line with editing) and of writing formatted text.
#include <optional>
#include <string>

#include "platform/key_source.h"
#include "platform/screen.h"

namespace zolk {

class Console {
public:
    explicit Console(KeySource& keys) : keys_(keys) {}

    // Output, as the screen writes it (platform/screen.h).
    void putch(std::uint8_t c) { screen_.putch(c); }
    void putGlyph(std::uint8_t c) { screen_.putGlyph(c); }
    void cputs(const char* text) { screen_.cputs(text); }
    void cputs(const std::string& text) { screen_.cputs(text); }
    void clrscr() { screen_.clrscr(); }
    void window(int left, int top, int right, int bottom) { screen_.window(left, top, right, bottom); }
    void gotoxy(int x, int y) { screen_.gotoxy(x, y); }
    int wherex() const { return screen_.wherex(); }
    int wherey() const { return screen_.wherey(); }
    int windowWidth() const { return screen_.windowWidth(); }
    void textcolor(int colour) { screen_.textcolor(colour); }
    void textbackground(int colour) { screen_.textbackground(colour); }
    int textColour() const { return screen_.textColour(); }
    int backgroundColour() const { return screen_.backgroundColour(); }
    void setCursorShape(CursorShape shape) { screen_.setCursorShape(shape); }
    CursorShape cursorShape() const { return screen_.cursorShape(); }
    int cursorColumn() const { return screen_.cursorColumn(); }
    int cursorRow() const { return screen_.cursorRow(); }
    int bellsRung() const { return screen_.bellsRung(); }
    // The screen that the output goes to, and what it shows.
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    const Frame& frame() const { return screen_.frame(); }

    // One whole key without echo. The one place where a key becomes the
    // PC's codes: a character, or an extended key, which reaches getch as
    // two codes, 0 and then its scan code. Every reader that acts on keys
    // takes them whole from here.
    KeyPress getKey();
    // One key code without echo; an extended key gives 0, then its scan code
    // on the next call.
    int getch();
    // One key with echo: the key is written at the cursor as a character.
    // An extended key is taken whole (both codes), echoes nothing and gives 0.
    int getche();
    // Brings the screen as it stands to the operator's eyes. Called before
    // anything that may keep the program waiting other than a key.
    void present() { keys_.present(screen_); }

    // How many times the program has waited for a key so far. A screen that
    // waited for one while it drew itself had something else come over it
    // (a question of the file layer, say) and draws itself again whole.
    unsigned long keysAsked() const { return keysAsked_; }

    // Puts a character code back so that the next read returns it (the
    // character that ended a formatted read stays unread).
    void ungetch(int code) { unread_ = KeyPress{code, false}; }

    // A line of standard input with echo and Backspace editing, into a
    // buffer of at most maxChars characters; a key past that beeps. Enter
    // ends the line and moves to column 1 of the next row; it is not stored.
    std::string readLine(std::size_t maxChars);
    // Takes the last typed character off the screen: the cursor goes one
    // column back, to the last column of the row above when it stands at
    // the window's left edge (the typing had wrapped there), and a blank in
    // the colours in force replaces the character under it.
    void eraseTyped();

    // Formatted output, written one character at a time.
    void cprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    Screen screen_;
    KeySource& keys_;
    std::optional<KeyPress> unread_;
    unsigned long keysAsked_ = 0;
    // The scan code of an extended key whose 0 getch has handed out.
    std::optional<int> scanCode_;
};

}  // namespace zolk
