#pragma once
// The two player files as the player commands read them.
#include <string>

#include "commands/host_nicknames.h"
#include "platform/dosfs.h"
#include "players/zolk_user.h"

namespace zolk {

struct PlayerFiles {
    std::string module;  // ZOLKPPL.DAT, as the editor names it
    std::string host;    // the host's player.dat
};
// Where the configuration puts them.
PlayerFiles playerFiles(const DosFs& fs);

// The host's nicknames, player.dat read once.
HostNicknames hostNicknames(const DosFs& fs, const std::string& hostFile);

// The first record of the module's file whose name reads as name (as the
// editor shows names), and its position; the command fails without one.
struct FoundPlayer {
    int position = 0;
    zolkUser player;
};
FoundPlayer findPlayer(const DosFs& fs, const PlayerFiles& files, const std::string& name);

}  // namespace zolk
