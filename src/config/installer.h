#pragma once
#include "platform/dos.h"

namespace zolk {

// The installer, run from the main menu and at the first start: asks for the
// host game's directory and writes a new configuration file. Cancelling it
// ends the program.
void DoInstall(Dos& dos);
// The dialogue that builds and writes the new record, then offers to add the
// module to the host game's list of modules.
void GetVals(Dos& dos);

}  // namespace zolk
