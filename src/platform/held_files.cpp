#include "platform/held_files.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace zolk::held {

namespace {

// What tells the file this run left from one that took its name since.
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    static Stamp of(const struct stat& info) { return Stamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim}; }
    bool matches(const struct stat& info) const {
        return info.st_dev == device && info.st_ino == inode && info.st_size == size &&
               info.st_mtim.tv_sec == modified.tv_sec && info.st_mtim.tv_nsec == modified.tv_nsec;
    }
};

struct HeldFile {
    volatile sig_atomic_t used = 0;
    volatile sig_atomic_t kept = 0;
    volatile sig_atomic_t fd = -1;
    Stamp stamp;
    char path[kLongestPath + 1] = {};
};

HeldFile files[kMostHeld];

bool valid(int slot) { return slot >= 0 && slot < kMostHeld; }

// Holds every signal back while a slot's stamp is rewritten, so that a
// handler never compares a name with half of an old stamp and half of a new.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t all;
        sigfillset(&all);
        ::sigprocmask(SIG_BLOCK, &all, &before_);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

}  // namespace

// A slot is filled before it is marked used and unmarked before it is
// reused, so that a handler that runs in between never sees half a path.
int note(const char* linuxPath, const struct stat& made) {
    if (std::strlen(linuxPath) > static_cast<std::size_t>(kLongestPath)) return -1;
    for (int slot = 0; slot < kMostHeld; ++slot) {
        HeldFile& file = files[slot];
        if (file.used) continue;
        std::strcpy(file.path, linuxPath);
        file.stamp = Stamp::of(made);
        file.kept = 0;
        file.fd = -1;
        file.used = 1;
        return slot;
    }
    return -1;
}

void restamp(int slot, const struct stat& written) {
    if (!valid(slot)) return;
    const SignalsHeld meanwhile;
    files[slot].stamp = Stamp::of(written);
}

void forget(int slot) {
    if (valid(slot)) files[slot].used = 0;
}

void keep(int slot, bool kept) {
    if (valid(slot)) files[slot].kept = kept ? 1 : 0;
}

void holdOpen(int slot, int fd) {
    if (valid(slot)) files[slot].fd = fd;
}

void removeAll() {
    for (HeldFile& file : files) {
        if (!file.used) continue;
        struct stat info;
        if (!file.kept && ::lstat(file.path, &info) == 0 && file.stamp.matches(info)) {
            if (file.fd >= 0) ::close(file.fd);
            file.fd = -1;
            ::unlink(file.path);
        }
        file.used = 0;
    }
}

}  // namespace zolk::held
