#pragma once
// A machine whose configuration names a host game directory of its own, where
// the host's list of modules lies.
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "hostlist/hostlist.h"
#include "support/machine.h"
#include "support/module_setup.h"

namespace zolk::test {

inline const std::string kTitleOnDisk = "`1T`9a`3r`%q Z`3o`9l`1k`2 ver 1.17! `1TARQ IGMs\r\n";

struct HostMachine : Machine {
    HostMachine() { writeModuleConfig(*this, host.dos(), moduleDir.dos()); }

    TempDir host;

    // The module's entry as it stands on disk, for a module directory.
    static std::string entryOf(const std::string& zolksdir) { return zolksdir + "ZOLK.EXE *\r\n" + kTitleOnDisk; }
    std::string entry() const { return entryOf(moduleDir.dos()); }

    void writeList(const std::string& bytes) const { writeFile(host / "3RDPARTY.DAT", bytes); }
    std::optional<std::string> list() const { return readIgnoringCase(host.path(), "3RDPARTY.DAT"); }
    std::optional<std::string> sideCopy() const { return readIgnoringCase(host.path(), "3RDPARTY.DAX"); }
    std::set<std::string> hostNames() const { return upperCaseNames(host.path()); }

    // Runs DatAdd as the screen calls it, and a key for its pause.
    void add(Dos* on = nullptr) {
        keys.press(' ');
        run([&](Dos& own) { DatAdd(on ? *on : own, host.dos().c_str(), moduleDir.dos().c_str()); });
    }
    // Runs TakeOut with an answer to its question, and a key for the pause
    // when the answer is yes.
    void takeOut(const std::string& answer = "Y", Dos* on = nullptr) {
        keys.type(answer);
        if (answer == "Y" || answer == "y") keys.press(' ');
        run([&](Dos& own) { TakeOut(on ? *on : own); });
    }
};

}  // namespace zolk::test
