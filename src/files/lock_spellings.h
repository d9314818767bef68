#pragma once
// Where another holder's lock of a file may stand. The game's programs run
// under DOS emulators that spell a new name in letter cases of their own,
// and a share may list a directory seconds late, so a lock is looked for by
// the name of each spelling, not only in a listing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfs.h"

namespace zolk {

// The Linux paths of the side name (files/side_name.h) of a file in every
// spelling that can name it, first the one the program makes its own lock
// under: as the program writes it, as the file itself is spelled on disk,
// each of them in capitals and in small letters, and every spelling a
// listing of the directory finds; each once.
std::vector<std::string> lockSpellingsOf(const DosFs& fs, std::string_view fileName);

}  // namespace zolk
