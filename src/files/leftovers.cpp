#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/change_steps.h"
#include "files/leftover_names.h"
#include "files/own_files.h"
#include "files/side_name.h"
#include "platform/dosfs.h"

namespace zolk {

bool copyOver(SysIo& io, int from, int to) {
    if (io.lseek(from, 0, SEEK_SET) < 0 || io.lseek(to, 0, SEEK_SET) < 0) return false;
    // The descriptors stay the caller's: both files are let go of, not closed.
    DosFile source(io, from, OpenMode::readBinary), copy(io, to, OpenMode::writeBinary);
    const bool copied = source.copyBytesTo(copy) && copy.flush() && !source.failed();
    const int error = copy.error() ? copy.error() : source.error();
    source.release();
    copy.release();
    if (!copied) {
        errno = error ? error : EIO;
        return false;
    }
    return cutAndSync(io, to);
}

bool cutAndSync(SysIo& io, int fd) {
    const off_t length = io.lseek(fd, 0, SEEK_CUR);
    return length >= 0 && io.ftruncate(fd, length) == 0 && io.fsync(fd) == 0;
}

void syncDirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

namespace {

// The same file, not written since it was looked at.
bool writtenSince(const struct stat& was, const struct stat& now) {
    return was.st_dev != now.st_dev || was.st_ino != now.st_ino || was.st_size != now.st_size ||
           was.st_mtim.tv_sec != now.st_mtim.tv_sec || was.st_mtim.tv_nsec != now.st_mtim.tv_nsec;
}

// The same file, neither written nor changed in any other way (its owner,
// mode or names) since it was looked at.
bool asLookedAt(const struct stat& was, const struct stat& now) {
    return !writtenSince(was, now) && was.st_ctim.tv_sec == now.st_ctim.tv_sec &&
           was.st_ctim.tv_nsec == now.st_ctim.tv_nsec;
}

// The kept copy as it was found: its directory and the copy held open, so
// that what is put back and what is removed is the copy the operator was
// asked about, whatever is renamed on the way to it meanwhile.
struct HeldCopy {
    HeldCopy(SysIo& io, const std::string& path) : io(io) {
        dir = openDirectoryOf(path.c_str(), name);
        if (dir >= 0) fd = openPlainFileAt(io, dir, name, O_RDONLY);
        if (fd >= 0 && ::fstat(fd, &looked) != 0) looked = {};
    }
    ~HeldCopy() {
        if (fd >= 0) io.close(fd);
        if (dir >= 0) ::close(dir);
    }
    // Its name is still this copy, as it was written. (Its change time
    // moves when the lock it was kept beside is taken over: a name of it
    // goes.)
    bool stillThere() const {
        struct stat named, now;
        return ::fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &now) == 0 &&
               named.st_dev == looked.st_dev && named.st_ino == looked.st_ino && !writtenSince(looked, now);
    }
    bool remove() const { return stillThere() && io.unlinkAt(dir, name.c_str()) == 0; }

    SysIo& io;
    int dir = -1, fd = -1;
    std::string name;
    struct stat looked {};
};

// The file's lock while the answer is carried out, unless this run holds it
// already (a read that makes the offer under its own lock).
class AnswerLock {
public:
    AnswerLock(FileWork& work, std::string_view name) : fs_(work.fs), name_(name) {
        const std::string side = work.fs.hostPath(sideName(name));
        if (own::isOurs(side)) return;
        refused_ = get_access_hard(work, name_.c_str());
        taken_ = !refused_ && own::isOurs(side);
    }
    ~AnswerLock() {
        if (taken_) unlock_file(fs_, name_.c_str());
    }
    const Failure& refused() const { return refused_; }

private:
    DosFs& fs_;
    std::string name_;
    Failure refused_;
    bool taken_ = false;
};

// Carries the operator's answer out, under the file's lock: only while the
// file and its copy are the ones the operator was asked about, as they were
// then (file is the file as it was looked at). error is the system's reason
// of an outcome that has one.
OldContentOutcome carryOut(const DosFs& fs, std::string_view name, const std::string& target, const struct stat& file,
                           const HeldCopy& copy, bool putBack, int& error) {
    if (!putBack) {
        // The operator keeps the file as it is; the copy goes while it is
        // still the one asked about.
        if (!copy.stillThere()) return OldContentOutcome::changedMeanwhile;
        if (copy.remove()) return OldContentOutcome::copyRemoved;
        error = errno;
        return OldContentOutcome::notRemoved;
    }
    SysIo& io = fs.io();
    const Resolved now = fs.resolve(name);
    const bool named = !now.error && now.target == target && copy.stillThere();
    const int fd = named ? openPlainFile(io, target, O_WRONLY) : -1;
    const int openError = errno;
    struct stat current;
    OldContentOutcome outcome = OldContentOutcome::putBack;
    if (named && fd < 0) {
        error = openError;
        outcome = OldContentOutcome::notPutBack;
    } else if (!named || ::fstat(fd, &current) != 0 || !asLookedAt(file, current)) {
        outcome = OldContentOutcome::changedMeanwhile;
    } else if (!copyOver(io, copy.fd, fd)) {
        error = errno;
        outcome = OldContentOutcome::notPutBack;
    } else {
        copy.remove();
    }
    if (fd >= 0) io.close(fd);
    return outcome;
}

}  // namespace

Failure offerLeftover(FileWork& work, std::string_view name) {
    const Resolved r = work.fs.resolve(name);
    if (r.error) return std::nullopt;
    SysIo& io = work.fs.io();
    const std::string kept = keptCopyOf(r.target);
    // A look that opens nothing first: almost every file has no copy beside
    // it, and this runs before every read and change.
    struct stat there;
    if (::lstat(kept.c_str(), &there) != 0) return std::nullopt;
    const HeldCopy copy(io, kept);
    // A change that is still writing holds the copy locked: it is not left.
    if (copy.fd >= 0 && ::flock(copy.fd, LOCK_EX | LOCK_NB) != 0) return std::nullopt;
    struct stat file;
    if (copy.fd < 0 || !offeredBack(copy.looked, r.target, work.fs.hostPath(sideName(name))) ||
        ::stat(r.target.c_str(), &file) != 0)
        return leftoverStands(kept, ownerName(copy.fd >= 0 ? copy.looked.st_uid : there.st_uid));

    const std::string fileName = dosFormOf(r.target);
    const bool putBack = work.talk.putOldContentBack(fileName, dosFormOf(kept));
    // The answer is a change of the file like any other: made under its lock.
    const AnswerLock answerLock(work, name);
    int error = 0;
    const OldContentOutcome outcome = answerLock.refused()
                                          ? OldContentOutcome::lockRefused
                                          : carryOut(work.fs, name, r.target, file, copy, putBack, error);
    work.talk.oldContentAnswered(outcome, fileName, error, answerLock.refused());
    return std::nullopt;
}

}  // namespace zolk
