#pragma once
// The host game's colour codes: a backtick followed by one code character
// selects a text colour and is not shown.
#include "platform/console.h"

namespace zolk {

// Sets the text colour that a code character selects; any other character
// does nothing.
void changecolor(Console& con, char thecolor);
// Writes a text at the cursor, one character at a time, taking colour codes
// as it goes. The colour selected last stays in force.
void TarqOut(Console& con, const char* theoutput);
inline void TarqOut(Console& con, const std::string& theoutput) { TarqOut(con, theoutput.c_str()); }

}  // namespace zolk
