#pragma once
// What every command works with: its request, the board's files, and where
// its answers and its errors go.
#include <istream>
#include <ostream>

#include "commands/command_request.h"
#include "platform/clock.h"
#include "platform/dosfs.h"

namespace zolk {

struct CommandRun {
    const CommandRequest& request;
    DosFs& fs;
    Clock& clock;  // of the lock waits
    std::ostream& out;
    std::ostream& err;
    // Where a change that asks first reads its answer; null where nobody
    // can answer (no terminal), and such a change needs --yes.
    std::istream* answers = nullptr;
};

// The commands, each as its screen does it (src/commands/*_commands.cpp).
void configShow(CommandRun& run);
void fourthList(CommandRun& run);
void playersList(CommandRun& run);
void playersShow(CommandRun& run);
void install(CommandRun& run);
void configSet(CommandRun& run);
void uninstall(CommandRun& run);
void reinstall(CommandRun& run);
void fourthAdd(CommandRun& run);
void fourthRemove(CommandRun& run);
void playersDelete(CommandRun& run);

// Runs the request's command; the status to end with. Errors are told on
// run.err as "error: ..." lines.
int runCommand(CommandRun& run);

}  // namespace zolk
