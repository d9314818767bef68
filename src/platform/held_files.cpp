#include "platform/held_files.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace zolk::held {

namespace {

struct HeldFile {
    volatile sig_atomic_t used = 0;
    volatile sig_atomic_t kept = 0;
    volatile sig_atomic_t fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
    char path[kLongestPath + 1] = {};
};

HeldFile files[kMostHeld];

bool valid(int slot) { return slot >= 0 && slot < kMostHeld; }

}  // namespace

// A slot is filled before it is marked used and unmarked before it is
// reused, so that a handler that runs in between never sees half a path.
int note(const char* linuxPath, dev_t device, ino_t inode) {
    if (std::strlen(linuxPath) > static_cast<std::size_t>(kLongestPath)) return -1;
    for (int slot = 0; slot < kMostHeld; ++slot) {
        HeldFile& file = files[slot];
        if (file.used) continue;
        std::strcpy(file.path, linuxPath);
        file.device = device;
        file.inode = inode;
        file.kept = 0;
        file.fd = -1;
        file.used = 1;
        return slot;
    }
    return -1;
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
        if (!file.kept && ::lstat(file.path, &info) == 0 && info.st_dev == file.device && info.st_ino == file.inode) {
            if (file.fd >= 0) ::close(file.fd);
            file.fd = -1;
            ::unlink(file.path);
        }
        file.used = 0;
    }
}

}  // namespace zolk::held
