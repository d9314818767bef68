#pragma once
// The module's entry in the host game's list of modules, "3RDPARTY.DAT" in
// the host game's directory: a command line and a title line, newest first.
#include "platform/dos.h"

namespace zolk {

// Adds the module's entry at the top of tarqsdir + "3RDPARTY.DAT".
void DatAdd(Dos& dos, const char* tarqsdir, const char* zolksdir);
// Inserts two lines, each ending in "\n", at the top of the host's list.
void SaveThatDat(Dos& dos, const char* tarqsdir, const char* line1, const char* line2);
// Asks for confirmation, then takes the module's entry out of the list.
void TakeOut(Dos& dos);

}  // namespace zolk
