#pragma once
// The operations that the benchmark measures, each run the way the screens
// run it, with the keys it reads typed by the script.
#include <filesystem>

#include "bench_machine.h"

namespace zolk::bench {

std::filesystem::path modulePlayerFile(const BenchMachine& m);
std::filesystem::path hostPlayerFile(const BenchMachine& m);
std::filesystem::path hostListFile(const BenchMachine& m);

// Each run gives false when the operation did not do its work.

// KillZolk answered Y, deleting the player in the middle of the file.
bool deleteOnePlayer(BenchMachine& m, int count);
// gettarqstats of the host file's last player.
bool lookUpLastHostPlayer(BenchMachine& m, int count);
// The player editor, advanced `advances` times with ] and left with Q.
bool advanceInEditor(BenchMachine& m, int advances);
// DatAdd, then TakeOut answered Y: the list ends as it began.
bool addModuleToList(BenchMachine& m);
bool takeModuleOutOfList(BenchMachine& m);

// A board for the check: count players in ZOLKPPL.DAT, all but the last of
// them in player.dat (in the reverse order), and the module in 3RDPARTY.DAT.
void prepareBoardToCheck(BenchMachine& m, int count);
// zolkcfge --check of that board, which must find the last player unknown
// to the host and nothing else.
bool checkTheBoard(BenchMachine& m, int count);

}  // namespace zolk::bench
