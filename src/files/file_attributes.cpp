#include "files/file_attributes.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <time.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include "platform/network_fs.h"

namespace zolk {

namespace {

// The devices whose attribute calls failed with an input/output error in
// this run: a share's client that answers so may take seconds to do it.
std::set<dev_t>& failingDevices() {
    static std::set<dev_t> devices;
    return devices;
}

// A share's client may answer EIO to every call for a while after one
// failed: waits until the file has opened again (an open, unlike a look at
// it, always reaches the client) for a whole second, 15 seconds at most.
void waitForAnswers(const std::string& path) {
    const struct timespec step{0, 200 * 1000 * 1000};
    for (int tries = 0, answered = 0; tries < 75 && answered < 5; ++tries) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        answered = fd >= 0 ? answered + 1 : 0;
        if (fd >= 0) ::close(fd);
        ::nanosleep(&step, nullptr);
    }
}

// The old file's extended attributes onto the new one; false when one
// could not be read or set. A file system without them lists none.
bool giveAttributes(SysIo& io, int from, int to) {
    const ssize_t listed = io.flistxattr(from, nullptr, 0);
    if (listed < 0) return errno == ENOTSUP;
    std::vector<char> names(static_cast<std::size_t>(listed));
    const ssize_t got = io.flistxattr(from, names.data(), names.size());
    if (got < 0) return false;
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
        const char* name = names.data() + at;
        at += std::strlen(name) + 1;
        const ssize_t size = io.fgetxattr(from, name, nullptr, 0);
        if (size < 0) return false;
        std::vector<char> value(static_cast<std::size_t>(size));
        if (io.fgetxattr(from, name, value.data(), value.size()) != size ||
            io.fsetxattr(to, name, value.data(), value.size(), 0) != 0)
            return false;
    }
    return true;
}

bool sameOwnerAndMode(const struct stat& a, const struct stat& b) {
    return a.st_uid == b.st_uid && a.st_gid == b.st_gid && (a.st_mode & 07777) == (b.st_mode & 07777);
}

}  // namespace

void askForAttributesOnce(const std::string& path) {
    static std::set<dev_t> asked;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !asked.insert(info.st_dev).second) return;
    // Asked first: a client that fails the call may fail this one after it.
    const bool network = networkFileSystemOf(path).has_value();
    if (::listxattr(path.c_str(), nullptr, 0) < 0 && errno == EIO && network) {
        failingDevices().insert(info.st_dev);
        waitForAnswers(path);
    }
}

bool giveWhatTheFileIs(SysIo& io, const std::string& path, int from, const struct stat& old, int to) {
    if (failingDevices().contains(old.st_dev)) return false;
    struct stat fresh;
    if (::fstat(to, &fresh) != 0) return false;
    if ((fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid) && io.fchown(to, old.st_uid, old.st_gid) != 0)
        return false;
    const bool network = onNetworkFileSystem(from);
    if (!giveAttributes(io, from, to)) {
        if (errno == EIO && network) {
            failingDevices().insert(old.st_dev);
            waitForAnswers(path);
        }
        return false;
    }
    // Last, as a set ACL changes the mode's group bits.
    return io.fchmod(to, old.st_mode & 07777) == 0 && ::fstat(to, &fresh) == 0 && sameOwnerAndMode(fresh, old);
}

}  // namespace zolk
