#include "files/locks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/lock_spellings.h"
#include "files/own_files.h"
#include "files/side_name.h"
#include "platform/clock.h"

namespace zolk {

namespace {

constexpr int kLockWaits = 3;

// A lock or side copy may be read by whoever may read the file, and by
// nobody else: 0600, or the file's own mode where that is stricter.
mode_t lockMode(const FileWork& work, const char* file_name) {
    const Resolved r = work.fs.resolve(file_name);
    struct stat info;
    if (r.exists && !r.error && ::stat(r.target.c_str(), &info) == 0) return 0600 & info.st_mode;
    return 0600;
}

FileFailure notALock(const char* file_name) {
    return FileFailure{FileFailure::Kind::notALock, sideName(file_name), 0, {}, {}};
}

// Another holder's lock is a plain file; anything else under the side name is
// no lock, and is left alone.
bool isPlainFile(const std::string& path, bool& there) {
    struct stat info;
    there = ::lstat(path.c_str(), &info) == 0;
    return there && S_ISREG(info.st_mode);
}

// The first spelling under which a plain file stands as another holder's
// lock of the file, each looked at by its name; empty when there is none.
std::string standingLock(const FileWork& work, const char* file_name) {
    bool there = false;
    for (const std::string& path : lockSpellingsOf(work.fs, file_name))
        if (isPlainFile(path, there)) return path;
    return {};
}

// Makes our lock under the side name. A creation that fails for any reason
// but "it exists" is looked at again before anything is decided, as a share
// may fail one of many for no lasting reason: the name is looked at, and the
// creation tried once more. The descriptor, or -1 with errno.
int makeLock(SysIo& io, const std::string& side, mode_t mode) {
    if (const int fd = own::create(io, side, mode); fd >= 0 || errno == EEXIST) return fd;
    struct stat info;
    if (::lstat(side.c_str(), &info) == 0) {
        errno = EEXIST;
        return -1;
    }
    return own::create(io, side, mode);
}

}  // namespace

int takeLock(FileWork& work, const char* file_name, Failure& refused) {
    work.talk.beforeWaiting();
    SysIo& io = work.fs.io();
    const std::string side = work.fs.hostPath(sideName(file_name));
    const mode_t mode = lockMode(work, file_name);
    bool there = false;
    std::string standing;
    for (int waits = 0, misses = 0;;) {
        standing = standingLock(work, file_name);
        if (standing.empty()) {
            if (const int fd = makeLock(io, side, mode); fd >= 0 || errno != EEXIST) return fd;
            if (!isPlainFile(side, there)) {
                if (there) {
                    refused = notALock(file_name);
                    return -1;
                }
                // Gone between the two looks: made again at once.
                if (++misses > kLockWaits) {
                    errno = EAGAIN;
                    return -1;
                }
                continue;
            }
            standing = side;
        }
        if (waits == kLockWaits) break;
        work.talk.beforeWaiting();
        work.clock.sleepSeconds(1);
        ++waits;
    }
    if (!isPlainFile(standing, there) && there) {
        refused = notALock(file_name);
        return -1;
    }
    io.unlink(standing.c_str());
    return makeLock(io, side, mode);
}

namespace {

// No file can be made in the directory at all: a read-only board, or one
// this user may not write. The program then goes on without the lock.
bool noFileCanBeMade(int error) { return error == EROFS || error == EACCES; }

}  // namespace

Failure lockFile(FileWork& work, const char* file_name) {
    Failure refused;
    const int fd = takeLock(work, file_name, refused);
    if (fd >= 0) {
        work.fs.io().close(fd);
        return std::nullopt;
    }
    // Where no file can be made the lock is done without; any other failure
    // is told, the lock not being held.
    if (refused || noFileCanBeMade(errno)) return refused;
    return lockNotMade(sideName(file_name), errno);
}

void unlockFile(const DosFs& fs, const char* file_name) { own::remove(fs.io(), fs.hostPath(sideName(file_name))); }

}  // namespace zolk
