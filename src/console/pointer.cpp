/*
 * Draws and moves the menu pointer; readMenuKey hands each extended key to posPointer until a
 * plain key arrives.
 */
#include "console/pointer.h"

#include "platform/keys.h"

namespace zolk {

void drawPointer(Console& con, int row) {
    con.gotoxy(1, row);
    con.putch(kPointerChar);
}

void posPointer(Console& con, int* inPos, int min, int max, int c) {
    if (c != key::up && c != key::down) return;
    con.gotoxy(1, *inPos);
    con.putch(' ');
    // The moves wrap: with min 5 and max 9, up on row 5 gives 9 and down on row 9 gives 5.
    if (c == key::up)
        *inPos = *inPos > min ? *inPos - 1 : max;
    else
        *inPos = *inPos < max ? *inPos + 1 : min;
    drawPointer(con, *inPos);
}

int readMenuKey(Console& con, int* inPos, int min, int max) {
    for (;;) {
        const KeyPress press = con.getKey();
        if (!press.extended) return key::upperCase(press.code);
        posPointer(con, inPos, min, max, press.code);
    }
}

}  // namespace zolk
