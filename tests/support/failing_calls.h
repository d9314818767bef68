#pragma once
// System calls that fail on purpose: the Nth write, fsync, rename or linkat
// (counted from 1, 0 = never) gives -1, as a full or failing disk would; from
// the Nth open on, every open fails, as on a disk that went read-only. It can
// also refuse nameless files, so that a replacement takes the way of a file
// system that has none.
#include <fcntl.h>

#include <cerrno>

#include "platform/sysio.h"

namespace zolk::test {

class FailingCalls : public SysIo {
public:
    int failWrite = 0, failFsync = 0, failRename = 0, failLinkat = 0, failOpen = 0;
    bool refuseNamelessFiles = false;
    int writes = 0, fsyncs = 0, renames = 0, linkats = 0, opens = 0;

    int open(const char* path, int flags, mode_t mode) override {
        if (refuseNamelessFiles && (flags & O_TMPFILE) == O_TMPFILE) return fail(EOPNOTSUPP);
        return failOpen > 0 && ++opens >= failOpen ? fail(EROFS) : SysIo::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* buffer, size_t size) override {
        return ++writes == failWrite ? fail(ENOSPC) : SysIo::write(fd, buffer, size);
    }
    int fsync(int fd) override { return ++fsyncs == failFsync ? fail(EIO) : SysIo::fsync(fd); }
    int rename(const char* from, const char* to) override {
        return ++renames == failRename ? fail(EIO) : SysIo::rename(from, to);
    }
    int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) override {
        return ++linkats == failLinkat ? fail(EIO) : SysIo::linkat(fromDir, from, toDir, to, flags);
    }

private:
    static int fail(int error) {
        errno = error;
        return -1;
    }
};

}  // namespace zolk::test
