/*
 * Tells whether a file or path lies on a network file system by the type number that fstatfs or
 * statfs reports, compared against five known numbers. For a path on FUSE it also names the
 * mount's own type, read from /proc/self/mountinfo by taking the mount point that holds the path.
 */
#include "platform/network_fs.h"

#include <sys/statfs.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zolk {

namespace {

constexpr long kFuseMagic = 0x65735546;
constexpr long kNfsMagic = 0x6969;
constexpr long kCifsMagic = 0xFF534D42;
constexpr long kSmb2Magic = 0xFE534D42;
constexpr long kSmbMagic = 0x517B;

// A mount point's path in /proc/self/mountinfo has its blanks and
// backslashes written as octal escapes.
std::string unescaped(const std::string& field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            text += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

// The type of the mount that holds the path, as the mount table names it
// ("fuse.sshfs"): the longest mount point that the path lies below.
std::string mountTypeOf(const std::string& path) {
    std::ifstream table("/proc/self/mountinfo");
    std::string line, type;
    std::size_t longest = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string field, point;
        // The fifth field is the mount point. The fields after it, up to the "-" separator, are
        // skipped, and the field after the separator is the type.
        for (int i = 0; i < 5 && fields >> field; ++i)
            if (i == 4) point = unescaped(field);
        while (fields >> field && field != "-") {}
        std::string fsType;
        fields >> fsType;
        // The root mount needs its own case, since "/" followed by a '/' never matches. A point of
        // /mnt/share holds /mnt/share/a but not /mnt/sharex.
        const bool below = path == point || point == "/" ||
                           (path.starts_with(point) && path.size() > point.size() && path[point.size()] == '/');
        // Because of >=, a later line with the same point wins, so the mount stacked on top is the
        // one named.
        if (below && point.size() >= longest) {
            longest = point.size();
            type = fsType;
        }
    }
    return type;
}

bool isNetwork(long type) {
    return type == kFuseMagic || type == kNfsMagic || type == kCifsMagic || type == kSmb2Magic || type == kSmbMagic;
}

}  // namespace

bool onNetworkFileSystem(int fd) {
    struct statfs info;
    return ::fstatfs(fd, &info) == 0 && isNetwork(static_cast<long>(info.f_type));
}

std::optional<std::string> networkFileSystemOf(const std::string& path) {
    struct statfs info;
    if (::statfs(path.c_str(), &info) != 0) return std::nullopt;
    switch (static_cast<long>(info.f_type)) {
    case kFuseMagic: {
        // The path is resolved first, so a path through a link or ".." is compared with the
        // table's canonical points. If resolving fails, the answer is plain FUSE.
        char* real = ::realpath(path.c_str(), nullptr);
        const std::string type = real ? mountTypeOf(real) : std::string();
        std::free(real);
        return type.empty() ? "FUSE" : "FUSE (" + type + ")";
    }
    case kNfsMagic: return "NFS";
    case kCifsMagic:
    case kSmb2Magic:
    case kSmbMagic: return "CIFS/SMB";
    default: return std::nullopt;
    }
}

}  // namespace zolk
