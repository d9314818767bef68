#pragma once
// The host game's colour codes: a backtick followed by one code character
// selects a text colour and is not shown.
#include <string_view>

#include "platform/console.h"

namespace zolk {

// Sets the text colour that a code character selects; any other character
// does nothing.
void changecolor(Console& con, char thecolor);
// Writes a text at the cursor, one character at a time, taking colour codes
// as it goes. The colour selected last stays in force.
void TarqOut(Console& con, const char* theoutput);
inline void TarqOut(Console& con, const std::string& theoutput) { TarqOut(con, theoutput.c_str()); }
// Writes a text that was read from a file (a player's name, a nickname, a
// list's menu name): colour codes work as in TarqOut, and every other byte,
// a control byte or a zero byte too, shows as its glyph and moves nothing.
void TarqOutStored(Console& con, std::string_view stored);

}  // namespace zolk
