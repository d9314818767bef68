#pragma once
// The steps that the changes of files share (see files/file_changes.h).
#include <string>
#include <string_view>

#include "files/file_changes.h"
#include "files/operator_talk.h"
#include "platform/dosfs.h"

namespace zolk {

// Offers back the old content that a change stopped in the middle of its
// write left beside the file the name leads to, and carries the answer out
// under the file's lock. A copy that is not offered back stands in the way of
// every change of the file: the refusal.
Failure offerLeftover(FileWork& work, std::string_view name);

// Copies one open file whole over another, from their starts, cutting the
// other to length and syncing it; false with errno when a step failed.
bool copyOver(SysIo& io, int from, int to);
// Cuts an open file at its offset, where the new content ends, and syncs it;
// false with errno when a step failed.
bool cutAndSync(SysIo& io, int fd);
// Makes a directory's entries durable.
void syncDirectoryOf(const std::string& path);

}  // namespace zolk
