#pragma once
// Lock files and side copies, the only coordination with the game programs
// that use the same files on other nodes of the board.
#include <optional>

#include "platform/dos.h"

namespace zolk {

// Waits at most three seconds for another holder's lock to go, then takes
// the lock (an empty file under the side name), whether or not it went.
void get_access_hard(Dos& dos, const char* file_name);
// Deletes the file under the side name: releases the lock or removes the
// side copy. A missing file is no error.
void unlock_file(Dos& dos, const char* file_name);
// Copies from_file byte for byte to the file named from_file with its last
// characters replaced by myrest. A missing from_file is created empty, and
// so is the copy. False when the copy is not whole: the copy or a missing
// source could not be created, or a read, write or close failed.
bool mycopy(Dos& dos, const char* from_file, const char* myrest);

// A side copy as it was made: whether it holds the whole file, and how the
// file and the copy stood at that moment.
struct SideCopy {
    bool whole = false;
    std::optional<FileStamp> file, copy;
};
// Takes the lock as get_access_hard does (a lock that another holder keeps
// past the waits is taken over), then makes the side copy in the lock file.
// Not waiting would let a rewrite run while another program that holds the
// lock changes the file, and the change would be lost.
SideCopy takeSideCopy(Dos& dos, const char* from_file);
// The same, true when the copy is whole.
bool get_access_hard_copy(Dos& dos, const char* from_file);
// Neither the file nor its side copy has changed since the copy was made. A
// holder that took the lock over after its waits may have emptied the copy
// or changed the file meanwhile; a rewrite that finds so must not put its
// content in place.
bool untouchedSince(const Dos& dos, const char* from_file, const SideCopy& made);

}  // namespace zolk
