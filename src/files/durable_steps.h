#pragma once
// The steps of a change that leave content on the disk for good: each ends
// with a sync.
#include <string>

#include "platform/dosfs.h"

namespace zolk {

// Copies one open file whole over another, from their starts, cutting the
// other to length and syncing it; false with errno when a step failed.
bool copyOver(SysIo& io, int from, int to);
// Cuts an open file at its offset, where the new content ends, and syncs it;
// false with errno when a step failed.
bool cutAndSync(SysIo& io, int fd);
// Makes a directory's entries durable.
void syncDirectoryOf(const std::string& path);

}  // namespace zolk
