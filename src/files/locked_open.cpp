#include "files/locked_open.h"

#include "files/data_files.h"
#include "files/file_changes.h"

namespace zolk {

LockedOpen openLocked(FileWork& work, const std::string& path, OpenMode mode) {
    LockedOpen opened;
    const bool changes = mode != OpenMode::readBinary && mode != OpenMode::readText;
    if (changes) opened.refused = beforeChange(work, path);
    if (!opened.refused) opened.refused = get_access_hard(work, path.c_str());
    if (opened.refused) return opened;
    opened.file = changes ? openOfferedDataFile(work, path, mode, &opened.error)
                          : openDataFile(work, path, mode, &opened.error);
    return opened;
}

}  // namespace zolk
