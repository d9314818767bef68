#pragma once
// The program's arguments. The utility itself takes none: it works on the
// files of the directory it is started in. Two flags answer an operator's
// questions about the installed program without opening the screen.
#include <optional>
#include <ostream>

namespace zolk {

// Handles the arguments before anything touches the terminal. Nothing when
// there are no arguments (the utility runs); otherwise the exit status, after
// the usage text, the version or an error line has been written.
std::optional<int> handleArguments(int argc, char** argv, std::ostream& out, std::ostream& err);

// The version of this build, as the build system numbers it ("1.17.0").
const char* buildVersion();

}  // namespace zolk
