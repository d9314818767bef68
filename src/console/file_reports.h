#pragma once
// The reports of a data file that cannot be opened or changed, which end the
// program.
#include <string>

#include "files/file_failure.h"
#include "platform/dos.h"

namespace zolk {

// The fatal report of a data file that cannot be opened: two lines, the
// removal of the file's lock or side copy when EraseIt is not 0, the pause,
// and the end of the program with status 0.
[[noreturn]] void fileError(Dos& dos, const char* thefile, int EraseIt);
// The same report with the system's reason on the line after the first.
[[noreturn]] void fileError(Dos& dos, const char* thefile, int EraseIt, int error);
// The fatal report of a change of a player file that failed: a refused name
// in red, a lock that another program took over as such, any other failure
// as the report above with its reason. The lock is no longer held.
[[noreturn]] void changeError(Dos& dos, const FileFailure& failure);

// Takes the lock of a data file and opens it to read it (files/locked_open.h),
// or ends the program: a refused lock with changeError, a file that cannot be
// opened with fileError (which removes the lock).
DosFile openLockedOrEnd(Dos& dos, const std::string& path, ReadMode mode);

}  // namespace zolk
