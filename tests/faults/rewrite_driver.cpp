// Runs one change of the fault table without an operator, for the kill
// loop: rewrite_driver OPERATION MODULE_DIR HOST_DIR.
// Every system call on the files is written to the standard output as it is
// about to be made, one line each: its number from 1, its kind and its file.
// ZOLK_KILL_AT_CALL=N kills the program with SIGKILL just before call N;
// ZOLK_ASKED=afterStop answers as after a stopped change whose copy of the
// old content the change offers back, ZOLK_ASKED=twins as where the file
// has a twin; ZOLK_SCREENS_TO=FILE writes what the
// operator saw into that file. The exit status is 0 when the change ran to its end (made or
// reported as failed), 3 when the program was used wrongly.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "faults/fault_world.h"
#include "support/faulty_io.h"

int main(int argc, char** argv) {
    using namespace zolk;
    if (argc != 4) return 3;
    const faults::Operation* op = faults::operationNamed(argv[1]);
    if (!op) return 3;
    const faults::World world{argv[2], argv[3]};

    const char* killAt = std::getenv("ZOLK_KILL_AT_CALL");
    const long kill = killAt ? std::atol(killAt) : 0;

    test::FaultyIo io;
    io.beforeCall = [&](const test::FaultyIo::Made& made) {
        const long number = static_cast<long>(io.calls().size()) + 1;
        if (number == kill) ::raise(SIGKILL);
        std::printf("%ld %s %s\n", number, test::FaultyIo::nameOf(made.call), made.path.c_str());
    };
    faults::NoWaitClock clock;
    const faults::Outcome outcome =
        faults::runOperation(*op, world, io, clock, faults::askedNamed(std::getenv("ZOLK_ASKED")));
    std::fflush(stdout);
    if (const char* screens = std::getenv("ZOLK_SCREENS_TO")) faults::spill(screens, outcome.screens);
    return outcome.ranOutOfKeys || outcome.endStatus.value_or(0) != 0 ? 3 : 0;
}
