#pragma once
// Commands run as the program runs them, against a test machine's board: the
// arguments are read as main reads them, and the command works on the
// machine's files.
#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands/command_run.h"
#include "support/machine.h"

namespace zolk::test {

struct CommandOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs "zolkcfge ARGS..." on the machine's board (its module directory is
// the current one); a wrong usage ends with status 2 before the command runs.
inline CommandOutcome runCommandLine(Machine& m, std::vector<std::string> args, std::istream* answers = nullptr) {
    args.insert(args.begin(), "zolkcfge");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::ostringstream out, err;
    const Invocation invocation = readArguments(static_cast<int>(args.size()), argv.data(), nullptr, out, err);
    CommandOutcome outcome;
    if (invocation.endStatus) {
        outcome.status = *invocation.endStatus;
    } else if (!invocation.command) {
        ADD_FAILURE() << "no command was read";
    } else {
        CommandRun run{*invocation.command, m.fs, m.clock, out, err, answers};
        outcome.status = runCommand(run);
    }
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

}  // namespace zolk::test
