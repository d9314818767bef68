#include "files/locks.h"

#include <cstring>
#include <string>

#include "files/side_name.h"

namespace zolk {

namespace {
constexpr int kLockWaits = 3;
}  // namespace

void get_access_hard(Dos& dos, const char* file_name) {
    const std::string lock = sideName(file_name);
    for (int waits = 0; waits < kLockWaits && dos.fs.isNormalFile(lock); ++waits) dos.clock.sleepSeconds(1);
    // Taken over when the other holder's lock is still there: the lock file
    // is emptied and counts as ours.
    DosFile taken = dos.fs.open(lock, OpenMode::writeText);
    taken.close();
}

void unlock_file(Dos& dos, const char* file_name) { dos.fs.remove(sideName(file_name)); }

bool mycopy(Dos& dos, const char* from_file, const char* myrest) {
    std::string copyName(from_file);
    copyName.resize(copyName.size() - std::min(copyName.size(), std::strlen(myrest)));
    copyName += myrest;

    DosFile copy = dos.fs.open(copyName, OpenMode::writeBinary);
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
    char block[64 * 1024];
    for (;;) {
        const std::size_t got = source.read(block, sizeof block);
        if (got == 0) break;
        if (!copy.write(block, got)) break;
    }
    const bool readWhole = source.close();
    return copy.close() && readWhole;
}

bool get_access_hard_copy(Dos& dos, const char* from_file) { return mycopy(dos, from_file, "X"); }

}  // namespace zolk
