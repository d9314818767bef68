#pragma once
// "ZOLKVALS.CFG", the configuration file: one mytemps record and nothing else.
#include "config/mytemps.h"
#include "files/file_changes.h"
#include "platform/dos.h"

namespace zolk {

// Reads the record from zolksdir + "zolkvals.cfg". A missing or short file
// ends the program with status 0 after its message and the pause.
void gettemps(Dos& dos, mytemps* rec);
// Writes the record as the whole of "zolkvals.cfg"; on failure the message
// and the pause, and the old file stays as it was.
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
