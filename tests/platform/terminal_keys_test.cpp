#include "platform/terminal_keys.h"

#include <gtest/gtest.h>

#define NCURSES_NOMACROS
#include <curses.h>

namespace zolk {
namespace {

struct KeyCase {
    const char* name;
    bool functionKey;
    int code;
    std::optional<KeyPress> expected;
};

std::optional<KeyPress> plain(int code) { return KeyPress{code, false}; }
std::optional<KeyPress> extended(int scan) { return KeyPress{scan, true}; }

TEST(TerminalKeys, TerminalKeysBecomeThePcKeyboardsCodes) {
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
        {"F11", true, KEY_F(11), std::nullopt},
        {"mouse", true, KEY_MOUSE, std::nullopt},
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
        {"smiley", false, 0x263A, std::nullopt},
        {"euro", false, 0x20AC, std::nullopt},
        {"NUL", false, 0, std::nullopt},
    };
    for (const KeyCase& c : cases) {
        const auto got = dosKeyOf(c.functionKey, c.code);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (!got) continue;
        EXPECT_EQ(got->code, c.expected->code) << c.name;
        EXPECT_EQ(got->extended, c.expected->extended) << c.name;
    }
}

}  // namespace
}  // namespace zolk
