#pragma once
// The keys that a terminal sends, as the PC keyboard gives them to the program.
// The one place that decides what a key is: curses translates the escape
// sequences that the terminal's description lists, and what it hands over
// unread after an Esc is read here by the grammar of escape sequences, so
// that no sequence ever reaches the program as letters that act as commands.
#include "platform/key_source.h"

namespace zolk {

// One read from curses: a typed character (a Unicode code point), one of
// curses' KEY_ codes, or nothing within the wait.
struct TerminalInput {
    enum class Kind { nothing, character, functionKey };
    Kind kind = Kind::nothing;
    int code = 0;
};

// Where the terminal's input comes from, one read at a time.
class TerminalInputSource {
public:
    enum class Wait {
        none,    // what has arrived already
        escape,  // what arrives within the escape wait (ESCDELAY)
    };
    virtual ~TerminalInputSource() = default;
    virtual TerminalInput next(Wait wait) = 0;
    // The next read hands this over first.
    virtual void putBack(const TerminalInput& input) = 0;
};

// The terminal's input through curses' standard screen, keypad mode on.
class CursesInput : public TerminalInputSource {
public:
    TerminalInput next(Wait wait) override;
    // Waits until something comes; nothing means that the read failed.
    TerminalInput nextKey();
    void putBack(const TerminalInput& input) override;
};

// The key that starts with first. An Esc takes with it what follows within
// the escape wait: a control sequence (Esc [, parameters, intermediates, one
// final byte) or a single shift (Esc O and one byte) is one key, the PC key
// it stands for where there is one, else key::noPcCode; Alt with a letter
// or digit is the PC's extended code for it; Esc alone is Esc.
KeyPress readDosKey(const TerminalInput& first, TerminalInputSource& rest);

// A key read by curses: a typed character (a Unicode code point) when
// functionKey is false, else one of curses' KEY_ codes (KEY_RESIZE is no
// key and is not asked about). A key that the PC keyboard has no code for
// is the extended key key::noPcCode, never dropped.
KeyPress dosKeyOf(bool functionKey, int code);

}  // namespace zolk
