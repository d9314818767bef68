#pragma once
// The fields of a player that the player editor shows, by the names the
// commands give them, and the player as the commands write it out.
#include <string>

#include "commands/command_values.h"
#include "players/player_screen.h"
#include "players/zolk_user.h"

namespace zolk {

// The command's name of an editor line: "name", "jousting_skill", ...;
// "nickname" for the host's nickname.
const char* fieldName(const PlayerLine& line);
// The editor line of a field's name; null for none.
const PlayerLine* lineOfField(const std::string& name);

// The player as show --json gives it: its position, then every line of the
// editor in the order they are drawn. nickname is the host's, in the board's
// bytes.
Json playerJson(int position, const zolkUser& player, const std::string& nickname);
// The same as lines of KEY=VALUE, for people; control bytes show as \xNN.
void writePlayerLines(std::ostream& out, int position, const zolkUser& player, const std::string& nickname);

}  // namespace zolk
