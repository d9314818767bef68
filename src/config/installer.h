#pragma once
#include <string>

#include "config/mytemps.h"
#include "platform/dos.h"

namespace zolk {

// The installer, run from the main menu and at the first start: asks for the
// host game's directory and writes a new configuration file. Cancelling it
// ends the program.
void DoInstall(Dos& dos);
// The dialogue that builds and writes the new record, then offers to add the
// module to the host game's list of modules.
void GetVals(Dos& dos);

// Where the installer puts the module: the current directory as its DOS
// programs reach it, with its final backslash. A directory that they cannot
// reach, or whose command line would not fit the host's list, is refused
// before anything is written: stored, it would be cut or point nowhere.
enum class ModuleDirProblem { none, onNoDrive, tooLong };
struct ModuleDir {
    std::string directory;  // the DOS directory; the Linux one when it is on no drive
    ModuleDirProblem problem = ModuleDirProblem::none;
};
ModuleDir installedModuleDir(const DosFs& fs);
// The new configuration that the installer writes.
mytemps installedRecord(const std::string& hostDir, const std::string& moduleDir);

}  // namespace zolk
