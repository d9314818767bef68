/*
 * Wraps each measured operation in BenchMachine::run with the keys it reads, then checks what it
 * changed. A true result therefore means the run ended normally, used every key, and left the
 * files as expected. Paths are joined from the machine's two directories and the board file names.
 */
#include "bench_operations.h"

#include <stdexcept>

#include "bench_files.h"
#include "check/board_check.h"
#include "files/board_files.h"
#include "hostlist/hostlist.h"
#include "players/player_editor.h"
#include "players/tarq_lookup.h"
#include "players/zolk_file.h"

namespace zolk::bench {

std::filesystem::path modulePlayerFile(const BenchMachine& m) { return m.moduleDir / kModulePlayers.name; }
std::filesystem::path hostPlayerFile(const BenchMachine& m) { return m.hostDir / kHostPlayers.name; }
std::filesystem::path hostListFile(const BenchMachine& m) { return m.hostDir / kHostList.name; }

// The middle player, count/2, is deleted after a Y. Success also requires the file to have shrunk
// by exactly one record.
bool deleteOnePlayer(BenchMachine& m, int count) {
    const auto before = std::filesystem::file_size(modulePlayerFile(m));
    return m.run("Y", [&](Dos& dos) { KillZolk(dos, &m.cfg, benchPlayerName(count / 2)); }) &&
           std::filesystem::file_size(modulePlayerFile(m)) == before - kZolkUserSize;
}

bool lookUpLastHostPlayer(BenchMachine& m, int count) {
    tarquser found;
    // The expected nick matches record count-1 only for a host file written unreversed, where name
    // and position agree.
    return m.run("", [&](Dos& dos) { found = gettarqstats(dos, &m.cfg, benchPlayerName(count - 1), tarquser{}); }) &&
           nickname(found) == "`2Nick" + std::to_string(count - 1);
}

bool advanceInEditor(BenchMachine& m, int advances) {
    // With 3 advances the script is "]]]Q".
    return m.run(std::string(static_cast<std::size_t>(advances), ']') + "Q", PlayerEditor);
}

bool addModuleToList(BenchMachine& m) {
    return m.run(" ", [&](Dos& dos) { DatAdd(dos, m.cfg.tarqsdir, m.cfg.zolksdir); });
}

bool takeModuleOutOfList(BenchMachine& m) { return m.run("Y ", TakeOut); }

// The host file gets count-1 players written in reverse, so Player(count-1) is the one missing.
// The old list is removed first so the add starts from nothing.
void prepareBoardToCheck(BenchMachine& m, int count) {
    writeModulePlayers(modulePlayerFile(m), count);
    writeHostPlayers(hostPlayerFile(m), count - 1, true);
    std::filesystem::remove(hostListFile(m));
    if (!addModuleToList(m)) throw std::runtime_error("cannot add the module to 3RDPARTY.DAT");
}

// Success requires no errors and exactly one finding, with this exact text.
bool checkTheBoard(BenchMachine& m, int count) {
    const Findings findings = checkBoard(m.fs);
    return findings.errors() == 0 && findings.all().size() == 1 &&
           findings.all()[0].what ==
               "1 player of the module unknown to the host: \"" + benchPlayerName(count - 1) + "\"";
}

}  // namespace zolk::bench
