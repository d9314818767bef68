/*
 * Maps each line of the player editor to the name the commands give it, and writes a player out
 * under those names, either as a JSON object or as KEY=VALUE lines. fieldName looks a line's key
 * up in kNames, and lineOfField runs the same lookup backwards over editorLines(). playerJson
 * walks editorLines() in order and reads each value through the line's kind and member pointer.
 * writePlayerLines builds that object and prints it.
 */
#include "commands/player_fields.h"


#include "commands/dos_text.h"

namespace zolk {

namespace {

// The editor's command key of a line, and the command's name of it.
constexpr std::pair<char, const char*> kNames[] = {
    {'N', "name"},           {'J', "jousting_skill"}, {'E', "experience"},     {'S', "strength"},
    {'D', "defence"},        {'H', "heroic_deed"},    {'T', "turns_jousting"}, {'V', "visited_lan"},
    {'B', "been_to_lisa"},   {'W', "was_trained"},    {'G', "gambled"},        {'Z', "zolk_money"},
    {'I', "in_bank"},        {'1', "saved_princess"}, {'2', "had_drink"},      {'3', "talked_zizuzav"},
    {'4', "had_beer"},       {'5', "used_washroom"},  {'6', "had_special"},    {'7', "had_vegetable"},
};

}  // namespace

const char* fieldName(const PlayerLine& line) {
    // The nickname line is matched by its kind, before the key table is read, so its key plays no
    // part. A line whose key is in no entry of kNames gets "".
    if (line.kind == LineKind::nick) return "nickname";
    for (const auto& [key, name] : kNames)
        if (key == line.key) return name;
    return "";
}

const PlayerLine* lineOfField(const std::string& name) {
    // A linear search that compares name with fieldName of each line. The first match wins, so if
    // two lines ever shared a name, the earlier line is returned.
    for (const PlayerLine& line : editorLines())
        if (name == fieldName(line)) return &line;
    return nullptr;
}

Json playerJson(int position, const zolkUser& player, const std::string& nickname) {
    Json json = Json::object();
    json["position"] = position;
    for (const PlayerLine& line : editorLines()) {
        const char* key = fieldName(line);
        switch (line.kind) {
        case LineKind::name: json[key] = utf8Of(playerName(player)); break;
        case LineKind::nick: json[key] = utf8Of(nickname); break;
        // The member pointer on the line selects which field of zolkUser is read. A real line
        // reads a floating value; a count or a flag reads an integer.
        case LineKind::real: json[key] = player.*line.real; break;
        case LineKind::count: json[key] = player.*line.number; break;
        // Any nonzero value reads as true.
        case LineKind::flag: json[key] = player.*line.number != 0; break;
        }
    }
    return json;
}

void writePlayerLines(std::ostream& out, int position, const zolkUser& player, const std::string& nickname) {
    const Json json = playerJson(position, player, nickname);
    for (const auto& [key, value] : json.items()) {
        out << key << "=";
        // A string goes back into the board's bytes before it is shown; a text that dosTextOf
        // cannot convert prints as empty. A boolean prints as yes/no, and any other value prints
        // through dump().
        if (value.is_string())
            out << shownText(dosTextOf(value.get<std::string>()).value_or(""));
        else if (value.is_boolean())
            out << (value.get<bool>() ? "yes" : "no");
        else
            out << value.dump();
        out << "\n";
    }
}

}  // namespace zolk
