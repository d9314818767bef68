#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/prompts.h"
#include "console/tarqout.h"
#include "files/change_steps.h"
#include "files/leftover_names.h"
#include "files/own_files.h"
#include "files/side_name.h"
#include "platform/dosfs.h"
#include "platform/shown_text.h"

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
    AnswerLock(Dos& dos, std::string_view name) : dos_(dos), name_(name) {
        const std::string side = dos.fs.hostPath(sideName(name));
        if (own::isOurs(side)) return;
        refused_ = get_access_hard(dos, name_.c_str());
        taken_ = !refused_ && own::isOurs(side);
    }
    ~AnswerLock() {
        if (taken_) unlock_file(dos_, name_.c_str());
    }
    const Failure& refused() const { return refused_; }

private:
    Dos& dos_;
    std::string name_;
    Failure refused_;
    bool taken_ = false;
};

void couldNotPutBack(Console& con, int error) {
    TarqOut(con, "`4");
    con.cprintf("It could not be put back: %s. The copy stays.\n\r", reasonText(error).c_str());
}

// The file or the copy is not what the operator was asked about any more.
void changedMeanwhile(Console& con, const std::string& file, const char* soNothing) {
    TarqOut(con, "`4");
    con.cprintf("%s or its kept copy changed while the question waited: %s.\n\r", file.c_str(), soNothing);
}

}  // namespace

Failure offerLeftover(Dos& dos, std::string_view name) {
    const Resolved r = dos.fs.resolve(name);
    if (r.error) return std::nullopt;
    SysIo& io = dos.fs.io();
    const std::string kept = keptCopyOf(r.target);
    // A look that opens nothing first: almost every file has no copy beside
    // it, and this runs before every read and change.
    struct stat there;
    if (::lstat(kept.c_str(), &there) != 0) return std::nullopt;
    const HeldCopy copy(io, kept);
    // A change that is still writing holds the copy locked: it is not left.
    if (copy.fd >= 0 && ::flock(copy.fd, LOCK_EX | LOCK_NB) != 0) return std::nullopt;
    struct stat file;
    if (copy.fd < 0 || !offeredBack(copy.looked, r.target, dos.fs.hostPath(sideName(name))) ||
        ::stat(r.target.c_str(), &file) != 0)
        return leftoverStands(kept, ownerName(copy.fd >= 0 ? copy.looked.st_uid : there.st_uid));

    Console& con = dos.con;
    const int colour = con.textColour();
    TarqOut(con, "\n\r`4");
    con.cprintf("A change of %s was stopped while it wrote the file; its old content is kept whole in %s.\n\r",
                screenSafe(dosFormOf(r.target)).c_str(), screenSafe(dosFormOf(kept)).c_str());
    const bool putBack = defaultYesPrompt(con, "`0Put the old content back? (Y/N) [`5Y`0]: ");
    // The answer is a change of the file like any other: made under its
    // lock, and only while the file and its copy are the ones the operator
    // was asked about, as they were then.
    const AnswerLock answerLock(dos, name);
    const std::string dosName = screenSafe(dosFormOf(r.target));
    if (answerLock.refused()) {
        showRefusal(con, *answerLock.refused());
    } else if (putBack) {
        const Resolved now = dos.fs.resolve(name);
        const bool named = !now.error && now.target == r.target && copy.stillThere();
        const int target = named ? openPlainFile(io, r.target, O_WRONLY) : -1;
        const int openError = errno;
        struct stat current;
        if (named && target < 0) {
            couldNotPutBack(con, openError);
        } else if (!named || ::fstat(target, &current) != 0 || !asLookedAt(file, current)) {
            changedMeanwhile(con, dosName, "nothing was put back");
        } else if (!copyOver(io, copy.fd, target)) {
            couldNotPutBack(con, errno);
        } else {
            copy.remove();
            TarqOut(con, "`0The old content is back.\n\r");
        }
        if (target >= 0) io.close(target);
    } else if (!copy.stillThere()) {
        // The operator keeps the file as it is; the copy goes while it is
        // still the one asked about.
        changedMeanwhile(con, dosName, "the copy was not removed");
    } else if (!copy.remove()) {
        TarqOut(con, "`4");
        con.cprintf("The copy could not be removed: %s.\n\r", reasonText(errno).c_str());
    }
    mymore(con);
    con.textcolor(colour);
    return std::nullopt;
}

}  // namespace zolk
