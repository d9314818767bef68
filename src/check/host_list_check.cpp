// The host's list of modules: there, and the module's entry in it once.
#include "check/board_places.h"
#include "files/list_rewrite.h"
#include "hostlist/hostlist.h"

namespace zolk {

void checkHostList(const DosFs& fs, const BoardPlaces& places, Findings& findings) {
    if (!places.hostDirUsable) return;
    const std::string name = placed(kHostList, places);
    Looked list = openForLook(fs, name, OpenMode::readText, findings);
    if (list.missing) findings.error(name, "missing: the host game has no list of modules to start the module from");
    if (!list.file) return;

    // Read as the host game reads it, in text mode, and each line judged as
    // the removal judges it: an entry is taken out, or stays where the
    // removal passes over it without a look.
    const std::string commandLine = moduleCommandLine(places.moduleDir);
    RemovalScan removal({ListUnit::fgetsPieces, nullptr,
                         [&](const ListLine& line) { return startsModuleEntry(line.text, commandLine); }});
    int taken = 0, staying = 0;
    for (std::string piece; list.file.gets(piece, kListPieceChars);) {
        const LineFate fate = removal.next(piece);
        if (fate == LineFate::entryStart) ++taken;
        if (fate == LineFate::keptUnlooked && startsModuleEntry(piece, commandLine)) ++staying;
    }
    if (!readWhole(list.file, name, findings)) return;
    const int entries = taken + staying;
    if (entries == 0) findings.warning(name, "the module is not in the host's list");
    if (entries > 1)
        findings.warning(name, "the module is in the host's list " + std::to_string(entries) + " times; " +
                                   (staying == 0 ? std::string("one removal takes out all of them")
                                                 : "one removal takes out " + std::to_string(taken) +
                                                       " and leaves " + std::to_string(staying)));
}

}  // namespace zolk
