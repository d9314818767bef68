#include "files/locks.h"

#include <cstring>
#include <optional>
#include <string>

#include "files/side_name.h"

namespace zolk {

namespace {

constexpr int kLockWaits = 3;

// A file's name as it stands on disk (the name given, when there is no such
// file). Locks and side copies are named after it, so that every spelling
// of one file, by this program or another, comes to one lock even on a file
// system that tells letter case apart.
std::string onDisk(const Dos& dos, const char* file_name) { return dos.fs.hostPath(file_name); }

std::string lockOf(const Dos& dos, const char* file_name) { return sideName(onDisk(dos, file_name)); }

}  // namespace

void get_access_hard(Dos& dos, const char* file_name) {
    const std::string lock = lockOf(dos, file_name);
    // A free lock is made in one step, so that two programs never both find
    // it free and both take it.
    for (int waits = 0, misses = 0;;) {
        if (dos.fs.createNew(lock)) return;
        if (!dos.fs.isNormalFile(lock)) {
            // No lock file is there, yet none can be made (a directory of
            // that name, a disk that refuses): the caller goes on without.
            if (++misses > kLockWaits) return;
            continue;
        }
        if (waits == kLockWaits) break;
        dos.clock.sleepSeconds(1);
        ++waits;
    }
    // Taken over when the other holder's lock is still there after the
    // waits: the lock file is emptied and counts as ours.
    DosFile taken = dos.fs.open(lock, OpenMode::writeText);
    taken.close();
}

void unlock_file(Dos& dos, const char* file_name) { dos.fs.remove(lockOf(dos, file_name)); }

bool mycopy(Dos& dos, const char* from_file, const char* myrest) {
    std::string copyName = onDisk(dos, from_file);
    copyName.resize(copyName.size() - std::min(copyName.size(), std::strlen(myrest)));
    copyName += myrest;

    // The lock file, still empty as it was made, is filled as it stands:
    // cutting a file to nothing makes some file systems write all of what
    // follows out to disk when it is closed, and the copy is only ever read
    // back and removed.
    const std::optional<FileStamp> lockFile = dos.fs.stamp(copyName);
    DosFile copy = dos.fs.open(copyName, lockFile && lockFile->size == 0 ? OpenMode::updateBinary : OpenMode::writeBinary);
    DosFile source = dos.fs.open(from_file, OpenMode::readBinary);
    if (!source) {
        // Only a source that is not there is created: one that is there but
        // cannot be read must not be emptied by the creation.
        if (dos.fs.isNormalFile(from_file)) {
            copy.close();
            return false;
        }
        DosFile created = dos.fs.open(from_file, OpenMode::writeBinary);
        const bool sourceMade = created.close();
        return copy.close() && sourceMade;
    }
    if (!copy) return false;
    const bool written = source.copyBytesTo(copy);
    const bool readWhole = source.close();
    return copy.close() && written && readWhole;
}

SideCopy takeSideCopy(Dos& dos, const char* from_file) {
    get_access_hard(dos, from_file);
    SideCopy made;
    made.whole = mycopy(dos, from_file, "X");
    made.file = dos.fs.stamp(from_file);
    made.copy = dos.fs.stamp(lockOf(dos, from_file));
    return made;
}

bool get_access_hard_copy(Dos& dos, const char* from_file) { return takeSideCopy(dos, from_file).whole; }

bool untouchedSince(const Dos& dos, const char* from_file, const SideCopy& made) {
    return dos.fs.stamp(from_file) == made.file && dos.fs.stamp(lockOf(dos, from_file)) == made.copy;
}

}  // namespace zolk
