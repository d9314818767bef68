// The host's 3RDPARTY.DAT: there, and the module's entry in it once.
#include "check/board_places.h"
#include "files/list_rewrite.h"
#include "hostlist/hostlist.h"

namespace zolk {

void checkHostList(const DosFs& fs, const BoardPlaces& places, Findings& findings) {
    if (!places.hostDirUsable) return;
    const std::string name = hostListName(places);
    Looked list = openForLook(fs, name, OpenMode::readText, findings);
    if (list.missing) findings.error(name, "missing: the host game has no list of modules to start the module from");
    if (!list.file) return;

    // Read as the host game reads it, in text mode, and compared as the
    // removal compares it: a line that starts the entry, then its title.
    const std::string commandLine = moduleCommandLine(places.moduleDir);
    int entries = 0;
    bool titleNext = false;
    for (std::string piece; list.file.gets(piece, kListPieceChars);) {
        if (titleNext) {
            titleNext = false;
        } else if (startsModuleEntry(piece, commandLine)) {
            ++entries;
            titleNext = true;
        }
    }
    if (!readWhole(list.file, name, findings)) return;
    if (entries == 0) findings.warning(name, "the module is not in the host's list");
    if (entries > 1)
        findings.warning(name, "the module is in the host's list " + std::to_string(entries) +
                                   " times; each removal takes out one");
}

}  // namespace zolk
