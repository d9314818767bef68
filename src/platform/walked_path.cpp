/*
 * Finds the directory that holds a path's last part without letting a swapped link lead elsewhere.
 * The fast way is one openat2 call that refuses every link. When that call is missing, refused, or
 * meets a link, openDirectoryOf falls back to walk. walk opens each part with O_NOFOLLOW from the
 * directory opened before it, and holds only that one directory at a time. Each link it meets is
 * read and judged by linkIsFollowed. The link's target parts are then put ahead of the parts still
 * to walk.
 */
#include "platform/walked_path.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <string_view>
#include <vector>

namespace zolk {

namespace {

// The count is for the whole walk, not for each part: the 41st link followed gives ELOOP.
constexpr int kMostLinks = 40;  // as many as the system follows
constexpr int kDirectoryFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// Splits on '/' and drops empty parts and "." but keeps "..", so "a//./b/" gives a and b. With
// atFront the parts go, in their order, ahead of those still queued.
void addParts(std::deque<std::string>& parts, std::string_view path, bool atFront) {
    std::vector<std::string> found;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start && path.substr(start, end - start) != ".") found.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (atFront)
        parts.insert(parts.begin(), found.begin(), found.end());
    else
        parts.insert(parts.end(), found.begin(), found.end());
}

// Where the kernel can do it, the walk is one call that refuses every link
// on the way; -1 with ELOOP when there is one, which the walk below then
// follows by the rule.
int openWithoutLinks(const std::string& directory) {
#ifdef SYS_openat2
    // Zeroed, so the mode and every other field openat2 checks are 0.
    open_how how{};
    how.flags = kDirectoryFlags;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, AT_FDCWD, directory.c_str(), &how, sizeof how);
    // ENOSYS, EINVAL, E2BIG and EPERM are treated like a missing call and sent on to walk as
    // ELOOP. Any other error, including ELOOP for a link met, is returned as it is.
    if (fd >= 0 || (errno != ENOSYS && errno != EINVAL && errno != E2BIG && errno != EPERM)) return static_cast<int>(fd);
#endif
    errno = ELOOP;
    return -1;
}

// The walk one part at a time, each link on the way read and followed by the
// rule.
int walk(const std::string& directory) {
    std::deque<std::string> parts;
    addParts(parts, directory, false);
    // When this open fails the loop never runs, and -1 is returned with open's errno.
    int at = ::open(directory.starts_with('/') ? "/" : ".", kDirectoryFlags);
    for (int links = 0; at >= 0 && !parts.empty();) {
        const std::string part = std::move(parts.front());
        parts.pop_front();
        // With O_PATH, O_NOFOLLOW opens a link itself instead of failing, so fstat can tell it is
        // a link.
        const int next = ::openat(at, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat info;
        // errno is saved first because the closes may change it.
        if (next < 0 || ::fstat(next, &info) != 0) {
            const int error = errno;
            if (next >= 0) ::close(next);
            ::close(at);
            errno = error;
            return -1;
        }
        if (S_ISDIR(info.st_mode)) {
            ::close(at);
            at = next;
            continue;
        }
        // A file, device or pipe in the middle of the path is ENOTDIR.
        int error = ENOTDIR;
        if (S_ISLNK(info.st_mode) && ++links <= kMostLinks) {
            // st_size can be 0 for some links, hence 255. The spare byte shows a target that grew
            // since fstat: a read that fills the buffer is refused as ELOOP.
            std::vector<char> text(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
            // An empty name with an O_PATH descriptor reads the link that the descriptor itself
            // names.
            const ssize_t length = ::readlinkat(next, "", text.data(), text.size());
            struct stat pointed;
            const std::string_view target(text.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
            // The target is looked up from the link's own directory without following it, only for
            // its owner. A missing target passes a null pointer, which the rule follows.
            const bool there = length > 0 && ::fstatat(at, std::string(target).c_str(), &pointed, AT_SYMLINK_NOFOLLOW) == 0;
            error = length <= 0 || static_cast<std::size_t>(length) >= text.size() ? ELOOP
                    : linkIsFollowed(info, there ? &pointed : nullptr)              ? 0
                                                                                    : kUnsafeLink;
            if (!error) {
                // For "a/b/c" with b pointing to "x/y", the walk goes on with x, y and c from a.
                addParts(parts, target, true);
                // If this open fails, at is -1, the loop stops and -1 is returned with open's
                // errno.
                if (target.starts_with('/')) {
                    ::close(at);
                    at = ::open("/", kDirectoryFlags);
                }
            }
        } else if (S_ISLNK(info.st_mode)) {
            error = ELOOP;
        }
        ::close(next);
        if (error) {
            ::close(at);
            errno = error;
            return -1;
        }
    }
    return at;
}

}  // namespace

bool linkIsFollowed(const struct stat& link, const struct stat* pointed) {
    return link.st_uid == 0 || link.st_uid == ::geteuid() || !pointed || pointed->st_uid == link.st_uid;
}

// "/a/b/" gives "/a" and "b"; "name" gives "." and "name"; "/x" gives "/" and "x"; "/" and "" give
// "/" or "." with last part ".".
int openDirectoryOf(const char* path, std::string& lastPart) {
    std::string_view whole(path);
    while (whole.size() > 1 && whole.ends_with('/')) whole.remove_suffix(1);
    const std::size_t slash = whole.rfind('/');
    const std::string directory =
        slash == std::string_view::npos ? "." : slash == 0 ? "/" : std::string(whole.substr(0, slash));
    // Assigned, never built from "." in place: GCC 12 at -O2 takes that for
    // an overlapping copy (-Wrestrict).
    const std::string_view last = slash == std::string_view::npos ? whole : whole.substr(slash + 1);
    lastPart.assign(last.empty() ? std::string_view(".") : last);
    const int fd = openWithoutLinks(directory);
    // A link anywhere on the way, or no usable openat2, sends the path through the slower walk.
    // Any other error comes back at once.
    return fd >= 0 || errno != ELOOP ? fd : walk(directory);
}

}  // namespace zolk
