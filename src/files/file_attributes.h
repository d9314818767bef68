#pragma once
// What a file is to the board besides its content, given from an old file
// to the new one that is to take its place (see files/file_changes.h).
#include <sys/stat.h>

#include "platform/sysio.h"

namespace zolk {

// Gives the new file (to) the old one's owner and group, extended attributes
// (ACLs among them) and mode, and looks with fstat whether they took: a
// share may answer 0 to a change it does not make. A file system without
// extended attributes has none to give; the mode is set all the same. False
// when anything was not given or did not take: the new content then goes
// into the old file itself. After an attribute call failed with EIO (a
// share's client may then fail every call for a few seconds), waits until
// the old file answers again, so that the way in place finds the share
// working; the device is remembered, and its files are not asked again in
// this run.
bool giveWhatTheFileIs(SysIo& io, int from, const struct stat& old, int to);

}  // namespace zolk
