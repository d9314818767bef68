#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "files/change_steps.h"
#include "files/file_attributes.h"
#include "files/file_changes.h"
#include "files/leftover_names.h"
#include "files/own_files.h"

namespace zolk {

namespace {

FileFailure takenOver(std::string_view name) {
    return FileFailure{FileFailure::Kind::takenOver, std::string(name), 0, {}, {}};
}

// Removes the staging names of earlier replacements of the file that were
// stopped before their rename: their content never became the file's.
void removeStaleStaging(SysIo& io, const std::string& target) {
    for (const StagingName& stale : stagingNamesOf(target))
        if (stale.abandoned) io.unlink(stale.path.c_str());
}

enum class Way { done, inPlace };

// The new content in a staging file beside the file, synced and renamed over
// it. With model (the old file, open as modelFd), the staging file first
// takes what the old one is to the board, and the write goes in place where
// it cannot. Without, a new plain file takes the name with the usual
// permissions. The old file is closed before the rename (modelFd is then
// -1): a share may refuse to rename over an open file, or move it aside
// first.
Failure replace(const DosFs& fs, std::string_view name, const std::string& path, const struct stat* model, int& modelFd,
                const SideCopy* copy, const ContentWriter& write, Way& way) {
    SysIo& io = fs.io();
    way = Way::done;
    removeStaleStaging(io, path);
    const std::string staging = stagingOf(path);
    const int fd = openPlainFile(io, staging, O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        if (!model) return stepFailed(name, errno);
        way = Way::inPlace;
        return std::nullopt;
    }
    const auto drop = [&] { io.unlink(staging.c_str()); };
    if (model ? !giveWhatTheFileIs(io, path, modelFd, *model, fd) : false) {
        io.close(fd);
        drop();
        way = Way::inPlace;
        return std::nullopt;
    }
    // Closed while the new content is written, well before the rename:
    // a FUSE client lets go of a closed file only a moment later.
    if (modelFd >= 0) io.close(std::exchange(modelFd, -1));
    if (!model) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    DosFile out(io, fd, OpenMode::writeBinary);
    bool ok = write(out) && out.flush();
    if (ok && io.fsync(fd) != 0) ok = false;
    const int error = out.error() ? out.error() : errno;
    const int closeError = (!out.close() && ok) ? (out.error() ? out.error() : errno) : 0;
    if (!ok || closeError) {
        drop();
        return stepFailed(name, ok ? closeError : error);
    }
    if (copy && !copy->untouched(fs)) {
        drop();
        return takenOver(name);
    }
    // Nothing reads the side copy from here on: closed before the rename, so
    // that a share has heard of it by the time the copy is removed.
    if (copy) copy->letGo();
    if (io.rename(staging.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        drop();
        return stepFailed(name, renameError);
    }
    syncDirectoryOf(path);
    return std::nullopt;
}

// The copy written and closed under staging takes the name kept where the
// file system makes no links (a share, which also refuses to rename an open
// file), never over another file, and is opened and locked again; the
// file's own lock keeps other runs away meanwhile. Its descriptor, or -1
// with errno.
int renameKeptCopy(SysIo& io, const std::string& staging, const std::string& kept) {
    struct stat there;
    if (::lstat(kept.c_str(), &there) == 0) {
        errno = EEXIST;
        return -1;
    }
    if (io.rename(staging.c_str(), kept.c_str()) != 0) return -1;
    const int fd = openPlainFile(io, kept, O_RDWR);
    if (fd >= 0 && ::flock(fd, LOCK_EX) == 0) return fd;
    const int error = errno;
    if (fd >= 0) io.close(fd);
    io.unlink(kept.c_str());
    errno = error;
    return -1;
}

bool makesNoLinks(int error) { return error == EPERM || error == ENOTSUP || error == ENOSYS; }

// Removes the kept copy while it is still locked, so that no other run
// takes it for one a stopped change left; a share that refuses to remove an
// open file has it closed first, and hears of the close a moment later (the
// file's own lock keeps other runs away meanwhile).
void dropKeptCopy(SysIo& io, const std::string& kept, int& keptFd) {
    if (io.unlink(kept.c_str()) == 0 || errno != EBUSY) return;
    io.close(std::exchange(keptFd, -1));
    constexpr int kTries = 50;  // five seconds at most
    for (int tries = 1; io.unlink(kept.c_str()) != 0 && errno == EBUSY && tries < kTries; ++tries) ::usleep(100 * 1000);
}

// Keeps the old content whole and synced beside the file, and locks that
// copy so that no other run takes it for one a stopped change left: a link
// to the side copy where it holds the old content and link() works, else a
// copy, written and synced under the staging name before it takes its own,
// so that the name never stands for less than the whole old content. The
// descriptor of the locked copy, or -1 with errno.
int keepOldContent(SysIo& io, const std::string& target, const struct stat& info, const SideCopy* copy) {
    const std::string kept = keptCopyOf(target);
    const bool synced = copy && copy->whole() && io.fsync(copy->fd()) == 0;
    // A share may set the copy's time only when its bytes reach the server.
    if (synced) own::settled(copy->path());
    if (synced && io.linkat(AT_FDCWD, copy->path().c_str(), AT_FDCWD, kept.c_str(), 0) == 0) {
        struct stat linked, side;
        const int fd = io.dup(copy->fd());
        if (fd >= 0 && ::lstat(kept.c_str(), &linked) == 0 && ::fstat(fd, &side) == 0 && linked.st_ino == side.st_ino &&
            linked.st_dev == side.st_dev && ::flock(fd, LOCK_EX) == 0) {
            syncDirectoryOf(kept);
            return fd;
        }
        if (fd >= 0) io.close(fd);
        io.unlink(kept.c_str());
    }
    removeStaleStaging(io, target);
    const std::string staging = stagingOf(target);
    const int fd = openPlainFile(io, staging, O_RDWR | O_CREAT | O_EXCL, 0600 & info.st_mode);
    if (fd < 0) return -1;
    const int old = openPlainFile(io, target, O_RDONLY);
    const bool copied = old >= 0 && ::flock(fd, LOCK_EX) == 0 && copyOver(io, old, fd);
    int error = errno;
    if (old >= 0) io.close(old);
    if (copied && io.linkat(AT_FDCWD, staging.c_str(), AT_FDCWD, kept.c_str(), 0) == 0) {
        io.unlink(staging.c_str());
        syncDirectoryOf(kept);
        return fd;
    }
    if (copied) error = errno;
    io.close(fd);
    if (copied && makesNoLinks(error)) {
        if (const int renamed = renameKeptCopy(io, staging, kept); renamed >= 0) {
            syncDirectoryOf(kept);
            return renamed;
        }
        error = errno;
    }
    io.unlink(staging.c_str());
    errno = error;
    return -1;
}

// The new content written into the file itself, once its old content is kept
// whole beside it; the old content goes back if the write fails.
Failure writeInPlace(const DosFs& fs, std::string_view name, const std::string& target, int targetFd,
                     const struct stat& info, const SideCopy* copy, const ContentWriter& write) {
    SysIo& io = fs.io();
    const std::string kept = keptCopyOf(target);
    int keptFd = keepOldContent(io, target, info, copy);
    if (keptFd < 0) return stepFailed(name, errno);
    if (copy) copy->keepOnStop(true);
    const auto finish = [&](bool keepCopy) {
        if (!keepCopy) dropKeptCopy(io, kept, keptFd);
        if (copy) copy->keepOnStop(false);
        if (keptFd >= 0) io.close(keptFd);
    };
    if (copy && !copy->untouched(fs)) {
        finish(false);
        return takenOver(name);
    }
    DosFile out(io, targetFd, OpenMode::writeBinary);
    bool ok = io.lseek(targetFd, 0, SEEK_SET) == 0 && write(out) && out.flush();
    int error = out.error() ? out.error() : errno;
    const int fd = out.release();
    if (ok && !cutAndSync(io, fd)) {
        ok = false;
        error = errno;
    }
    if (ok) {
        finish(false);
        return std::nullopt;
    }
    // Back to the old content; where even that fails, its copy stays for the
    // next run to offer back.
    const bool back = copyOver(io, keptFd, fd);
    finish(!back);
    FileFailure failure = stepFailed(name, error);
    if (!back) failure.keptIn = dosFormOf(kept);
    return failure;
}

// Opens the file that the new content goes into, for reading too where this
// user may read it: a share's client may refuse to cut a file that is open
// for writing only.
int openForChange(SysIo& io, const std::string& target) {
    const int fd = openPlainFile(io, target, O_RDWR);
    if (fd >= 0 || errno != EACCES || ::faccessat(AT_FDCWD, target.c_str(), R_OK, AT_EACCESS) == 0) return fd;
    return openPlainFile(io, target, O_WRONLY);
}

}  // namespace

Failure writeNewContent(FileWork& work, std::string_view name, const SideCopy* copy, const ContentWriter& write) {
    // A side copy of the file was made by get_access_hard_copy, which did the
    // first steps of the change already: its twins were told and a leftover
    // offered then, and none is left since, the lock being ours. Only what
    // was drawn meanwhile goes to the terminal.
    if (copy)
        work.talk.beforeWaiting();
    else if (Failure refused = beforeChange(work, name))
        return refused;
    return putNewContent(work.fs, name, copy, write);
}

Failure putNewContent(const DosFs& fs, std::string_view name, const SideCopy* copy, const ContentWriter& write) {
    SysIo& io = fs.io();
    const Resolved r = fs.resolve(name);
    if (r.error == kUnsafeLink) return refusedLink(r.refused);
    if (r.error) return stepFailed(name, r.error);
    if (r.exists) askForAttributesOnce(r.target);
    Way way = Way::done;
    // A missing file, or a link that leads nowhere, becomes a plain file
    // under the name.
    if (!r.exists) {
        int none = -1;
        return replace(fs, name, r.name, nullptr, none, copy, write, way);
    }

    // A file this user may not write is not changed, whichever way the new
    // content would take.
    int target = openForChange(io, r.target);
    if (target < 0) return stepFailed(name, errno);
    struct stat info;
    if (::fstat(target, &info) != 0) {
        const int error = errno;
        io.close(target);
        return stepFailed(name, error);
    }
    if (copy && !copy->untouched(fs)) {
        io.close(target);
        return takenOver(name);
    }
    if (info.st_nlink == 1) {
        Failure failure = replace(fs, name, r.target, &info, target, copy, write, way);
        if (way == Way::done) {
            if (target >= 0) io.close(target);
            return failure;
        }
    }
    Failure failure = writeInPlace(fs, name, r.target, target, info, copy, write);
    io.close(target);
    return failure;
}

}  // namespace zolk
