#pragma once
#include "platform/dos.h"

namespace zolk {

// The fatal report of a data file that cannot be opened: two lines, the
// removal of the file's lock or side copy when EraseIt is not 0, the pause,
// and the end of the program with status 0.
[[noreturn]] void fileError(Dos& dos, const char* thefile, int EraseIt);

}  // namespace zolk
