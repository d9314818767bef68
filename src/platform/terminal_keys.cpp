#include "platform/terminal_keys.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace zolk {

namespace {

constexpr int kShiftTabScan = 15;

std::optional<KeyPress> extended(int scan) { return KeyPress{scan, true}; }

std::optional<KeyPress> dosFunctionKeyOf(int code) {
    if (code >= KEY_F(1) && code <= KEY_F(10)) return extended(key::f1 + (code - KEY_F(1)));
    switch (code) {
    case KEY_UP:
        return extended(key::up);
    case KEY_DOWN:
        return extended(key::down);
    case KEY_LEFT:
        return extended(key::left);
    case KEY_RIGHT:
        return extended(key::right);
    case KEY_PPAGE:
    case KEY_A3:  // the keypad's 9
        return extended(key::pageUp);
    case KEY_NPAGE:
    case KEY_C3:  // the keypad's 3
        return extended(key::pageDown);
    case KEY_HOME:
    case KEY_A1:    // the keypad's 7
    case KEY_FIND:  // Home on terminals that send the VT220's Find
        return extended(key::home);
    case KEY_END:
    case KEY_C1:      // the keypad's 1
    case KEY_SELECT:  // End on terminals that send the VT220's Select
        return extended(key::end);
    case KEY_IC:
        return extended(key::insert);
    case KEY_DC:
        return extended(key::del);
    case KEY_BTAB:
        return extended(kShiftTabScan);
    case KEY_ENTER:
        return KeyPress{key::enter};
    case KEY_BACKSPACE:
        return KeyPress{key::backspace};
    default:
        return std::nullopt;
    }
}

std::optional<KeyPress> dosCharacterOf(int code) {
    switch (code) {
    case '\n':
    case '\r':
        return KeyPress{key::enter};
    case 8:
    case 127:
        return KeyPress{key::backspace};
    case 0:  // would read as the first half of an extended key
        return std::nullopt;
    default:
        break;
    }
    if (code > 0 && code < 32) return KeyPress{code};
    if (code < 0) return std::nullopt;
    if (const auto cp437 = cp437FromUnicode(static_cast<char32_t>(code))) return KeyPress{*cp437};
    return std::nullopt;
}

}  // namespace

std::optional<KeyPress> dosKeyOf(bool functionKey, int code) {
    return functionKey ? dosFunctionKeyOf(code) : dosCharacterOf(code);
}

}  // namespace zolk
