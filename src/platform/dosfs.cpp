#include "platform/dosfs.h"
#include "platform/text_fields.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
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

constexpr std::string_view kStagingMark = ".zolknew-";

std::string stagingName(const std::string& target) {
    return target + std::string(kStagingMark) + std::to_string(::getpid());
}

// The process whose number a staging name carries is gone, or is this one:
// nobody is about to rename that file.
bool nobodyOwns(std::string_view digits) {
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const pid_t pid = static_cast<pid_t>(std::stoi(std::string(digits)));
    return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
}

// Removes the staging names of earlier replacements of the target that were
// stopped before their rename: their content never became the file's.
void removeStaleStaging(SysIo& io, const std::string& directory, const std::string& target) {
    const std::string prefix = std::filesystem::path(target).filename().string() + std::string(kStagingMark);
    std::vector<std::string> stale;
    if (DIR* dir = ::opendir(directory.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name.starts_with(prefix) && nobodyOwns(name.substr(prefix.size())))
                stale.push_back((directory == "/" ? "" : directory) + "/" + std::string(name));
        }
        ::closedir(dir);
    }
    for (const std::string& path : stale) io.unlink(path.c_str());
}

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

DosFs::DosFs(std::string currentDir, SysIo& io, DriveTable drives)
    : currentDir_(std::move(currentDir)), io_(io), drives_(std::move(drives)) {
    if (currentDir_.empty()) currentDir_ = std::filesystem::current_path().string();
    while (currentDir_.size() > 1 && currentDir_.back() == '/') currentDir_.pop_back();
}

std::optional<std::string> DosFs::startOf(std::string_view& dosPath) const {
    std::optional<std::string> start;
    if (dosPath.size() >= 2 && dosPath[1] == ':' && std::isalpha(static_cast<unsigned char>(dosPath[0]))) {
        start = drives_.directoryOf(dosPath[0]);
        dosPath.remove_prefix(2);
    } else if (dosPath.starts_with('/')) {
        // A Linux path, as hostPath gives them: the file steps name locks
        // and side copies after the file's name on disk.
        start = "/";
    } else if (dosPath.starts_with('\\')) {
        // The root of the current drive.
        if (const std::optional<DriveTable::Place> place = drives_.placeOf(currentDir_))
            start = drives_.directoryOf(place->letter);
    } else {
        start = currentDir_;
    }
    if (start == "/") start->clear();
    return start;
}

std::string DosFs::hostPath(std::string_view dosPath) const {
    std::string_view rest = dosPath;
    std::optional<std::string> start = startOf(rest);
    if (!start) {
        // /dev/null is no directory: nothing is found or made below it,
        // however the name is changed afterwards (a side name, a suffix).
        start = "/dev/null";
        rest = dosPath;
    }
    std::string path = *start;
    // Each entry of the path as given. Appended in two steps: GCC 12 at -O3
    // takes "/" + string for an overlapping copy (-Wrestrict), which breaks
    // the Release build.
    std::vector<std::string_view> entries;
    for (std::size_t start = 0; start <= rest.size();) {
        std::size_t end = start;
        while (end < rest.size() && !isSeparator(rest[end])) ++end;
        if (end > start) entries.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    const std::string base = path;
    for (std::string_view entry : entries) {
        path += '/';
        path += entry;
    }
    // A path that stands as given has every entry spelled exactly, which is
    // what the lookup entry by entry would find: one look at the disk does.
    struct stat info;
    if (entries.empty() || ::lstat(path.c_str(), &info) != 0) {
        path = base;
        for (std::string_view entry : entries) {
            const std::string found = matchEntry(path, std::string(entry));
            path += '/';
            path += found;
        }
    }
    if (!rest.empty() && isSeparator(rest.back())) path += "/";
    return path.empty() ? "/" : path;
}

std::optional<std::string> DosFs::dosCurrentDir() const { return drives_.dosFormOf(currentDir_); }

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

bool DosFs::createNew(std::string_view dosPath) const {
    const int fd = io_.open(hostPath(dosPath).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) return false;
    io_.close(fd);
    return true;
}

std::optional<FileStamp> DosFs::stamp(std::string_view dosPath) const {
    struct stat info;
    if (::stat(hostPath(dosPath).c_str(), &info) != 0) return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size,
                     static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

Replacement DosFs::replace(std::string_view dosPath, OpenMode mode) const {
    std::string target = hostPath(dosPath);
    std::string directory = std::filesystem::path(target).parent_path().string();
    if (directory.empty()) directory.push_back('/');  // not = "/": GCC 12 -O3 -Wrestrict
    removeStaleStaging(io_, directory, target);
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

bool Replacement::commit(const std::function<bool()>& mayReplace) {
    if (!file_.isOpen()) return false;
    const int fd = file_.fd();
    if (!file_.flush() || io_->fsync(fd) != 0) return false;
    if (staging_.empty()) {
        // The nameless file gets a name beside the target, then takes its place.
        const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
        std::string staging = stagingName(target_);
        if (io_->linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, staging.c_str(), AT_SYMLINK_FOLLOW) != 0) return false;
        staging_ = std::move(staging);
    }
    if (!file_.close()) return false;
    if (mayReplace && !mayReplace()) return false;
    if (io_->rename(staging_.c_str(), target_.c_str()) != 0) return false;
    staging_.clear();
    if (const int dirFd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace zolk
