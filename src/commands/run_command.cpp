/*
 * Runs a command by matching its whole name against kCommands, then turns the outcome into an exit
 * status. A CommandFailure prints its error line and returns its own status. Standard output that
 * fails to flush gives kCommandFailed; otherwise the result is kCommandDone. A name with no entry
 * gives kCommandMisused.
 */
#include <cstring>
#include <string_view>

#include "commands/command_failure.h"
#include "commands/command_run.h"
#include "platform/shown_text.h"

namespace zolk {

namespace {

struct CommandEntry {
    std::string_view name;
    void (*run)(CommandRun& run);
};

// Each name includes the subcommand word, so "players list" is compared as one whole string with
// request.name.
constexpr CommandEntry kCommands[] = {
    {"install", install},
    {"config show", configShow},
    {"config set", configSet},
    {"uninstall", uninstall},
    {"reinstall", reinstall},
    {"fourth list", fourthList},
    {"fourth add", fourthAdd},
    {"fourth remove", fourthRemove},
    {"players list", playersList},
    {"players show", playersShow},
    {"players delete", playersDelete},
};

void errorLine(std::ostream& err, const CommandFailure& failure) {
    // A failure that the file layer's talk has told already.
    if (std::string_view(failure.what()).empty()) return;
    err << "error: ";
    // The file and the message pass through asciiSafe before they reach the terminal.
    if (!failure.file().empty()) err << asciiSafe(failure.file()) << ": ";
    err << asciiSafe(failure.what()) << "\n";
}

}  // namespace

int runCommand(CommandRun& run) {
    for (const CommandEntry& entry : kCommands) {
        if (entry.name != run.request.name) continue;
        try {
            entry.run(run);
        } catch (const CommandFailure& failure) {
            errorLine(run.err, failure);
            return failure.status();
        }
        // An answer that never reached its reader is a failure.
        if (!run.out.flush()) {
            run.err << "error: cannot write to standard output: " << std::strerror(errno) << "\n";
            return kCommandFailed;
        }
        return kCommandDone;
    }
    run.err << "error: " << run.request.name << " is not built in this version\n";
    return kCommandMisused;
}

}  // namespace zolk
