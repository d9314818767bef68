#pragma once
// Twins: names in one directory that differ only in letter case, which DOS
// cannot tell apart. The program finds one of them by the rule of
// platform/dosfs.h; a DOS program under an emulator may take another.
#include <optional>
#include <string>
#include <string_view>

#include "files/operator_talk.h"
#include "platform/dosfs.h"

namespace zolk {

// The spellings of the name in its directory when it has twins, listed for
// a reader ("ZOLKPPL.DAT and zolkppl.dat"); nothing when it has none.
std::optional<std::string> twinsOf(const DosFs& fs, std::string_view name);

// Tells the operator of the file's twins, once a run: they may remove one of
// them. The change goes on with the one the rule of names finds.
void tellOfTwinsOnce(FileWork& work, std::string_view name);

}  // namespace zolk
