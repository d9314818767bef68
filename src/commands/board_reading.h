#pragma once
// What the commands read of the board: the files as the screens read them,
// from the module's directory, with no terminal. A file that a stopped change
// may have cut short (its old content stands beside it) is not read: the
// screens offer that content back first, and a command tells so.
#include <string>

#include "config/mytemps.h"
#include "files/board_files.h"
#include "platform/dosfile.h"
#include "platform/dosfs.h"

namespace zolk {

// The configuration record; a missing, unreadable or short file fails the
// command.
mytemps readConfiguration(const DosFs& fs);
// Opens a data file of the board for reading; a file that is not there, that
// cannot be read, or that old content of a stopped change stands beside,
// fails the command. With mayBeMissing, a missing file gives a closed file.
DosFile openForReading(const DosFs& fs, const std::string& dosName, ReadMode mode, bool mayBeMissing = false);
// Fails the command when old content of a stopped change stands beside the
// file.
void refuseLeftover(const DosFs& fs, const std::string& dosName);

}  // namespace zolk
