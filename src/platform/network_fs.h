#pragma once
// Network file systems, where a file's locks, links and attributes hold
// less than on a local disk.
#include <optional>
#include <string>

namespace zolk {

// The kind of network file system a Linux path lies on ("NFS", "CIFS/SMB",
// "FUSE (fuse.sshfs)"); nothing for a local one.
std::optional<std::string> networkFileSystemOf(const std::string& path);
// The open file lies on one.
bool onNetworkFileSystem(int fd);

}  // namespace zolk
