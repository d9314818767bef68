#include "platform/terminal_keys.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace zolk {

namespace {

constexpr int kShiftTabScan = 15;

struct FunctionKey {
    int curses;
    KeyPress dos;
};

constexpr KeyPress extended(int scan) { return KeyPress{scan, true}; }

constexpr FunctionKey kFunctionKeys[] = {
    {KEY_UP, extended(key::up)},
    {KEY_DOWN, extended(key::down)},
    {KEY_LEFT, extended(key::left)},
    {KEY_RIGHT, extended(key::right)},
    {KEY_PPAGE, extended(key::pageUp)},
    {KEY_A3, extended(key::pageUp)},  // the keypad's 9
    {KEY_NPAGE, extended(key::pageDown)},
    {KEY_C3, extended(key::pageDown)},  // the keypad's 3
    {KEY_HOME, extended(key::home)},
    {KEY_A1, extended(key::home)},    // the keypad's 7
    {KEY_FIND, extended(key::home)},  // Home on terminals that send the VT220's Find
    {KEY_END, extended(key::end)},
    {KEY_C1, extended(key::end)},       // the keypad's 1
    {KEY_SELECT, extended(key::end)},  // End on terminals that send the VT220's Select
    {KEY_IC, extended(key::insert)},
    {KEY_DC, extended(key::del)},
    {KEY_BTAB, extended(kShiftTabScan)},
    {KEY_ENTER, KeyPress{key::enter}},
    {KEY_BACKSPACE, KeyPress{key::backspace}},
};

constexpr KeyPress kNoPcCode = extended(key::noPcCode);

KeyPress dosFunctionKeyOf(int code) {
    if (code >= KEY_F(1) && code <= KEY_F(10)) return extended(key::f1 + (code - KEY_F(1)));
    for (const FunctionKey& k : kFunctionKeys)
        if (k.curses == code) return k.dos;
    return kNoPcCode;
}

KeyPress dosCharacterOf(int code) {
    switch (code) {
    case '\n':
    case '\r':
        return KeyPress{key::enter};
    case 8:
    case 127:
        return KeyPress{key::backspace};
    case 0:  // as a plain code it would read as the first half of an extended key
        return extended(key::ctrlAt);
    default:
        break;
    }
    if (code > 0 && code < 32) return KeyPress{code};
    if (code > 0)
        if (const auto cp437 = cp437FromUnicode(static_cast<char32_t>(code))) return KeyPress{*cp437};
    return kNoPcCode;
}

}  // namespace

KeyPress dosKeyOf(bool functionKey, int code) { return functionKey ? dosFunctionKeyOf(code) : dosCharacterOf(code); }

}  // namespace zolk
