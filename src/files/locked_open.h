#pragma once
// A data file opened under its lock, for the changes and reads that work on
// the open file itself (the player editor's).
#include <string>

#include "files/file_failure.h"
#include "files/operator_talk.h"
#include "platform/dosfs.h"

namespace zolk {

// What came of openLocked.
struct LockedOpen {
    DosFile file;     // open, the lock held: the caller removes it (unlock_file)
    Failure refused;  // the change or its lock was refused: no lock is held
    int error = 0;    // the file could not be opened for this reason: the lock is held still
};

// Takes the lock of a data file and opens it. A file opened to be written has
// the first steps of every change (beforeChange) before its lock is taken;
// one opened to read has its left-over old content offered once it is
// locked, as every read does. Either way that offer is made once.
LockedOpen openLocked(FileWork& work, const std::string& path, OpenMode mode);

}  // namespace zolk
