#pragma once
// A SysIo for fault tests: it fails one chosen call among those that touch a
// directory's files, and counts the calls of each kind, so that a clean run
// tells a test how many calls it can fail one by one.
#include <array>
#include <functional>
#include <set>
#include <string>

#include "platform/sysio.h"

namespace zolk::test {

class FaultyIo : public SysIo {
public:
    enum class Call { open, read, write, fsync, rename };

    // Only calls on files below dir (a Linux path) are counted and failed.
    explicit FaultyIo(std::string dir);

    // Fails call number nth (from 1) of that kind; 0 fails none.
    void failAt(Call call, int nth);
    int count(Call call) const { return counts_[static_cast<std::size_t>(call)]; }
    // Runs before every counted call, while the files stand as they are.
    std::function<void()> beforeCall;

    int open(const char* path, int flags, mode_t mode) override;
    ssize_t read(int fd, void* buffer, size_t size) override;
    ssize_t write(int fd, const void* buffer, size_t size) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const char* from, const char* to) override;

private:
    // Counts a call on a watched file; true when this one is to fail.
    bool fails(Call call, bool watched);
    bool below(const char* path) const;

    std::string dir_;
    std::set<int> watchedFds_;
    std::array<int, 5> counts_{};
    Call failing_ = Call::open;
    int failAt_ = 0;
};

}  // namespace zolk::test
