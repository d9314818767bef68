#pragma once
// Data files opened for reading or for a change made on the open file.
#include <string_view>

#include "files/operator_talk.h"
#include "platform/dosfs.h"

namespace zolk {

// Opens a data file as DosFs::open does, once the copy of its old content
// that a stopped change left is offered back. A refused link is told to the
// operator.
DosFile openDataFile(FileWork& work, std::string_view name, OpenMode mode, int* error = nullptr);

// The same open after the first steps of a change (files/first_steps.h),
// which offered the left-over old content back already.
DosFile openOfferedDataFile(FileWork& work, std::string_view name, OpenMode mode, int* error = nullptr);

}  // namespace zolk
