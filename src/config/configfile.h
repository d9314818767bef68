#pragma once
// The configuration file (kConfigFile): one mytemps record and nothing else.
#include <string_view>

#include "config/mytemps.h"
#include "files/board_files.h"
#include "files/file_changes.h"
#include "platform/dos.h"

namespace zolk {

// The record in the configuration file of a directory that ends in a
// backslash (kCurrentDirectory, where every screen reads it). A missing or
// short file ends the program with status 0 after its message and the pause.
mytemps gettemps(Dos& dos, std::string_view directory);
// Writes the record as the whole of the configuration file in the current
// directory; on failure the message and the pause, and the old file stays
// as it was.
void savetemps(Dos& dos, mytemps rec);
// Writes the record as the whole content of a file (files/file_changes.h
// says how); the failure, if any.
Failure saveConfigFile(Dos& dos, const char* name, const mytemps& rec);
Failure saveConfigFile(FileWork& work, const char* name, const mytemps& rec);
// The same for a file made where nobody watches (a demo board); true when
// written.
bool writeConfigFile(const DosFs& fs, const char* name, const mytemps& rec);

// Neutral values.
void initmyt(mytemps* rec);
// The defaults of a newly created configuration.
void mytset(mytemps* rec);

}  // namespace zolk
