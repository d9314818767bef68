#pragma once
// A board for the check, healthy as it is made: drive C: of a table of its
// own holds the host game in C:\TARQ\ and the module in C:\ZOLK\, where the
// check runs. Each file has a writer, so that a test can break one thing.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/board_check.h"
#include "support/machine.h"

namespace zolk::test {

struct CheckBoard {
    CheckBoard();

    TempDir root;  // drive C:
    std::filesystem::path host, module;

    // The host's and the module's directories in the configuration.
    void writeConfig(const std::string& tarqsdir, const std::string& zolksdir);
    // The host's list: two other modules and then the given lines.
    void writeHostList(const std::vector<std::string>& lines);
    // The module's entry in the host's list for a module directory.
    static std::vector<std::string> moduleEntry(const std::string& zolksdir);
    // The fourth-party list: its header, after the given lines.
    void writeFourthList(const std::vector<std::string>& lines);
    void writeHostPlayers(const std::vector<std::string>& names);
    void writeModulePlayers(const std::vector<std::string>& names);
    // Sets a file's last change that many seconds back.
    static void age(const std::filesystem::path& file, long seconds);

    // The players of a healthy board, as each file spells them.
    static const std::vector<std::string> kHostPlayers, kModulePlayers;

    // A look at the board from the module's directory.
    Findings check() const;
    // The report the check writes, and its exit status.
    std::string report(int* status = nullptr) const;
};

}  // namespace zolk::test
