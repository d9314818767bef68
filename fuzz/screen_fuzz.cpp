// The screen model's writes, driven by a small language of operations: each
// operation is a byte (taken modulo the number of operations) and its
// arguments. Positions and colours are signed bytes, so they reach beyond
// the screen on both sides.
//
//   0 c            putch(c)
//   1 x y          gotoxy(x, y)
//   2 l t r b      window(l, t, r, b)
//   3 c            textcolor(c)
//   4 c            textbackground(c)
//   5              clrscr()
//   6 n bytes...   cputs of n bytes (ending at a NUL among them)
//   7 m n keys...  readLine(m) with n keys typed (0 then a scan code is an
//                  extended key)
//
// After every operation the window lies within 80x25, the cursor within the
// window, and no cell outside the window has changed.
#include <cstdint>
#include <string>

#include "platform/console.h"
#include "platform/scripted_keyboard.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "support/fuzz_machine.h"

using namespace zolk;

namespace {

// Keys that one input may type: each wait keeps a picture of the screen, so
// an endless script would only slow the fuzzer down.
constexpr std::size_t kKeyBudget = 256;

struct Window {
    int left, top, right, bottom;
    bool holds(int col, int row) const { return col >= left && col <= right && row >= top && row <= bottom; }
};

// The window in force, found by moving the cursor of a copy of the screen
// to the corners that the console accepts.
Window windowOf(const Screen& screen) {
    Screen probe = screen;
    probe.gotoxy(1, 1);
    Window window{probe.cursorColumn(), probe.cursorRow(), 0, 0};
    for (int x = kScreenWidth; x >= 1 && window.right == 0; --x) {
        probe.gotoxy(x, 1);
        if (probe.wherex() == x) window.right = probe.cursorColumn();
    }
    for (int y = kScreenHeight; y >= 1 && window.bottom == 0; --y) {
        probe.gotoxy(1, y);
        if (probe.wherey() == y) window.bottom = probe.cursorRow();
    }
    return window;
}

void readLine(Console& con, ScriptedKeyboard& keys, fuzz::FuzzInput& in, std::size_t& budget) {
    const std::size_t maxChars = in.byte();
    std::string codes = in.bytes(in.byte());
    if (codes.size() > budget) codes.resize(budget);
    budget -= codes.size();
    fuzz::typeKeyBytes(keys, codes);
    try {
        const std::string line = con.readLine(maxChars);
        FUZZ_CHECK(line.size() <= maxChars);
        for (const char c : line) {
            const auto code = static_cast<std::uint8_t>(c);
            FUZZ_CHECK(code >= 32 && code != 127);
        }
    } catch (const KeyScriptExhausted&) {
        // The line never ended: the keys ran out first.
    }
}

// A character that is not a control code lands under the cursor in the
// colours in force, and the cursor moves on, to the next row at the right
// edge, scrolling at the bottom.
void checkShown(const Screen& before, const Screen& after, std::uint8_t c, const Window& w) {
    const int col = before.cursorColumn(), row = before.cursorRow();
    const bool wraps = col == w.right;
    const bool scrolls = wraps && row == w.bottom;
    FUZZ_CHECK(after.cursorColumn() == (wraps ? w.left : col + 1));
    FUZZ_CHECK(after.cursorRow() == (wraps && !scrolls ? row + 1 : row));
    if (scrolls && w.top == w.bottom) return;
    const Cell expected{c, static_cast<std::uint8_t>(before.textColour()),
                        static_cast<std::uint8_t>(before.backgroundColour())};
    FUZZ_CHECK(after.frame().cell(col, scrolls ? row - 1 : row) == expected);
}

void checkInvariants(const Screen& before, const Screen& after) {
    const Window w = windowOf(after);
    FUZZ_CHECK(1 <= w.left && w.left <= w.right && w.right <= kScreenWidth);
    FUZZ_CHECK(1 <= w.top && w.top <= w.bottom && w.bottom <= kScreenHeight);
    FUZZ_CHECK(w.holds(after.cursorColumn(), after.cursorRow()));
    FUZZ_CHECK(after.wherex() == after.cursorColumn() - w.left + 1);
    FUZZ_CHECK(after.wherey() == after.cursorRow() - w.top + 1);
    FUZZ_CHECK(after.textColour() >= 0 && after.textColour() <= 15);
    FUZZ_CHECK(after.backgroundColour() >= 0 && after.backgroundColour() <= 7);
    // Nothing is written outside the window that was in force (a window
    // operation writes nothing at all).
    const Window old = windowOf(before);
    for (int row = 1; row <= kScreenHeight; ++row)
        for (int col = 1; col <= kScreenWidth; ++col) {
            const Cell& cell = after.frame().cell(col, row);
            FUZZ_CHECK(cell.fg <= 15 && cell.bg <= 7);
            if (!old.holds(col, row)) FUZZ_CHECK(cell == before.frame().cell(col, row));
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    ScriptedKeyboard keys;
    Console con(keys);
    std::size_t keyBudget = kKeyBudget;
    while (!in.empty()) {
        const Screen before = con.screen();
        switch (in.byte() % 8) {
        case 0: {
            const std::uint8_t c = in.byte();
            con.putch(c);
            if (c != '\n' && c != '\r' && c != '\b' && c != '\a') checkShown(before, con.screen(), c, windowOf(before));
            break;
        }
        case 1: {
            const int x = in.signedByte();
            con.gotoxy(x, in.signedByte());
            break;
        }
        case 2: {
            const int left = in.signedByte(), top = in.signedByte(), right = in.signedByte();
            con.window(left, top, right, in.signedByte());
            break;
        }
        case 3: con.textcolor(in.signedByte()); break;
        case 4: con.textbackground(in.signedByte()); break;
        case 5: con.clrscr(); break;
        case 6: con.cputs(in.bytes(in.byte())); break;
        case 7: readLine(con, keys, in, keyBudget); break;
        }
        checkInvariants(before, con.screen());
    }
    return 0;
}
