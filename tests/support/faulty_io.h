#pragma once
// The system calls of fault tests. A FaultyIo passes every call on to the
// real one, counting the calls of each kind, and fails the ones it is told
// to, as a full, failing or read-only disk would: the Nth call of a kind
// once, or every call of a kind from the Nth on. It can stop the program
// dead at a call, keep to the files below one directory, and run a hook
// before each call while the files stand as they are.
#include <cerrno>
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sysio.h"

namespace zolk::test {

class FaultyIo : public SysIo {
public:
    enum class Call { open, read, write, fsync, close, rename, linkat, unlink, truncate };
    static constexpr std::size_t kCallKinds = 9;
    static constexpr Call kEveryCall[kCallKinds] = {Call::open,   Call::read,   Call::write,
                                                    Call::fsync,  Call::close,  Call::rename,
                                                    Call::linkat, Call::unlink, Call::truncate};
    static const char* nameOf(Call call);

    // What a stop throws: the program ends at that point as if killed.
    struct Stopped {};

    // One call as it was made: its kind, its number among the calls of its
    // kind (from 1), and the file it touched (for rename and linkat, the
    // name given to the file).
    struct Made {
        Call call;
        int number;
        std::string path;
    };

    // Watches every call when dir is empty; else only the calls on files
    // below dir (a Linux path). Calls on other files go through untouched
    // and uncounted.
    explicit FaultyIo(std::string dir = {});

    // Fails call number nth (from 1) of that kind once; 0 fails none.
    void failAt(Call call, int nth);
    // Fails every call of that kind from number nth on.
    void failFrom(Call call, int nth);
    // At call number nth of that kind the program stops: the call throws
    // Stopped, and every later call fails, so nothing more reaches the disk
    // (a close still lets go of its file, as the system does for a dead
    // program). The call must not be one that a destructor makes.
    void stopAt(Call call, int nth);

    int count(Call call) const { return counts_[static_cast<std::size_t>(call)]; }
    // Every watched call made so far, in order.
    const std::vector<Made>& calls() const { return calls_; }
    // Runs before every watched call, with the call about to be made.
    std::function<void(const Made&)> beforeCall;
    // As a share's client may answer: every extended-attribute call on a
    // watched file fails with this error (0: none fails), and a mode or
    // owner change of one answers 0 and changes nothing. Uncounted.
    int attributeError = 0;
    bool ignoresModeChanges = false;
    // The error a failed open gives: a disk that refuses by default, a
    // share's spurious one where a test sets it.
    int openError = EACCES;

    int open(const char* path, int flags, mode_t mode) override;
    ssize_t read(int fd, void* buffer, size_t size) override;
    // A read at an offset is a read.
    ssize_t pread(int fd, void* buffer, size_t size, off_t offset) override;
    ssize_t write(int fd, const void* buffer, size_t size) override;
    int fsync(int fd) override;
    int ftruncate(int fd, off_t length) override;
    // A duplicate of a watched descriptor is watched too; uncounted.
    int dup(int fd) override;
    int close(int fd) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;
    int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) override;
    // Counted as open and unlink are, by the path of the name in the held
    // directory.
    int openAt(int dir, const char* name, int flags, mode_t mode) override;
    int unlinkAt(int dir, const char* name) override;
    // Watched files are copied as a system without in-kernel copies does,
    // through reads and writes that can be counted and failed.
    ssize_t copyRange(int from, int to, size_t size) override;
    int fchown(int fd, uid_t owner, gid_t group) override;
    int fchmod(int fd, mode_t mode) override;
    ssize_t flistxattr(int fd, char* names, size_t size) override;
    ssize_t fgetxattr(int fd, const char* name, void* value, size_t size) override;
    int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) override;

private:
    enum class Mode { once, fromThenOn, stop };
    // Counts a watched call; true when it is to fail. Throws at a stop.
    bool fails(Call call, const std::string& path);
    bool below(const char* path) const;
    const std::string* watchedPath(int fd) const;

    std::string dir_;
    std::map<int, std::string> watchedFds_;
    std::array<int, kCallKinds> counts_{};
    std::vector<Made> calls_;
    Call failing_ = Call::open;
    int failAt_ = 0;
    Mode mode_ = Mode::once;
    bool stopped_ = false;
};

}  // namespace zolk::test
