#pragma once
// The files that this run has made and holds (its locks and side copies),
// which must not outlive it however it ends: a signal handler removes them
// before the program dies. They are kept in fixed memory, so that the
// removal needs nothing but lstat and unlink, which a signal handler may
// call. A file is removed only while its name is still the file as this run
// left it (same device, inode, size and modification time): a lock that
// another holder has taken over since, by making it anew (even where the
// system gave the new file the old one's inode number) or by writing it, is
// theirs.
#include <sys/stat.h>

namespace zolk::held {

constexpr int kMostHeld = 16;
constexpr int kLongestPath = 4095;

// Notes a file that this run made, as it stands (its lstat or fstat); the
// slot to forget it by, or -1 when the list is full or the path too long
// (the file is then simply not removed by a stop).
int note(const char* linuxPath, const struct stat& made);
// The noted file as this run left it after writing it. A slot of -1 is
// ignored.
void restamp(int slot, const struct stat& written);
// Forgets a noted file: it has been removed, or is left on purpose. A slot
// of -1 is ignored.
void forget(int slot);
// While kept, a stop leaves the file in place: it holds the only whole copy
// of a file's old content.
void keep(int slot, bool kept);
// Notes the descriptor that holds a noted file open (-1: none any more). A
// stop closes it before the removal: a share may refuse to remove an open
// file.
void holdOpen(int slot, int fd);
// Removes every noted file that is not kept and is still the file noted,
// and forgets them all. Safe to call from a signal handler.
void removeAll();

}  // namespace zolk::held
