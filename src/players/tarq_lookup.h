#pragma once
// The host game's "player.dat" in its directory (tarqsdir): a sequence of
// 236-byte tarquser records, read only, under the file's lock.
#include "config/mytemps.h"
#include "platform/dos.h"
#include "players/tarq_user.h"

namespace zolk {

// How many records the lookup reads at a time: about half a megabyte.
constexpr std::size_t kHostRecordsPerSearch = 512 * 1024 / kTarquserSize;

// The first host record whose player name is cfg->real_names, compared
// whole after trailing spaces, CR and LF are dropped from both and ignoring
// the case of A-Z. When none is, a note and the pause, and the supplied
// record with an empty nickname. A missing file is fatal.
tarquser gettarqstats(Dos& dos, mytemps* cfg, tarquser supplied);

}  // namespace zolk
