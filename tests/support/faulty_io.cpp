#include "support/faulty_io.h"

#include <cerrno>

namespace zolk::test {

FaultyIo::FaultyIo(std::string dir) : dir_(std::move(dir)) {}

void FaultyIo::failAt(Call call, int nth) {
    failing_ = call;
    failAt_ = nth;
}

bool FaultyIo::below(const char* path) const { return std::string_view(path).starts_with(dir_); }

bool FaultyIo::fails(Call call, bool watched) {
    if (!watched) return false;
    if (beforeCall) beforeCall();
    const int number = ++counts_[static_cast<std::size_t>(call)];
    return call == failing_ && number == failAt_;
}

int FaultyIo::open(const char* path, int flags, mode_t mode) {
    const bool watched = below(path);
    if (fails(Call::open, watched)) {
        errno = EACCES;
        return -1;
    }
    const int fd = SysIo::open(path, flags, mode);
    if (fd >= 0 && watched) watchedFds_.insert(fd);
    return fd;
}

ssize_t FaultyIo::read(int fd, void* buffer, size_t size) {
    if (fails(Call::read, watchedFds_.contains(fd))) {
        errno = EIO;
        return -1;
    }
    return SysIo::read(fd, buffer, size);
}

ssize_t FaultyIo::write(int fd, const void* buffer, size_t size) {
    if (fails(Call::write, watchedFds_.contains(fd))) {
        errno = ENOSPC;
        return -1;
    }
    return SysIo::write(fd, buffer, size);
}

int FaultyIo::fsync(int fd) {
    if (fails(Call::fsync, watchedFds_.contains(fd))) {
        errno = EIO;
        return -1;
    }
    return SysIo::fsync(fd);
}

int FaultyIo::close(int fd) {
    watchedFds_.erase(fd);
    return SysIo::close(fd);
}

int FaultyIo::rename(const char* from, const char* to) {
    if (fails(Call::rename, below(from))) {
        errno = EIO;
        return -1;
    }
    return SysIo::rename(from, to);
}

}  // namespace zolk::test
