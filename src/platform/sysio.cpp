#include "platform/sysio.h"

#include <fcntl.h>
#include <stdio.h>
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

SysIo& SysIo::real() {
    static SysIo io;
    return io;
}

}  // namespace zolk
