#pragma once
// Lock files and side copies, the only coordination with the game programs
// that use the same files on other nodes of the board.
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
// Makes the side copy, which takes the lock at once, without waiting.
bool get_access_hard_copy(Dos& dos, const char* from_file);

}  // namespace zolk
