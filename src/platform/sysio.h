#pragma once
// The system calls through which every file byte passes. The program uses the
// real ones; fault tests put a seam here that fails a chosen call.
//
// A name is looked up in a directory walked to once, part by part, with
// every link on the way followed only by the rule of links
// (platform/walked_path.h), and the call on it is made as the account that
// root works as in that directory (platform/acting_identity.h).
#include <sys/types.h>

namespace zolk {

class SysIo {
public:
    virtual ~SysIo() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void* buffer, size_t size);
    // Reads at an offset, leaving the file's own offset alone, so that
    // several threads can read one open file side by side.
    virtual ssize_t pread(int fd, void* buffer, size_t size, off_t offset);
    virtual ssize_t write(int fd, const void* buffer, size_t size);
    virtual off_t lseek(int fd, off_t offset, int whence);
    virtual int fsync(int fd);
    virtual int ftruncate(int fd, off_t length);
    virtual int close(int fd);
    virtual int dup(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
    virtual int linkat(int fromDir, const char* from, int toDir, const char* to, int flags);
    // The same calls on a name in a directory that the caller holds open
    // (openDirectoryOf), for a name that must be the one looked at before a
    // wait.
    virtual int openAt(int dir, const char* name, int flags, mode_t mode);
    virtual int unlinkAt(int dir, const char* name);
    // Moves up to size bytes from one file to another inside the kernel, from
    // and advancing both files' offsets; -1 where the system cannot.
    virtual ssize_t copyRange(int from, int to, size_t size);
    // What a file is to the board besides its content: owner and group,
    // mode, extended attributes. A share may answer 0 to a change it does
    // not make, or fail these calls where a local disk would not.
    virtual int fchown(int fd, uid_t owner, gid_t group);
    virtual int fchmod(int fd, mode_t mode);
    virtual ssize_t flistxattr(int fd, char* names, size_t size);
    virtual ssize_t fgetxattr(int fd, const char* name, void* value, size_t size);
    virtual int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags);

    // The real calls, shared by every DosFs that is given no seam.
    static SysIo& real();
};

}  // namespace zolk
