#pragma once
// The keys that a terminal sends, as the PC keyboard gives them to the program.
#include "platform/key_source.h"

namespace zolk {

// A key read by curses: a typed character (a Unicode code point) when
// functionKey is false, else one of curses' KEY_ codes (KEY_RESIZE is no
// key and is not asked about). A key that the PC keyboard has no code for
// is the extended key key::noPcCode, never dropped.
KeyPress dosKeyOf(bool functionKey, int code);

}  // namespace zolk
