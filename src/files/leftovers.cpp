#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/prompts.h"
#include "console/tarqout.h"
#include "files/change_steps.h"
#include "files/leftover_names.h"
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

void offerLeftover(Dos& dos, std::string_view name) {
    const Resolved r = dos.fs.resolve(name);
    if (!r.exists || r.error) return;
    SysIo& io = dos.fs.io();
    const std::string kept = keptCopyOf(r.target);
    // A look that opens nothing first: almost every file has no copy beside
    // it, and this runs before every read and change.
    struct stat there;
    if (::lstat(kept.c_str(), &there) != 0) return;
    const int keptFd = openPlainFile(io, kept, O_RDONLY);
    if (keptFd < 0) return;
    struct stat copy;
    // A change that is still writing holds the copy locked: it is not left.
    if (::flock(keptFd, LOCK_EX | LOCK_NB) != 0 || ::fstat(keptFd, &copy) != 0 || !offeredBack(copy, r.target)) {
        io.close(keptFd);
        return;
    }
    Console& con = dos.con;
    const int colour = con.textColour();
    TarqOut(con, "\n\r`4");
    con.cprintf("A change of %s was stopped while it wrote the file; its old content is kept whole in %s.\n\r",
                screenSafe(dosFormOf(r.target)).c_str(), screenSafe(dosFormOf(kept)).c_str());
    if (defaultYesPrompt(con, "`0Put the old content back? (Y/N) [`5Y`0]: ")) {
        const int target = openPlainFile(io, r.target, O_WRONLY);
        const bool back = target >= 0 && copyOver(io, keptFd, target);
        const int error = errno;
        if (target >= 0) io.close(target);
        if (back) {
            io.unlink(kept.c_str());
            TarqOut(con, "`0The old content is back.\n\r");
        } else {
            TarqOut(con, "`4");
            con.cprintf("It could not be put back: %s. The copy stays.\n\r", reasonText(error).c_str());
        }
    } else {
        // The operator keeps the file as it is.
        io.unlink(kept.c_str());
    }
    io.close(keptFd);
    mymore(con);
    con.textcolor(colour);
}

}  // namespace zolk
