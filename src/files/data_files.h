#pragma once
// The open of a data file after the change's first steps (beforeChange),
// which offered its left-over old content back already: openDataFile
// (files/file_changes.h) is this open with that offer before it.
#include <string_view>

#include "files/operator_talk.h"
#include "platform/dosfs.h"

namespace zolk {

// Opens a data file as DosFs::open does; a refused link is told to the
// operator.
DosFile openOfferedDataFile(FileWork& work, std::string_view name, OpenMode mode, int* error = nullptr);

}  // namespace zolk
