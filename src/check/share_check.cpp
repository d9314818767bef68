// Whether the board lies on a network file system, where locks and links
// hold less than on a local disk.
#include "check/board_places.h"
#include "platform/network_fs.h"

namespace zolk {

void checkShare(const DosFs& fs, const BoardPlaces& places, Findings& findings) {
    std::vector<std::string> directories{places.moduleDir.empty() ? fs.currentDir() : places.moduleDir};
    if (places.hostDirUsable) directories.push_back(places.hostDir);
    for (const std::string& directory : directories) {
        const std::optional<std::string> kind = networkFileSystemOf(fs.hostPath(directory));
        if (!kind) continue;
        findings.warning(directory, "lies on a network file system, " + *kind +
                                        ": a lock holds only as a new file made where none is (every node must make "
                                        "its locks so); a directory listing may show another node's lock late, "
                                        "and hard links may not be seen (see \"Boards on a network share\" in the README)");
        return;
    }
}

}  // namespace zolk
