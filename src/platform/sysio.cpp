#include "platform/sysio.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace zolk {

int SysIo::open(const char* path, int flags, mode_t mode) { return ::open(path, flags | O_CLOEXEC, mode); }
ssize_t SysIo::read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t SysIo::pread(int fd, void* buffer, size_t size, off_t offset) { return ::pread(fd, buffer, size, offset); }
ssize_t SysIo::write(int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); }
off_t SysIo::lseek(int fd, off_t offset, int whence) { return ::lseek(fd, offset, whence); }
int SysIo::fsync(int fd) { return ::fsync(fd); }
int SysIo::ftruncate(int fd, off_t length) { return ::ftruncate(fd, length); }
int SysIo::close(int fd) { return ::close(fd); }
int SysIo::dup(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }
int SysIo::rename(const char* from, const char* to) { return ::rename(from, to); }
int SysIo::unlink(const char* path) { return ::unlink(path); }
int SysIo::linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    return ::linkat(fromDir, from, toDir, to, flags);
}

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
