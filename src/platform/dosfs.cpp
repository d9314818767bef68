#include "platform/dosfs.h"
#include "platform/dos_names.h"
#include "platform/text_fields.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace zolk {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

std::string joined(const std::string& directory, std::string_view name) {
    std::string path = directory == "/" ? "" : directory;
    path += '/';
    path += name;
    return path;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The names that equal the given one ignoring ASCII case, in byte order.
std::vector<std::string> matchesAmong(const std::vector<std::string>& names, std::string_view name) {
    std::vector<std::string> found;
    for (const std::string& entry : names)
        if (equalIgnoringCase(entry, name)) found.push_back(entry);
    std::sort(found.begin(), found.end());
    return found;
}

constexpr int kMostLinks = 40;  // as many as the system follows

// Opens with O_NOATIME, which the system allows only the file's owner and
// root, and without it for anyone else.
template <typename Open>
int openLeavingAccessTime(Open&& open, int flags) {
    const int fd = open(flags | O_NOATIME);
    return fd < 0 && errno == EPERM ? open(flags) : fd;
}

}  // namespace

FileStamp stampOf(const struct stat& info) {
    return FileStamp{info.st_dev, info.st_ino, info.st_size,
                     static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

std::string reasonText(int error) {
    switch (error) {
    case kNotAPlainFile: return "It is not a plain file";
    case kUnsafeLink: return "It is a link that this program does not follow";
    // strerror's "File too large" does not say whose limit it met.
    case EFBIG: return "File too large for the file-size limit (ulimit -f) or the file system";
    default: return std::strerror(error);
    }
}

std::vector<std::string> directoryEntries(const std::string& directory) {
    std::vector<std::string> names;
    const int fd = openLeavingAccessTime(
        [&](int flags) { return ::open(directory.c_str(), flags); }, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return names;
    // Read from the descriptor as it is: a look at a directory costs its
    // open, its reads and its close, and no look at the descriptor besides.
    alignas(dirent64) char entries[32 * 1024];
    for (ssize_t got; (got = ::getdents64(fd, entries, sizeof entries)) > 0;)
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            names.emplace_back(entry->d_name);
            at += entry->d_reclen;
        }
    ::close(fd);
    return names;
}

namespace {

constexpr int kPlainFileFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

// What an open of a plain file gives, once it is known to be one.
int plainFileOrNone(SysIo& io, int fd) {
    if (fd < 0) {
        // A directory opened for writing, a pipe that nobody reads.
        if (errno == EISDIR || errno == ENXIO) errno = kNotAPlainFile;
        return -1;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        io.close(fd);
        errno = kNotAPlainFile;
        return -1;
    }
    // Reading and writing wait as usual from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

int openPlainFile(SysIo& io, const std::string& path, int flags, mode_t mode) {
    return plainFileOrNone(io, io.open(path.c_str(), flags | kPlainFileFlags, mode));
}

int openPlainFileAt(SysIo& io, int dir, const std::string& name, int flags, mode_t mode) {
    return plainFileOrNone(io, io.openAt(dir, name.c_str(), flags | kPlainFileFlags, mode));
}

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
    // A Linux path names itself, as the operator or a caller wrote it.
    if (dosPath.starts_with('/')) return std::string(dosPath);
    std::string_view rest = dosPath;
    std::optional<std::string> start = startOf(rest);
    // Neither a drive nor a root before it: a path from the current directory.
    const bool fromCurrentDir = start && rest.size() == dosPath.size() && !dosPath.starts_with('\\');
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
    // ".." and "." are taken here, by name, never by the kernel, which would
    // take ".." of a link to a directory elsewhere as that directory's parent.
    // ".." climbs no higher than the root of the drive, as on DOS: from the
    // root of a drive not at all, from the current directory as far as its
    // drive's root (and nowhere when it lies on no drive of the table).
    std::vector<std::size_t> lengthBefore;  // of the path, before each entry added
    std::optional<std::size_t> climbable;   // above the current directory, looked up when needed
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == ".") continue;
        if (entries[i] == "..") {
            if (!lengthBefore.empty()) {
                path.resize(lengthBefore.back());
                lengthBefore.pop_back();
            } else if (fromCurrentDir && !path.empty()) {
                if (!climbable) climbable = levelsBelowItsDrive(currentDir_);
                if (*climbable > 0) {
                    path.resize(path.rfind('/'));
                    --*climbable;
                }
            }
            continue;
        }
        lengthBefore.push_back(path.size());
        const std::string directory = path.empty() ? "/" : path;
        const std::string found =
            i + 1 < entries.size() ? directoryOnTheWay(directory, entries[i]) : entryName(directory, entries[i]);
        path += '/';
        path += found;
    }
    if (!rest.empty() && isSeparator(rest.back())) path += "/";
    return path.empty() ? "/" : path;
}

std::size_t DosFs::levelsBelowItsDrive(const std::string& linuxDir) const {
    const std::optional<DriveTable::Place> place = drives_.placeOf(linuxDir);
    if (!place || place->inside.empty()) return 0;
    return static_cast<std::size_t>(std::count(place->inside.begin(), place->inside.end(), '/')) + 1;
}

bool DosFs::onADrive(std::string_view dosPath) const {
    return dosPath.starts_with('/') || startOf(dosPath).has_value();
}

std::string DosFs::entryName(const std::string& directory, std::string_view name, bool aDirectoryOnTheWay) const {
    if (name == "." || name == "..") return std::string(name);
    std::string upper = dosCapitals(name);
    struct stat info;
    if (::lstat(joined(directory, upper).c_str(), &info) == 0) return upper;
    const std::vector<std::string> found = matchesIn(directory, name, aDirectoryOnTheWay || holdListings_);
    return found.empty() ? upper : found.front();
}

std::string DosFs::directoryOnTheWay(const std::string& directory, std::string_view name) const {
    if (waysHeld_ == 0) return entryName(directory, name, true);
    auto key = std::make_pair(directory, std::string(name));
    if (const auto found = way_.find(key); found != way_.end()) return found->second;
    std::string entry = entryName(directory, name, true);
    way_.emplace(std::move(key), entry);
    return entry;
}

const DosFs::Listing& DosFs::rememberedEntriesOf(const std::string& directory) const {
    struct stat info;
    if (::stat(directory.c_str(), &info) != 0) {
        static const Listing none;
        return none;
    }
    Listing& listing = listings_[directory];
    if (!(listing.stamp == stampOf(info))) {
        listing = Listing{stampOf(info), {}};
        for (std::string& name : directoryEntries(directory)) {
            std::string capitals = dosCapitals(name);
            listing.byCapitals.emplace_back(std::move(capitals), std::move(name));
        }
        std::sort(listing.byCapitals.begin(), listing.byCapitals.end());
    }
    return listing;
}

std::vector<std::string> DosFs::matchesIn(const std::string& directory, std::string_view name, bool remembered) const {
    if (!remembered) return matchesAmong(directoryEntries(directory), name);
    const auto& byCapitals = rememberedEntriesOf(directory).byCapitals;
    const std::string capitals = dosCapitals(name);
    auto at = std::lower_bound(byCapitals.begin(), byCapitals.end(), capitals,
                               [](const auto& entry, const std::string& key) { return entry.first < key; });
    std::vector<std::string> found;
    for (; at != byCapitals.end() && at->first == capitals; ++at) found.push_back(at->second);
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> DosFs::spellingsOf(std::string_view dosPath) const {
    const std::string path = hostPath(dosPath);
    return matchesIn(directoryOf(path), std::filesystem::path(path).filename().string(), holdListings_);
}

Resolved DosFs::resolve(std::string_view dosPath) const {
    Resolved r;
    r.name = r.target = hostPath(dosPath);
    for (int links = 0;; ++links) {
        struct stat info;
        if (::lstat(r.target.c_str(), &info) != 0) return r;  // nothing there
        if (!S_ISLNK(info.st_mode)) {
            r.exists = true;
            return r;
        }
        if (links == kMostLinks) {
            r.error = ELOOP;
            return r;
        }
        std::vector<char> text(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = ::readlink(r.target.c_str(), text.data(), text.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= text.size()) {
            r.error = length < 0 ? errno : ELOOP;
            return r;
        }
        std::string next(text.data(), static_cast<std::size_t>(length));
        if (next.front() != '/') next = joined(directoryOf(r.target), next);
        // A link leads on only when whoever made it could have written what
        // it points to: root, this user, or the owner of that.
        struct stat pointed;
        if (!linkIsFollowed(info, ::lstat(next.c_str(), &pointed) == 0 ? &pointed : nullptr)) {
            r.error = kUnsafeLink;
            r.refused = r.target;
            return r;
        }
        r.target = std::move(next);
    }
}

std::optional<std::string> DosFs::dosCurrentDir() const {
    const std::optional<std::string> dosForm = drives_.dosFormOf(currentDir_);
    if (!dosForm) return std::nullopt;
    return dosCapitals(*dosForm);
}

namespace {

// Opens the plain file a name resolved to, to read it; with leaveAccessTime,
// leaving its access time as it was where the system lets it.
DosFile openResolved(SysIo& io, const Resolved& r, ReadMode mode, int* error, bool leaveAccessTime) {
    int why = r.error ? r.error : r.exists ? 0 : ENOENT;
    int fd = -1;
    if (!why) {
        const auto open = [&](int flags) { return openPlainFile(io, r.target, flags); };
        fd = leaveAccessTime ? openLeavingAccessTime(open, O_RDONLY) : open(O_RDONLY);
        if (fd < 0) why = errno;
    }
    if (error) *error = why;
    return fd < 0 ? DosFile() : DosFile(io, fd, mode.mode());
}

}  // namespace

DosFile DosFs::open(std::string_view dosPath, ReadMode mode, int* error) const {
    return openResolved(io_, resolve(dosPath), mode, error, false);
}

DosFile DosFs::openToLook(std::string_view dosPath, ReadMode mode, int* error) const {
    return openResolved(io_, resolve(dosPath), mode, error, true);
}

bool DosFs::isNormalFile(std::string_view dosPath) const {
    const Resolved r = resolve(dosPath);
    struct stat info;
    return r.exists && !r.error && ::stat(r.target.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<FileStamp> DosFs::stamp(std::string_view dosPath) const {
    const Resolved r = resolve(dosPath);
    struct stat info;
    if (!r.exists || r.error || ::lstat(r.target.c_str(), &info) != 0) return std::nullopt;
    return stampOf(info);
}

}  // namespace zolk
