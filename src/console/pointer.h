#pragma once
// The menu pointer: the square-root sign of code page 437 in column 1 of the
// chosen row, moved by the up and down arrow keys.
#include "platform/console.h"

namespace zolk {

constexpr unsigned char kPointerChar = 251;

// Draws the pointer in column 1 of a row, in the colours in force.
void drawPointer(Console& con, int row);
// Moves the pointer row on the up (72) and down (80) arrow keys, wrapping
// between min and max; c is the second code of an extended key. Any other
// code does nothing at all.
void posPointer(Console& con, int* inPos, int min, int max, int c);

// Reads keys until one is not an extended key, moving the pointer between
// min and max on the arrows meanwhile; that key, letters in upper case.
int readMenuKey(Console& con, int* inPos, int min, int max);

}  // namespace zolk
