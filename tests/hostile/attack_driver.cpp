// Runs one change of the fault table as the operator of a board under attack
// would: attack_driver OPERATION MODULE_DIR HOST_DIR.
// ZOLK_KEYS are the keys typed. ZOLK_PAUSE_DIR=DIR with ZOLK_PAUSE_AT=question
// (the wait for the answer to "Put the old content back?") or lock (the first
// wait for another holder's lock) stops the program there: it makes
// DIR/waiting and goes on once DIR/go is there, so that the test can change
// the board while the program waits. ZOLK_SCREENS_TO=FILE writes what the
// operator saw into that file. The exit status is 0 when the change ran to
// its end (made, refused or reported as failed), 3 when the keys ran out or
// the program was used wrongly.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "faults/fault_world.h"
#include "platform/acting_identity.h"

namespace {

using namespace zolk;

// Waits at the chosen point, once, for the test's go.
class Pause {
public:
    Pause(const char* dir, const char* at) : dir_(dir ? dir : ""), at_(at ? at : "") {}
    void at(std::string_view point) {
        if (done_ || dir_.empty() || point != at_) return;
        done_ = true;
        faults::spill(std::filesystem::path(dir_) / "waiting", "");
        for (int tries = 0; tries < 6000 && !std::filesystem::exists(std::filesystem::path(dir_) / "go"); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    std::string dir_, at_;
    bool done_ = false;
};

class PausingClock : public Clock {
public:
    explicit PausingClock(Pause& pause) : pause_(pause) {}
    void sleepSeconds(int) override { pause_.at("lock"); }

private:
    Pause& pause_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 3;
    // As the program itself does: run by root, the board is worked on as its
    // own account.
    acting::actAsBoard();
    const faults::Operation* op = faults::operationNamed(argv[1]);
    if (!op) return 3;
    const faults::World world{argv[2], argv[3]};
    const char* keys = std::getenv("ZOLK_KEYS");
    const std::string typed = keys ? keys : op->keys(world);
    Pause pause(std::getenv("ZOLK_PAUSE_DIR"), std::getenv("ZOLK_PAUSE_AT"));
    PausingClock clock(pause);
    const faults::Outcome outcome =
        faults::runOperation(*op, world, SysIo::real(), clock, faults::Asked::nothingElse, &typed,
                             [&](const Frame& screen) {
                                 for (int row = 1; row <= kScreenHeight; ++row)
                                     if (screen.rowText(row).find("Put the old content back?") != std::string::npos)
                                         pause.at("question");
                             });
    if (const char* screens = std::getenv("ZOLK_SCREENS_TO")) faults::spill(screens, outcome.screens);
    return outcome.ranOutOfKeys || outcome.endStatus.value_or(0) != 0 ? 3 : 0;
}
