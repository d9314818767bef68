#pragma once
// Data files opened for reading, and to be changed where they lie, which
// only the layer does.
#include <string_view>

#include "files/operator_talk.h"
#include "platform/dosfs.h"

namespace zolk {

// Opens a data file as DosFs::open does, once the copy of its old content
// that a stopped change left is offered back. A refused link is told to the
// operator.
DosFile openDataFile(FileWork& work, std::string_view name, ReadMode mode, int* error = nullptr);

// The same open after the first steps of a change (files/first_steps.h),
// which offered the left-over old content back already.
DosFile openOfferedDataFile(FileWork& work, std::string_view name, ReadMode mode, int* error = nullptr);

// Opens a data file to read and write it where it lies, never cut nor
// created: only a plain file that is there, by the same rules of names and
// links as DosFs::open, a refused link told as above.
DosFile openDataFileToChange(FileWork& work, std::string_view name, int* error = nullptr);

}  // namespace zolk
