#pragma once
// The host game's player file (kHostPlayers) in its directory, the
// configuration's tarqsdir: a sequence of 236-byte tarquser records, read
// only, under the file's lock.
#include <string_view>

#include "config/mytemps.h"
#include "platform/dos.h"
#include "players/tarq_user.h"

namespace zolk {

// How many records the lookup reads at a time: about half a megabyte.
constexpr std::size_t kHostRecordsPerSearch = 512 * 1024 / kTarquserSize;

// The first host record whose player name is name, compared whole after
// trailing spaces, CR and LF are dropped from both and ignoring the case of
// A-Z. When none is, a note and the pause, and the supplied record with an
// empty nickname. A missing file is fatal.
tarquser gettarqstats(Dos& dos, const mytemps* cfg, std::string_view name, tarquser supplied);

}  // namespace zolk
