#pragma once
// The files this run makes under names of its own, its locks and side
// copies: each is made only where nothing stands under its name, is noted
// for a stop while it lives, and is removed only while the name is still the
// file that was made, as this run left it (a holder that took it over, by
// making it anew or by writing it, owns it now).
#include <sys/types.h>

#include <string>

#include "platform/sysio.h"

namespace zolk::own {

// Makes a new empty plain file, open for reading and writing, and notes it:
// its descriptor, or -1 with errno (EEXIST when something stands there).
int create(SysIo& io, const std::string& path, mode_t mode);
// Notes the file as this run left it after writing it.
void restamp(const std::string& path, int fd);
// Notes the time a share gave the file once this run's bytes reached it
// (at a sync or a close): the same file of the same length, as this run
// left it, whose time the server set only then.
void settled(const std::string& path);
// The name is one this run made, and still that file as this run left it.
bool isOurs(const std::string& path);
// Removes the file while it is ours, and forgets it either way.
void remove(SysIo& io, const std::string& path);
// Forgets the file and leaves it where it is.
void leave(const std::string& path);
// The descriptor that holds the file open, for a stop to close before it
// removes the file (-1: none any more).
void holdOpen(const std::string& path, int fd);
// While kept, a stop leaves the file in place.
void keepOnStop(const std::string& path, bool kept);

}  // namespace zolk::own
