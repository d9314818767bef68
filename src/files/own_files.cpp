/*
 * Keeps a registry, keyed by Linux path, of the files this run created, each with the stamp it had
 * when this run last touched it and its slot in the held registry for a stop. create adds an
 * entry, and restamp and settled bring the stamp up to date after this run's writes or a share's
 * late time. isOurs and remove compare the live lstat stamp with the stored one, so a file another
 * holder replaced or rewrote is never unlinked. leave and remove drop both the entry and its held
 * slot.
 */
#include "files/own_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <map>

#include "platform/dosfs.h"
#include "platform/held_files.h"

namespace zolk::own {

namespace {

struct Made {
    FileStamp stamp;  // as this run left it: a holder that takes it over changes it
    int slot;         // in the stop's registry
};

// By Linux path; the program holds a few at a time.
std::map<std::string, Made>& made() {
    static std::map<std::string, Made> files;
    return files;
}

bool sameFile(const std::string& path, const Made& file) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && stampOf(info) == file.stamp;
}

}  // namespace

int create(SysIo& io, const std::string& path, mode_t mode) {
    const int fd = openPlainFile(io, path, O_RDWR | O_CREAT | O_EXCL, mode);
    if (fd < 0) return -1;
    struct stat info;
    ::fstat(fd, &info);
    // A same-named entry for a file that is gone would keep its held slot; forgetting it first
    // frees that slot before the new entry replaces it.
    leave(path);  // an older one of this name that is gone
    made()[path] = Made{stampOf(info), held::note(path.c_str(), info)};
    return fd;
}

void restamp(const std::string& path, int fd) {
    struct stat info;
    if (const auto found = made().find(path); found != made().end() && ::fstat(fd, &info) == 0) {
        found->second.stamp = stampOf(info);
        held::restamp(found->second.slot, info);
    }
}

void settled(const std::string& path) {
    struct stat info;
    const auto found = made().find(path);
    if (found == made().end() || ::lstat(path.c_str(), &info) != 0) return;
    FileStamp& stamp = found->second.stamp;
    const FileStamp now = stampOf(info);
    // Only the time may differ here: a different device, inode or size means someone else changed
    // the file, so the old stamp stays and isOurs turns false.
    if (now.device != stamp.device || now.inode != stamp.inode || now.size != stamp.size) return;
    stamp = now;
    held::restamp(found->second.slot, info);
}

bool isOurs(const std::string& path) {
    const auto found = made().find(path);
    return found != made().end() && sameFile(path, found->second);
}

void remove(SysIo& io, const std::string& path) {
    const auto found = made().find(path);
    if (found == made().end()) return;
    // A file that is no longer the one made stays on disk, but its entry is dropped either way.
    if (sameFile(path, found->second)) io.unlink(path.c_str());
    held::forget(found->second.slot);
    made().erase(found);
}

void leave(const std::string& path) {
    const auto found = made().find(path);
    if (found == made().end()) return;
    held::forget(found->second.slot);
    made().erase(found);
}

void holdOpen(const std::string& path, int fd) {
    if (const auto found = made().find(path); found != made().end()) held::holdOpen(found->second.slot, fd);
}

void keepOnStop(const std::string& path, bool kept) {
    if (const auto found = made().find(path); found != made().end()) held::keep(found->second.slot, kept);
}

}  // namespace zolk::own
