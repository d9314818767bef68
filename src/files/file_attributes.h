#pragma once
// What a file is to the board besides its content, given from an old file
// to the new one that is to take its place (see files/file_changes.h).
#include <sys/stat.h>

#include <string>

#include "platform/sysio.h"

namespace zolk {

// Gives the new file (to) the old one's (path, open as from) owner and group, extended attributes
// (ACLs among them) and mode, and looks with fstat whether they took: a
// share may answer 0 to a change it does not make. A file system without
// extended attributes has none to give; the mode is set all the same. False
// when anything was not given or did not take: the new content then goes
// into the old file itself. After an attribute call failed with EIO (a
// share's client may then fail every call for a few seconds), waits until
// the old file answers again, so that the way in place finds the share
// working; the device is remembered, and its files are not asked again in
// this run.
// Asks once a run for each device whether its files' attributes can be
// listed, by the file at path, before the change opens anything there: a
// share's client that answers EIO may then fail every call for a few
// seconds, and lose the files that were open. Waits for it as above; the
// changes on that device then go in place.
void askForAttributesOnce(const std::string& path);

bool giveWhatTheFileIs(SysIo& io, const std::string& path, int from, const struct stat& old, int to);

}  // namespace zolk
