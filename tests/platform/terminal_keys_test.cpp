#include "platform/terminal_keys.h"

#include "platform/keys.h"

#include <gtest/gtest.h>

#define NCURSES_NOMACROS
#include <curses.h>

namespace zolk {
namespace {

struct KeyCase {
    const char* name;
    bool functionKey;
    int code;
    KeyPress expected;
};

KeyPress plain(int code) { return KeyPress{code, false}; }
KeyPress extended(int scan) { return KeyPress{scan, true}; }
// Every key that the PC keyboard has no code for gets through as this one.
const KeyPress noPcCode = extended(key::noPcCode);

TEST(TerminalKeys, EveryTerminalKeyBecomesThePcKeyboardsCodesOrTheKeyWithoutOne) {
    const KeyCase cases[] = {
        {"Up", true, KEY_UP, extended(72)},
        {"Down", true, KEY_DOWN, extended(80)},
        {"Left", true, KEY_LEFT, extended(75)},
        {"Right", true, KEY_RIGHT, extended(77)},
        {"Page Up", true, KEY_PPAGE, extended(73)},
        {"Page Down", true, KEY_NPAGE, extended(81)},
        {"Home", true, KEY_HOME, extended(71)},
        {"Find as Home", true, KEY_FIND, extended(71)},
        {"End", true, KEY_END, extended(79)},
        {"Select as End", true, KEY_SELECT, extended(79)},
        {"Insert", true, KEY_IC, extended(82)},
        {"Delete", true, KEY_DC, extended(83)},
        {"F1", true, KEY_F(1), extended(59)},
        {"F5", true, KEY_F(5), extended(63)},
        {"F10", true, KEY_F(10), extended(68)},
        {"keypad Enter", true, KEY_ENTER, plain(13)},
        {"Backspace key", true, KEY_BACKSPACE, plain(8)},
        {"F11", true, KEY_F(11), noPcCode},
        {"F12", true, KEY_F(12), noPcCode},
        {"Shift-F1 as F13", true, KEY_F(13), noPcCode},
        {"keypad 5", true, KEY_B2, noPcCode},
        {"Shift-Up", true, KEY_SR, noPcCode},
        {"Shift-Left", true, KEY_SLEFT, noPcCode},
        {"a key the terminal type adds (Ctrl-Up)", true, KEY_MAX + 7, noPcCode},
        {"mouse", true, KEY_MOUSE, noPcCode},
        {"line feed", false, '\n', plain(13)},
        {"carriage return", false, '\r', plain(13)},
        {"DEL", false, 127, plain(8)},
        {"Ctrl-H", false, 8, plain(8)},
        {"Esc", false, 27, plain(27)},
        {"Tab", false, 9, plain(9)},
        {"letter", false, 'q', plain('q')},
        {"capital", false, 'Q', plain('Q')},
        {"digit", false, '7', plain('7')},
        {"backtick", false, '`', plain('`')},
        {"e acute", false, 0xE9, plain(130)},
        {"square root", false, 0x221A, plain(251)},
        {"box corner", false, 0x2554, plain(201)},
        {"Ctrl-S", false, 19, plain(19)},
        {"Ctrl-Q", false, 17, plain(17)},
        {"euro", false, 0x20AC, noPcCode},
        {"CJK ideograph", false, 0x4E2D, noPcCode},
        {"NUL from Ctrl-Space", false, 0, extended(key::ctrlAt)},
    };
    for (const KeyCase& c : cases) {
        const KeyPress got = dosKeyOf(c.functionKey, c.code);
        EXPECT_EQ(got.code, c.expected.code) << c.name;
        EXPECT_EQ(got.extended, c.expected.extended) << c.name;
    }
}

}  // namespace
}  // namespace zolk
