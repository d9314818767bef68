/*
 * Takes the lock first and opens the file only when the lock was not refused; a failed open leaves
 * the lock held.
 */
#include "files/locked_open.h"

#include "files/data_files.h"
#include "files/locks.h"

namespace zolk {

LockedOpen openLocked(FileWork& work, const std::string& path, ReadMode mode) {
    LockedOpen opened;
    opened.refused = lockFile(work, path.c_str());
    if (opened.refused) return opened;
    opened.file = openDataFile(work, path, mode, &opened.error);
    return opened;
}

}  // namespace zolk
