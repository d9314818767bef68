#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "files/change_steps.h"
#include "files/file_attributes.h"
#include "files/file_changes.h"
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

// Takes the lock of a file: a new file of our own under its side name,
// open for reading and writing, or -1 (with errno) when none could be made.
// A plain file under any spelling of the side name is another holder's
// lock: waited for, then taken over by removing it and making our own.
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

// No file can be made in the directory at all: a read-only board, or one
// this user may not write. The program then goes on without the lock.
bool noFileCanBeMade(int error) { return error == EROFS || error == EACCES; }

}  // namespace

Failure get_access_hard(FileWork& work, const char* file_name) {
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

void unlock_file(const DosFs& fs, const char* file_name) { own::remove(fs.io(), fs.hostPath(sideName(file_name))); }

SideCopy::SideCopy(SideCopy&& other) noexcept { *this = std::move(other); }

SideCopy& SideCopy::operator=(SideCopy&& other) noexcept {
    if (this != &other) {
        closeCopy();
        io_ = other.io_;
        file_ = std::move(other.file_);
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
        fileStamp_ = other.fileStamp_;
    }
    return *this;
}

SideCopy::~SideCopy() { closeCopy(); }

void SideCopy::closeCopy() const {
    if (fd_ < 0) return;
    own::holdOpen(path_, -1);
    io_->close(std::exchange(fd_, -1));
}

void SideCopy::letGo() const {
    if (fd_ < 0) return;
    closeCopy();
    // A share may set the copy's time only when its bytes reach the server.
    own::settled(path_);
}

DosFile SideCopy::reader(OpenMode mode) const {
    const int fd = fd_ >= 0 ? io_->dup(fd_) : -1;
    if (fd < 0 || io_->lseek(fd, 0, SEEK_SET) < 0) {
        if (fd >= 0) io_->close(fd);
        return {};
    }
    return DosFile(*io_, fd, mode);
}

// The copy as it was written is noted with this run's own files (restamped
// when it was made), so a holder that took it over or wrote it is seen there.
bool SideCopy::untouched(const DosFs& fs) const {
    return fd_ >= 0 && fs.stamp(file_) == fileStamp_ && own::isOurs(path_);
}

void SideCopy::remove() {
    letGo();
    if (!path_.empty()) own::remove(*io_, std::exchange(path_, {}));
}

void SideCopy::leave() {
    closeCopy();
    if (!path_.empty()) own::leave(std::exchange(path_, {}));
}

void SideCopy::keepOnStop(bool kept) const { own::keepOnStop(path_, kept); }

Failure get_access_hard_copy(FileWork& work, const char* from_file, SideCopy& made) {
    if (Failure refused = beforeChange(work, from_file)) return refused;
    SysIo& io = work.fs.io();
    const std::string copyName = sideName(from_file);
    const Resolved r = work.fs.resolve(from_file);
    if (r.error == kUnsafeLink) return refusedLink(r.refused);
    // Before the copy is open: asking may cost a share's open files.
    if (r.exists && !r.error) askForAttributesOnce(r.target);
    Failure refused;
    const int fd = takeLock(work, from_file, refused);
    if (refused) return refused;
    if (fd < 0) return stepFailed(copyName, errno);
    made = SideCopy();
    made.io_ = &io;
    made.file_ = from_file;
    made.path_ = work.fs.hostPath(copyName);

    // A missing file is made, empty, and so the copy stays empty; the first
    // steps of the change were done above.
    if (!work.fs.resolve(from_file).exists) {
        if (Failure failure = putNewContent(work.fs, from_file, nullptr, [](DosFile&) { return true; })) {
            io.close(fd);
            return failure;
        }
    }
    int why = 0;
    DosFile source = work.fs.open(from_file, OpenMode::readBinary, &why);
    if (!source) {
        io.close(fd);
        return stepFailed(from_file, why);
    }
    DosFile copy(io, io.dup(fd), OpenMode::writeBinary);
    const bool written = source.copyBytesTo(copy) && copy.flush();
    const bool read = source.close();
    const int error = copy.error() ? copy.error() : source.error();
    copy.close();
    own::restamp(made.path_, fd);
    if (!written || !read) {
        io.close(fd);
        return stepFailed(copyName, error);
    }
    made.fd_ = fd;
    own::holdOpen(made.path_, fd);
    made.fileStamp_ = work.fs.stamp(from_file);
    return std::nullopt;
}

}  // namespace zolk
