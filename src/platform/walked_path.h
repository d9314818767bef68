#pragma once
// A Linux path walked once, one part at a time, from held directories: a
// name is looked up in the directory found for it, never again by a path
// whose parts someone may have swapped meanwhile. Every symbolic link on the
// way is followed only as the rule of links allows (see platform/dosfs.h).
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace zolk {

// Reasons beyond the system's errno values, for the names the program
// refuses to use.
enum : int {
    kNotAPlainFile = 0x10000,  // a pipe, a device or a directory
    kUnsafeLink,               // a link that the rule of links does not follow
};

// The rule of links: a link leads on only when whoever made it could have
// written what it points to (pointed, when it is there): root, this user, or
// the owner of that. A link that leads nowhere misleads nobody.
bool linkIsFollowed(const struct stat& link, const struct stat* pointed);

// Opens the directory that holds the last part of a path, walked from the
// root (or from the current directory, for a relative path), and gives that
// last part: a descriptor to look the name up in (O_PATH), or -1 with errno
// (kUnsafeLink for a link on the way that the rule does not follow).
int openDirectoryOf(const char* path, std::string& lastPart);

}  // namespace zolk
