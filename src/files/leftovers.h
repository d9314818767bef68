#pragma once
// Old content that a change stopped in the middle of its write left whole
// beside the file, "<file>.zolkold" (files/leftover_names.h): offered back
// before the file is read or changed again.
#include <string_view>

#include "files/file_failure.h"
#include "files/operator_talk.h"

namespace zolk {

// Offers back the old content left beside the file the name leads to, and
// carries the answer out under the file's lock. A copy that is not offered
// back (not one this program could have left) stands in the way of every
// change of the file: the refusal. A read goes on all the same.
Failure offerLeftover(FileWork& work, std::string_view name);

}  // namespace zolk
