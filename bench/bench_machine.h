#pragma once
// A DOS machine for the benchmark: a module directory and a host game
// directory under a temporary root, a configuration naming both, a console
// typed at by a script and a clock that never sleeps.
#include <filesystem>
#include <string>

#include "config/mytemps.h"
#include "platform/dos.h"
#include "platform/program_end.h"
#include "platform/scripted_keyboard.h"
#include "scratch/scratch_dir.h"

namespace zolk::bench {

class NoWaitClock : public Clock {
public:
    void sleepSeconds(int) override {}
};

struct BenchMachine {
    // Makes root/zolk (the current directory) and root/tarq, and writes
    // ZOLKVALS.CFG naming both.
    explicit BenchMachine(const std::filesystem::path& root);

    std::filesystem::path moduleDir;
    std::filesystem::path hostDir;
    ScriptedKeyboard keys;
    Console con{keys};
    DosFs fs;
    NoWaitClock clock;
    Dos dos{con, fs, clock};
    mytemps cfg{};  // as the configuration file holds it

    // Runs an operation with the keys it will read; false when it ended the
    // program or asked for a key the script does not hold.
    template <typename F>
    bool run(const std::string& script, F&& body) {
        keys.type(script);
        try {
            body(dos);
        } catch (const ProgramEnd&) {
            return false;
        } catch (const KeyScriptExhausted&) {
            return false;
        }
        return keys.keysLeft() == 0;
    }
};

}  // namespace zolk::bench
