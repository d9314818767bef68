#pragma once
// What every change of a file does first (see files/file_changes.h).
#include <string_view>

#include "files/file_failure.h"
#include "files/operator_talk.h"

namespace zolk {

// The operator's screen goes to the terminal, the operator hears of the
// file's twins (once a run) and is offered back the old content that a
// stopped change left. Old content left beside the file that is not offered
// back refuses the change: the file may be cut short. The changes of the
// layer do it themselves.
Failure beforeChange(FileWork& work, std::string_view name);

}  // namespace zolk
