#pragma once
// The program's arguments: where the module's directory is, the DOS drives
// of the board's emulator, and whether to check the board or run one command
// instead of opening the screen. Two flags answer an operator's questions
// about the installed program.
#include <optional>
#include <ostream>
#include <string>

#include "commands/command_request.h"
#include "platform/acting_identity.h"
#include "platform/drive_table.h"

namespace zolk {

// What the arguments ask of a run.
struct Invocation {
    // Set when the program ends before the screen: after the usage text,
    // the version, or the one line that refuses an argument.
    std::optional<int> endStatus;
    // The module's directory (-C, --dir), to work in as if started there;
    // empty for the directory the program was started in.
    std::string directory;
    // The drives (--drive, else the variable ZOLKCFGE_DRIVES); empty when
    // neither gives any, and every drive letter is the root.
    DriveTable drives;
    // --check, or the command check: a look at the board on standard output
    // instead of the screen.
    bool check = false;
    // A command to run instead of the screen (src/commands/).
    std::optional<CommandRequest> command;
    // --user: the account that root works as in a directory that others can
    // change; nothing for that directory's own.
    std::optional<acting::Identity> user;
};

// The status of an argument that is refused.
inline constexpr int kBadArgumentStatus = 2;

// Reads the arguments before anything touches the terminal. drivesVariable
// is the value of ZOLKCFGE_DRIVES, null when it is not set. Answers and
// refusals are written on out and err.
Invocation readArguments(int argc, char** argv, const char* drivesVariable, std::ostream& out, std::ostream& err);

// Makes the invocation's directory the current one; the status to end with,
// after one line on err, when that cannot be done.
std::optional<int> enterDirectory(const Invocation& invocation, std::ostream& err);

// The version of this build, as the build system numbers it ("1.17.0").
const char* buildVersion();

}  // namespace zolk
