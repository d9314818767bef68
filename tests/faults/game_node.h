#pragma once
// A game program on another node of the board, reduced to what it does to a
// shared file: it honours the file's lock (waits while the side name is
// there, then makes it, in one step, as DOS's "create new file" call does),
// reads, appends to or rewrites the file in place, and deletes the lock.
// Its lock file holds its own name, so that it can tell afterwards whether
// another program took the lock over meanwhile.
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "faults/fault_world.h"

namespace zolk::faults {

class GameNode {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    // file is the shared file as it stands on disk; its lock is the same
    // name with its last character replaced by an X.
    GameNode(std::filesystem::path file, std::string name)
        : file_(std::move(file)), lock_(file_.string()), name_(std::move(name)) {
        lock_.back() = 'X';
    }

    const std::filesystem::path& file() const { return file_; }
    const std::string& lockPath() const { return lock_; }

    // Waits while the lock is there, looking every 2 ms; false if it is
    // still there at giveUpAt.
    bool lock(Deadline giveUpAt) const {
        for (;;) {
            const int fd = ::open(lock_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                const bool written = ::write(fd, name_.data(), name_.size()) == static_cast<ssize_t>(name_.size());
                ::close(fd);
                return written;
            }
            if (errno != EEXIST || std::chrono::steady_clock::now() > giveUpAt) return false;
            ::usleep(2000);
        }
    }
    // The lock file is still the one this node made: nobody took it over.
    bool holdsLock() const { return std::filesystem::exists(lock_) && slurp(lock_) == name_; }
    // Deletes the lock if it is still its own; false when it was taken over.
    bool unlock() const {
        if (!holdsLock()) return false;
        ::unlink(lock_.c_str());
        return true;
    }
    // Takes over a lock that another holder kept past the waits, as the
    // rules allow: the lock file is emptied and counts as its own.
    void takeOver() const { spill(lock_, name_); }

    std::string read() const { return slurp(file_); }
    // One write at the end of the file.
    bool append(const std::string& bytes) const { return writeAll(O_WRONLY | O_APPEND, bytes); }
    // Cuts the file and writes it anew, where it stands.
    bool rewriteInPlace(const std::string& bytes) const { return writeAll(O_WRONLY | O_TRUNC, bytes); }

private:
    bool writeAll(int flags, const std::string& bytes) const {
        const int fd = ::open(file_.c_str(), flags | O_CLOEXEC);
        if (fd < 0) return false;
        const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        return ::close(fd) == 0 && written;
    }

    std::filesystem::path file_;
    std::string lock_;
    std::string name_;
};

}  // namespace zolk::faults
