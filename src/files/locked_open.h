#pragma once
// A data file opened under its lock to be read, for the reads that work on
// the open file itself (the player editor's count, the host lookup). A record
// is changed under its lock by changeRecord (files/record_change.h).
#include <string>

#include "files/file_failure.h"
#include "files/operator_talk.h"
#include "platform/dosfs.h"

namespace zolk {

// What came of openLocked.
struct LockedOpen {
    DosFile file;     // open, the lock held: the caller removes it (unlockFile)
    Failure refused;  // the lock was refused: no lock is held
    int error = 0;    // the file could not be opened for this reason: the lock is held still
};

// Takes the lock of a data file and opens it to read it; its left-over old
// content is offered once it is locked, as every read does.
LockedOpen openLocked(FileWork& work, const std::string& path, ReadMode mode);

}  // namespace zolk
