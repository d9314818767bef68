#include "platform/dosfs.h"
#include "platform/text_fields.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace zolk {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The entry of a directory whose name equals the given one, exactly if there
// is such an entry, else ignoring ASCII case; the given name if none does.
std::string matchEntry(const std::string& directory, const std::string& name) {
    if (name == "." || name == "..") return name;
    struct stat info;
    const std::string exact = directory + "/" + name;
    if (::lstat(exact.c_str(), &info) == 0) return name;
    std::string found;
    if (DIR* dir = ::opendir(directory.empty() ? "/" : directory.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string candidate = entry->d_name;
            if (equalIgnoringCase(candidate, name) && (found.empty() || candidate < found)) found = candidate;
        }
        ::closedir(dir);
    }
    return found.empty() ? name : found;
}

std::string stagingName(const std::string& target) { return target + ".zolknew-" + std::to_string(::getpid()); }

// The new file of a replacement keeps the old file's owner and permissions;
// a new file gets the permissions that the umask leaves.
void takeOwnerAndPermissions(int fd, const std::string& target) {
    struct stat old;
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd, old.st_mode & 07777);
        // Giving a file away takes root; without it the owner stays ours.
        [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
}

int flagsFor(OpenMode mode) {
    switch (mode) {
    case OpenMode::readBinary:
    case OpenMode::readText:
        return O_RDONLY;
    case OpenMode::writeBinary:
    case OpenMode::writeText:
        return O_WRONLY | O_CREAT | O_TRUNC;
    case OpenMode::updateBinary:
        return O_RDWR;
    }
    return O_RDONLY;
}

}  // namespace

DosFs::DosFs(std::string currentDir, SysIo& io) : currentDir_(std::move(currentDir)), io_(io) {
    if (currentDir_.empty()) currentDir_ = std::filesystem::current_path().string();
    while (currentDir_.size() > 1 && currentDir_.back() == '/') currentDir_.pop_back();
}

std::string DosFs::hostPath(std::string_view dosPath) const {
    std::string path;
    std::string_view rest = dosPath;
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        rest.remove_prefix(2);
        path = "";  // every drive is the root of the Linux file system
    } else if (!rest.empty() && isSeparator(rest[0])) {
        path = "";
    } else {
        path = currentDir_ == "/" ? "" : currentDir_;
    }
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = start;
        while (end < rest.size() && !isSeparator(rest[end])) ++end;
        // Appended in two steps: GCC 12 at -O3 takes "/" + string for an
        // overlapping copy (-Wrestrict), which breaks the Release build.
        if (end > start) {
            const std::string entry = matchEntry(path, std::string(rest.substr(start, end - start)));
            path += '/';
            path += entry;
        }
        if (end >= rest.size()) break;
        start = end + 1;
    }
    if (!rest.empty() && isSeparator(rest.back())) path += "/";
    return path.empty() ? "/" : path;
}

std::string DosFs::dosCurrentDir() const {
    std::string dos = "C:\\";
    std::string_view rest = currentDir_;
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    for (char c : rest) dos.push_back(c == '/' ? '\\' : c);
    return dos;
}

DosFile DosFs::open(std::string_view dosPath, OpenMode mode) const {
    const std::string path = hostPath(dosPath);
    const int fd = io_.open(path.c_str(), flagsFor(mode), 0666);
    if (fd < 0) return {};
    struct stat info;
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        io_.close(fd);
        return {};
    }
    return DosFile(io_, fd, mode);
}

bool DosFs::isNormalFile(std::string_view dosPath) const {
    struct stat info;
    return ::stat(hostPath(dosPath).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DosFs::remove(std::string_view dosPath) const { return io_.unlink(hostPath(dosPath).c_str()) == 0; }

Replacement DosFs::replace(std::string_view dosPath, OpenMode mode) const {
    std::string target = hostPath(dosPath);
    std::string directory = std::filesystem::path(target).parent_path().string();
    if (directory.empty()) directory.push_back('/');  // not = "/": GCC 12 -O3 -Wrestrict
    std::string staging;
    int fd = io_.open(directory.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0 && errno != ENOENT && errno != EACCES && errno != EROFS && errno != ENOSPC) {
        // A file system without nameless files: the new file has a name of
        // its own from the start.
        staging = stagingName(target);
        fd = io_.open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) staging.clear();
    }
    if (fd >= 0) takeOwnerAndPermissions(fd, target);
    return Replacement(io_, std::move(target), std::move(directory), std::move(staging),
                       fd >= 0 ? DosFile(io_, fd, mode) : DosFile());
}

Replacement::Replacement(SysIo& io, std::string target, std::string directory, std::string staging, DosFile file)
    : io_(&io),
      target_(std::move(target)),
      directory_(std::move(directory)),
      staging_(std::move(staging)),
      file_(std::move(file)) {}

Replacement::~Replacement() {
    if (file_.isOpen()) file_.close();
    if (!staging_.empty()) io_->unlink(staging_.c_str());
}

bool Replacement::commit() {
    if (!file_.isOpen()) return false;
    const int fd = file_.fd();
    if (!file_.flush() || io_->fsync(fd) != 0) return false;
    if (staging_.empty()) {
        // The nameless file gets a name beside the target, then takes its place.
        const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
        std::string staging = stagingName(target_);
        io_->unlink(staging.c_str());
        if (io_->linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, staging.c_str(), AT_SYMLINK_FOLLOW) != 0) return false;
        staging_ = std::move(staging);
    }
    if (!file_.close()) return false;
    if (io_->rename(staging_.c_str(), target_.c_str()) != 0) return false;
    staging_.clear();
    if (const int dirFd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace zolk
