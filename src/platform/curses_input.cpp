// The terminal's input as curses reads it from its standard screen.
#include "platform/terminal_keys.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#define NCURSES_NOMACROS
#include <curses.h>

namespace zolk {

namespace {

// Waits up to timeoutMs for one input, where 0 polls and -1 blocks. Reads are then set back to
// blocking. A timeout or error gives an empty input.
TerminalInput readWithin(int timeoutMs) {
    wtimeout(stdscr, timeoutMs);
    wint_t ch = 0;
    const int got = wget_wch(stdscr, &ch);
    wtimeout(stdscr, -1);
    if (got == ERR) return {};
    // wget_wch returns KEY_CODE_YES for a function key and OK for a character.
    return {got == KEY_CODE_YES ? TerminalInput::Kind::functionKey : TerminalInput::Kind::character,
            static_cast<int>(ch)};
}

}  // namespace

// Wait::none polls. Otherwise the read waits as long as curses' escape delay.
TerminalInput CursesInput::next(Wait wait) { return readWithin(wait == Wait::none ? 0 : get_escdelay()); }

TerminalInput CursesInput::nextKey() { return readWithin(-1); }

// A function key goes back through ungetch and a character through unget_wch. Any other kind is
// dropped.
void CursesInput::putBack(const TerminalInput& input) {
    if (input.kind == TerminalInput::Kind::functionKey)
        ungetch(input.code);
    else if (input.kind == TerminalInput::Kind::character)
        unget_wch(static_cast<wchar_t>(input.code));
}

}  // namespace zolk
