#pragma once
// The opens of a data file by the file layer: to read it after the change's
// first steps (beforeChange), which offered its left-over old content back
// already (openDataFile, files/file_changes.h, is this open with that offer
// before it), and to change it where it lies, which only the layer does.
#include <string_view>

#include "files/operator_talk.h"
#include "platform/dosfs.h"

namespace zolk {

// Opens a data file as DosFs::open does; a refused link is told to the
// operator.
DosFile openOfferedDataFile(FileWork& work, std::string_view name, ReadMode mode, int* error = nullptr);

// Opens a data file to read and write it where it lies, never cut nor
// created: only a plain file that is there, by the same rules of names and
// links as DosFs::open, a refused link told as above.
DosFile openDataFileToChange(FileWork& work, std::string_view name, int* error = nullptr);

}  // namespace zolk
