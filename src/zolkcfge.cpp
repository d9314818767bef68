// The program entry: the terminal stands in for the PC console while the
// utility runs; --check answers on standard output instead.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "check/board_check.h"
#include "command_line.h"
#include "commands/command_run.h"
#include "menu.h"
#include "platform/acting_identity.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/dosfs.h"
#include "platform/held_files.h"
#include "platform/program_end.h"
#include "platform/shown_text.h"
#include "platform/terminal_backend.h"
#include "platform/terminal_signals.h"
#include "platform/write_signals.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZOLK_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ZOLK_ADDRESS_SANITIZER)
// ncurses files its colour pairs in a tsearch tree and leaves a few nodes of
// it behind when the screen is deleted; that is none of this program's doing.
extern "C" const char* __lsan_default_suppressions() { return "leak:tsearch\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace {

// However the run ends, the locks and side copies that it still holds go
// with it (a side copy left on purpose is no longer held). A stop by a
// signal removes them in its handler.
struct HeldFilesRemoved {
    ~HeldFilesRemoved() { zolk::held::removeAll(); }
};

int runAtTheTerminal(const zolk::Invocation& invocation) {
    zolk::TerminalBackend terminal;
    zolk::Console con(terminal);
    zolk::DosFs fs({}, zolk::SysIo::real(), invocation.drives);
    zolk::RealClock clock;
    zolk::Dos dos{con, fs, clock};
    int status = 0;
    try {
        zolk::runZolkcfge(dos);
    } catch (const zolk::ProgramEnd& end) {
        status = end.status;
    } catch (const std::exception& error) {
        terminal.finish(con.screen());
        std::fprintf(stderr, "\r\nzolkcfge: %s\n", zolk::asciiSafe(error.what()).c_str());
        return 1;
    }
    terminal.finish(con.screen());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    zolk::letWritesFail();
    const zolk::Invocation invocation =
        zolk::readArguments(argc, argv, std::getenv("ZOLKCFGE_DRIVES"), std::cout, std::cerr);
    if (invocation.endStatus) return *invocation.endStatus;
    if (const auto status = zolk::enterDirectory(invocation, std::cerr)) return *status;
    // Run by root, the board is worked on as its own account.
    zolk::acting::actAsBoard(invocation.user);
    try {
        if (invocation.check)
            return zolk::runBoardCheck(zolk::DosFs({}, zolk::SysIo::real(), invocation.drives), std::cout, std::cerr);
        if (invocation.command) {
            // A command holds locks and side copies as the screens do: a stop
            // removes them, and so does the end of the run.
            zolk::terminal_signals::install();
            const HeldFilesRemoved atTheEnd;
            zolk::DosFs fs({}, zolk::SysIo::real(), invocation.drives);
            zolk::RealClock clock;
            const bool atATerminal = isatty(STDIN_FILENO) && isatty(STDERR_FILENO);
            zolk::CommandRun run{*invocation.command, fs, clock, std::cout, std::cerr,
                                 atATerminal ? &std::cin : nullptr};
            return zolk::runCommand(run);
        }
        if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
            std::fprintf(stderr,
                         "zolkcfge: %s is not a terminal. Run zolkcfge at a terminal of at least 80 columns by 25 "
                         "rows, from the module's directory.\n",
                         isatty(STDIN_FILENO) ? "standard output" : "standard input");
            return 1;
        }
        // Before curses takes the terminal, so that curses leaves these
        // signals to the program's own handlers.
        zolk::terminal_signals::install();
        const HeldFilesRemoved atTheEnd;
        return runAtTheTerminal(invocation);
    } catch (const std::exception& error) {
        // The reason may quote the environment (a terminal type).
        std::fprintf(stderr, "zolkcfge: %s\n", zolk::asciiSafe(error.what()).c_str());
        return 1;
    }
}
