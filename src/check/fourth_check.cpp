// The module's fourth-party list: each entry names a file that is there, and a
// name to show for it. A missing list is no fault: the editor makes it.
#include "check/board_places.h"
#include "files/board_files.h"
#include "fourth/fourth_list.h"

namespace zolk {

void checkFourthList(const DosFs& fs, const BoardPlaces&, Findings& findings) {
    const std::string name = kFourthList.name;
    Looked list = openForLook(fs, name, OpenMode::readText, findings);
    if (!list.file) return;
    FourthEntry entry;
    while (readFourthEntry(list.file, entry)) {
        const std::string numbered = "entry " + std::to_string(entry.number);
        if (entry.path.empty()) {
            findings.warning(name, numbered + " has a blank path");
        } else if (!fs.isNormalFile(entry.path)) {
            findings.warning(name, numbered + ": its file " + entry.path +
                                       (fs.resolve(entry.path).exists ? " is not a plain file" : " does not exist"));
        }
        if (!entry.name)
            findings.warning(name, numbered + " has no name line");
        else if (entry.name->empty())
            findings.warning(name, numbered + " has a blank name");
    }
    readWhole(list.file, name, findings);
}

}  // namespace zolk
