#pragma once
// A file's lock: an empty file of this run's own under the file's side name
// (files/side_name.h), the name every program of the board looks for before
// it changes the file.
#include "files/file_failure.h"
#include "files/operator_talk.h"
#include "platform/dosfs.h"

namespace zolk {

// Waits at most three seconds for another holder's lock to go, then takes
// the lock, taking it over when it did not go. A lock that cannot be made
// where no file can be made (a read-only board) is done without; a side
// name that is not a plain file is refused. (Once get_access_hard.)
Failure lockFile(FileWork& work, const char* file_name);
// Removes the lock or side copy of the file while it is still ours.
void unlockFile(const DosFs& fs, const char* file_name);

// Takes the lock as lockFile does and keeps it open for reading and writing:
// its descriptor, or -1 with errno when none could be made (refused is set
// when the side name is no plain file). The side copy is written through it.
int takeLock(FileWork& work, const char* file_name, Failure& refused);

}  // namespace zolk
