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

// Sets a field of the player from a KEY=VALUE item's value, as the editor's
// key sets it: a wrong usage for a value that the editor refuses (a real
// that does not fit its column, a count beyond its range, a name with a
// blank or of more than 49 characters). A switch given as it stands leaves
// the stored value as it is.
void setPlayerField(zolkUser& player, const PlayerLine& line, const std::string& value);

}  // namespace zolk
