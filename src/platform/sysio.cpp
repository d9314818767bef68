#include "platform/sysio.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/acting_identity.h"
#include "platform/walked_path.h"

namespace zolk {

namespace {

// A directory held open for one call, closed after it with the call's errno
// kept.
struct HeldDirectory {
    explicit HeldDirectory(const char* path) : fd(openDirectoryOf(path, name)) {}
    ~HeldDirectory() {
        if (fd < 0) return;
        const int saved = errno;
        ::close(fd);
        errno = saved;
    }
    std::string name;  // before fd, which is opened with it
    int fd;
};

// Makes a call as the account of the directory it works in; -1 (with EPERM)
// when the switch to it did not take.
template <typename Call>
auto asAccountOf(int dir, Call&& call) -> decltype(call()) {
    const acting::AsDirectoryAccount as(dir);
    if (!as.ok()) return -1;
    return call();
}

int openIn(int dir, const char* name, int flags, mode_t mode) {
    return asAccountOf(dir, [&] { return ::openat(dir, name, flags | O_CLOEXEC, mode); });
}

int unlinkIn(int dir, const char* name) {
    return asAccountOf(dir, [&] { return ::unlinkat(dir, name, 0); });
}

}  // namespace

int SysIo::open(const char* path, int flags, mode_t mode) {
    const HeldDirectory dir(path);
    return dir.fd < 0 ? -1 : openIn(dir.fd, dir.name.c_str(), flags, mode);
}
ssize_t SysIo::read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t SysIo::pread(int fd, void* buffer, size_t size, off_t offset) { return ::pread(fd, buffer, size, offset); }
ssize_t SysIo::write(int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); }
off_t SysIo::lseek(int fd, off_t offset, int whence) { return ::lseek(fd, offset, whence); }
int SysIo::fsync(int fd) { return ::fsync(fd); }
int SysIo::ftruncate(int fd, off_t length) { return ::ftruncate(fd, length); }
int SysIo::close(int fd) { return ::close(fd); }
int SysIo::dup(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }

int SysIo::rename(const char* from, const char* to) {
    const HeldDirectory fromDir(from), toDir(to);
    if (fromDir.fd < 0 || toDir.fd < 0) return -1;
    // As the account of the directory the name goes to (or comes from, where
    // that one is root's alone); one that may not take it from the other
    // directory is refused there.
    const acting::AsDirectoryAccount as(toDir.fd, fromDir.fd);
    return as.ok() ? ::renameat(fromDir.fd, fromDir.name.c_str(), toDir.fd, toDir.name.c_str()) : -1;
}

int SysIo::unlink(const char* path) {
    const HeldDirectory dir(path);
    return dir.fd < 0 ? -1 : unlinkIn(dir.fd, dir.name.c_str());
}

int SysIo::linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    if (fromDir != AT_FDCWD || toDir != AT_FDCWD)
        return asAccountOf(toDir, [&] { return ::linkat(fromDir, from, toDir, to, flags); });
    const HeldDirectory fromHeld(from), toHeld(to);
    if (fromHeld.fd < 0 || toHeld.fd < 0) return -1;
    return asAccountOf(toHeld.fd,
                       [&] { return ::linkat(fromHeld.fd, fromHeld.name.c_str(), toHeld.fd, toHeld.name.c_str(), flags); });
}

int SysIo::openAt(int dir, const char* name, int flags, mode_t mode) { return openIn(dir, name, flags, mode); }
int SysIo::unlinkAt(int dir, const char* name) { return unlinkIn(dir, name); }

ssize_t SysIo::copyRange(int from, int to, size_t size) {
    return ::copy_file_range(from, nullptr, to, nullptr, size, 0);
}

int SysIo::fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }
int SysIo::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
ssize_t SysIo::flistxattr(int fd, char* names, size_t size) { return ::flistxattr(fd, names, size); }
ssize_t SysIo::fgetxattr(int fd, const char* name, void* value, size_t size) {
    return ::fgetxattr(fd, name, value, size);
}
int SysIo::fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) {
    return ::fsetxattr(fd, name, value, size, flags);
}

SysIo& SysIo::real() {
    static SysIo io;
    return io;
}

}  // namespace zolk
