/*
 * Holds the last steps that make written content durable. copyOver rewinds both files, copies,
 * then calls cutAndSync, so the target is cut to the copied length and synced.
 */
#include "files/durable_steps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace zolk {

bool copyOver(SysIo& io, int from, int to) {
    if (io.lseek(from, 0, SEEK_SET) < 0 || io.lseek(to, 0, SEEK_SET) < 0) return false;
    // The descriptors stay the caller's: both files are let go of, not closed.
    DosFile source(io, from, OpenMode::readBinary), copy(io, to, OpenMode::writeBinary);
    // source.failed() keeps a read error from passing as the file's end.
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
    // After a copy of 100 bytes over a 300-byte file, the offset is 100 and the file is cut there.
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

}  // namespace zolk
