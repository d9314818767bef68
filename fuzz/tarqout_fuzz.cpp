// The colour writer on any text. Input: one byte of colours in force (text
// colour in the low four bits, background in the next three), four bytes of
// window (left, top, right, bottom; a window turned inside out is ignored,
// as the console ignores it), then the text, which ends at its first NUL.
#include <cstdint>
#include <cstring>
#include <string>

#include "console/tarqout.h"
#include "platform/scripted_keyboard.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"

using namespace zolk;

namespace {

bool insideWindow(int col, int row, int left, int top, int right, int bottom) {
    return col >= left && col <= right && row >= top && row <= bottom;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::uint8_t colours = in.byte();
    int left = 1 + in.byte() % kScreenWidth, top = 1 + in.byte() % kScreenHeight;
    int right = 1 + in.byte() % kScreenWidth, bottom = 1 + in.byte() % kScreenHeight;
    const std::string text = in.rest();

    ScriptedKeyboard keys;
    Console con(keys);
    con.window(left, top, right, bottom);
    if (left > right || top > bottom) {
        left = top = 1;
        right = kScreenWidth;
        bottom = kScreenHeight;
    }
    con.textcolor(colours & 15);
    con.textbackground((colours >> 4) & 7);
    const int colourBefore = con.textColour();
    const int background = con.backgroundColour();

    TarqOut(con, text.c_str());

    FUZZ_CHECK(keys.keysRead() == 0);
    FUZZ_CHECK(con.backgroundColour() == background);
    FUZZ_CHECK(con.textColour() >= 0 && con.textColour() <= 15);
    // No code selects black, and only a backtick starts a code.
    FUZZ_CHECK(con.textColour() == colourBefore || con.textColour() != 0);
    if (std::strchr(text.c_str(), '`') == nullptr) FUZZ_CHECK(con.textColour() == colourBefore);
    FUZZ_CHECK(insideWindow(con.cursorColumn(), con.cursorRow(), left, top, right, bottom));
    for (int row = 1; row <= kScreenHeight; ++row)
        for (int col = 1; col <= kScreenWidth; ++col) {
            const Cell& cell = con.frame().cell(col, row);
            FUZZ_CHECK(cell.fg <= 15 && cell.bg <= 7);
            if (insideWindow(col, row, left, top, right, bottom))
                FUZZ_CHECK(cell == Cell{} || cell.bg == background);
            else
                FUZZ_CHECK(cell == Cell{});
        }
    return 0;
}
