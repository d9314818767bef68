/*
 * Wraps each SysIo call. A call that takes a path is watched when that path lies below dir_. A
 * call that takes a descriptor is watched only when the descriptor was recorded by a successful
 * watched open, openAt or dup. Every watched call goes through fails(), which runs the hook,
 * counts and logs the call, and then applies the single configured failure rule. After a stop,
 * every later watched call fails whatever its kind. Calls that are not watched reach SysIo
 * uncounted.
 */
#include "support/faulty_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace zolk::test {

namespace {

int fail(int error) {
    errno = error;
    return -1;
}

// The error a failed call gives, as the disk would give it.
int errorOf(FaultyIo::Call call) {
    // open maps to EACCES here, but open() itself fails with openError; this value serves openAt.
    switch (call) {
    case FaultyIo::Call::open: return EACCES;
    case FaultyIo::Call::write: return ENOSPC;
    default: return EIO;
    }
}

}  // namespace

const char* FaultyIo::nameOf(Call call) {
    static const char* const names[kCallKinds] = {"open",   "read",   "write",  "fsync",   "close",
                                                  "rename", "linkat", "unlink", "truncate"};
    // Indexed by the enum's value, so names must stay in the order Call declares.
    return names[static_cast<std::size_t>(call)];
}

FaultyIo::FaultyIo(std::string dir) : dir_(std::move(dir)) {}

// Only one kind and number can fail at a time: each setter replaces the earlier setting, and
// failFrom and stopAt override the mode that this sets.
void FaultyIo::failAt(Call call, int nth) {
    failing_ = call;
    failAt_ = nth;
    mode_ = Mode::once;
}

void FaultyIo::failFrom(Call call, int nth) {
    failAt(call, nth);
    mode_ = Mode::fromThenOn;
}

void FaultyIo::stopAt(Call call, int nth) {
    failAt(call, nth);
    mode_ = Mode::stop;
}

// A plain text prefix test, with no normalisation of the path.
bool FaultyIo::below(const char* path) const { return dir_.empty() || std::string_view(path).starts_with(dir_); }

const std::string* FaultyIo::watchedPath(int fd) const {
    const auto found = watchedFds_.find(fd);
    return found == watchedFds_.end() ? nullptr : &found->second;
}

bool FaultyIo::fails(Call call, const std::string& path) {
    // The number is count plus one, and the hook runs before counting, so inside the hook count()
    // still excludes this call while made.number shows the number it will get.
    const Made made{call, count(call) + 1, path};
    if (beforeCall) beforeCall(made);
    ++counts_[static_cast<std::size_t>(call)];
    calls_.push_back(made);
    if (stopped_) return true;
    // nth 0 disables failing, and a call of another kind is never failed.
    if (call != failing_ || failAt_ == 0) return false;
    switch (mode_) {
    case Mode::once: return made.number == failAt_;
    case Mode::fromThenOn: return made.number >= failAt_;
    case Mode::stop:
        if (made.number != failAt_) return false;
        // stopped_ is set before the throw, so calls made while the stack unwinds fail as well.
        stopped_ = true;
        throw Stopped{};
    }
    // Never reached, because the switch covers every Mode.
    return false;
}

int FaultyIo::open(const char* path, int flags, mode_t mode) {
    if (!below(path)) return SysIo::open(path, flags, mode);
    // A failed open records no descriptor, so later calls on it go through unwatched.
    if (fails(Call::open, path)) return fail(openError);
    const int fd = SysIo::open(path, flags, mode);
    // Only successful watched opens are recorded, keyed by descriptor so that read, write and the
    // rest can find the file's path.
    if (fd >= 0) watchedFds_[fd] = path;
    return fd;
}

ssize_t FaultyIo::read(int fd, void* buffer, size_t size) {
    const std::string* path = watchedPath(fd);
    if (path && fails(Call::read, *path)) return fail(errorOf(Call::read));
    return SysIo::read(fd, buffer, size);
}

ssize_t FaultyIo::pread(int fd, void* buffer, size_t size, off_t offset) {
    const std::string* path = watchedPath(fd);
    // Shares the read counter, so a failAt on read numbers read and pread calls together.
    if (path && fails(Call::read, *path)) return fail(errorOf(Call::read));
    return SysIo::pread(fd, buffer, size, offset);
}

ssize_t FaultyIo::write(int fd, const void* buffer, size_t size) {
    const std::string* path = watchedPath(fd);
    if (path && fails(Call::write, *path)) return fail(errorOf(Call::write));
    return SysIo::write(fd, buffer, size);
}

int FaultyIo::fsync(int fd) {
    const std::string* path = watchedPath(fd);
    if (path && fails(Call::fsync, *path)) return fail(errorOf(Call::fsync));
    return SysIo::fsync(fd);
}

int FaultyIo::ftruncate(int fd, off_t length) {
    const std::string* path = watchedPath(fd);
    if (path && fails(Call::truncate, *path)) return fail(errorOf(Call::truncate));
    return SysIo::ftruncate(fd, length);
}

int FaultyIo::dup(int fd) {
    const int copy = SysIo::dup(fd);
    // The copy carries the same path, so calls through either descriptor add to the same counts.
    if (const std::string* path = watchedPath(fd); path && copy >= 0) watchedFds_[copy] = *path;
    return copy;
}

int FaultyIo::close(int fd) {
    const auto found = watchedFds_.find(fd);
    if (found == watchedFds_.end()) return SysIo::close(fd);
    // The path is copied because erasing the entry would destroy the string held in the map.
    const std::string path = found->second;
    watchedFds_.erase(found);
    // A failed close lets go of the file all the same, as close(2) does.
    bool failed = false;
    try {
        failed = fails(Call::close, path);
    } catch (const Stopped&) {
        // Closes the real descriptor before rethrowing, so a stop does not leave the file open.
        SysIo::close(fd);
        throw;
    }
    const int result = SysIo::close(fd);
    // The real close always happens, and its result is dropped when the call is set to fail.
    return failed ? fail(errorOf(Call::close)) : result;
}

int FaultyIo::rename(const char* from, const char* to) {
    // Watched by the destination, so a file renamed into dir_ counts and one renamed out of it
    // does not.
    if (!below(to)) return SysIo::rename(from, to);
    if (fails(Call::rename, to)) return fail(errorOf(Call::rename));
    return SysIo::rename(from, to);
}

int FaultyIo::unlink(const char* path) {
    if (!below(path)) return SysIo::unlink(path);
    if (fails(Call::unlink, path)) return fail(errorOf(Call::unlink));
    return SysIo::unlink(path);
}

int FaultyIo::linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    if (!below(to)) return SysIo::linkat(fromDir, from, toDir, to, flags);
    if (fails(Call::linkat, to)) return fail(errorOf(Call::linkat));
    return SysIo::linkat(fromDir, from, toDir, to, flags);
}

namespace {

// The Linux path of a name in a held directory, as the system names it.
std::string pathIn(int dir, const char* name) {
    std::string link = "/proc/self/fd/" + std::to_string(dir);
    char text[4096];
    // readlink does not add a terminator, so the returned length bounds the text.
    const ssize_t length = ::readlink(link.c_str(), text, sizeof text);
    // If readlink fails, the link text itself is used, and that lies below dir_ only when dir_ is
    // empty.
    std::string path = length > 0 ? std::string(text, static_cast<std::size_t>(length)) : link;
    // The root directory gives "" so that "/" and "x" join as "/x", while "/tmp/m" and "A.DAT"
    // give "/tmp/m/A.DAT".
    return (path == "/" ? "" : path) + "/" + name;
}

}  // namespace

int FaultyIo::openAt(int dir, const char* name, int flags, mode_t mode) {
    const std::string path = pathIn(dir, name);
    if (!below(path.c_str())) return SysIo::openAt(dir, name, flags, mode);
    // Fails with errorOf(open), which is EACCES, not openError.
    if (fails(Call::open, path)) return fail(errorOf(Call::open));
    const int fd = SysIo::openAt(dir, name, flags, mode);
    if (fd >= 0) watchedFds_[fd] = path;
    return fd;
}

int FaultyIo::unlinkAt(int dir, const char* name) {
    const std::string path = pathIn(dir, name);
    if (!below(path.c_str())) return SysIo::unlinkAt(dir, name);
    if (fails(Call::unlink, path)) return fail(errorOf(Call::unlink));
    return SysIo::unlinkAt(dir, name);
}

ssize_t FaultyIo::copyRange(int from, int to, size_t size) {
    // Returns ENOSYS whenever dir_ is empty or either descriptor is watched, so only copies
    // between unwatched descriptors under a set dir_ reach the real call.
    if (dir_.empty() || watchedPath(from) || watchedPath(to)) return fail(ENOSYS);
    return SysIo::copyRange(from, to, size);
}

int FaultyIo::fchown(int fd, uid_t owner, gid_t group) {
    // Answers success without making the change, and counts nothing.
    if (ignoresModeChanges && watchedPath(fd)) return 0;
    return SysIo::fchown(fd, owner, group);
}

int FaultyIo::fchmod(int fd, mode_t mode) {
    if (ignoresModeChanges && watchedPath(fd)) return 0;
    return SysIo::fchmod(fd, mode);
}

ssize_t FaultyIo::flistxattr(int fd, char* names, size_t size) {
    // An attributeError of 0 lets the call through.
    if (attributeError && watchedPath(fd)) return fail(attributeError);
    return SysIo::flistxattr(fd, names, size);
}

ssize_t FaultyIo::fgetxattr(int fd, const char* name, void* value, size_t size) {
    if (attributeError && watchedPath(fd)) return fail(attributeError);
    return SysIo::fgetxattr(fd, name, value, size);
}

int FaultyIo::fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) {
    if (attributeError && watchedPath(fd)) return fail(attributeError);
    return SysIo::fsetxattr(fd, name, value, size, flags);
}

}  // namespace zolk::test
