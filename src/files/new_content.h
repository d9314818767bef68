#pragma once
// New content put into a file in one of the two ways of files/file_changes.h:
// a new file renamed over it, or a write in place with the old content kept
// whole beside it meanwhile.
#include <functional>
#include <string_view>

#include "files/file_failure.h"
#include "files/operator_talk.h"
#include "files/side_copy.h"
#include "platform/dosfs.h"

namespace zolk {

// Writes the whole new content into a file opened for it; false when a write
// failed.
using ContentWriter = std::function<bool(DosFile& out)>;

// Puts new content into the file that a name leads to. copy, when given, is
// the side copy the content comes from: a copy or a file changed by another
// holder meanwhile stops the change; what every change does first was done
// when the copy was made. Without one, those first steps come first.
Failure writeNewContent(FileWork& work, std::string_view name, const SideCopy* copy, const ContentWriter& write);
// The same without a word to the operator, for a file that a run makes
// before anyone could be told (the demo's, the benchmark's).
Failure putNewContent(const DosFs& fs, std::string_view name, const SideCopy* copy, const ContentWriter& write);

}  // namespace zolk
