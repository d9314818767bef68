#pragma once
// What a command of the command line asks for: which command, its words and
// its switches. The command line fills it; the commands read it.
#include <optional>
#include <string>
#include <vector>

namespace zolk {

// The answer that a command gives when a file holds old content left by a
// change that was stopped while it wrote: a run at a terminal asks, a command
// answers from --old-content or refuses the change.
enum class OldContentChoice { putBack, keepFile };

struct CommandRequest {
    // The command's name, its words joined by one space: "players show".
    std::string name;
    // The command's own arguments, in order (a name, KEY=VALUE items, ...).
    std::vector<std::string> words;
    bool json = false;    // --json: output for programs
    bool yes = false;     // --yes: a change that asks at a terminal goes ahead without a terminal
    bool force = false;   // --force: install over a configuration that exists
    bool noAdd = false;   // --no-add: install without the host list's entry
    std::string hostDir;  // --host-dir of install
    std::optional<OldContentChoice> oldContent;
};

}  // namespace zolk
