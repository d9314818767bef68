#include "commands/player_fields.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "commands/command_failure.h"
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

constexpr std::size_t kLongestName = sizeof(zolkUser::real_names) - 1;

double realValue(const std::string& key, const std::string& value) {
    const char* start = value.c_str();
    char* end = nullptr;
    errno = 0;
    const double number = std::strtod(start, &end);
    if (value.empty() || *end != '\0' || errno == ERANGE) misused(key + " is a number, not '" + value + "'");
    return number;
}

std::int16_t countValue(const std::string& key, const std::string& value) {
    const char* start = value.c_str();
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(start, &end, 10);
    if (value.empty() || *end != '\0' || errno == ERANGE || number < std::numeric_limits<std::int16_t>::min() ||
        number > std::numeric_limits<std::int16_t>::max())
        misused(key + " is a whole number from -32768 to 32767, not '" + value + "'");
    return static_cast<std::int16_t>(number);
}

}  // namespace

const char* fieldName(const PlayerLine& line) {
    if (line.kind == LineKind::nick) return "nickname";
    for (const auto& [key, name] : kNames)
        if (key == line.key) return name;
    return "";
}

const PlayerLine* lineOfField(const std::string& name) {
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
        case LineKind::real: json[key] = player.*line.real; break;
        case LineKind::count: json[key] = player.*line.number; break;
        case LineKind::flag: json[key] = player.*line.number != 0; break;
        }
    }
    return json;
}

void writePlayerLines(std::ostream& out, int position, const zolkUser& player, const std::string& nickname) {
    const Json json = playerJson(position, player, nickname);
    for (const auto& [key, value] : json.items()) {
        out << key << "=";
        if (value.is_string())
            out << shownText(dosTextOf(value.get<std::string>()).value_or(""));
        else if (value.is_boolean())
            out << (value.get<bool>() ? "yes" : "no");
        else
            out << value.dump();
        out << "\n";
    }
}

void setPlayerField(zolkUser& player, const PlayerLine& line, const std::string& value) {
    const std::string key = fieldName(line);
    switch (line.kind) {
    case LineKind::name: {
        const std::string name = boardText(key, value);
        if (name.empty() || name.size() > kLongestName || name.find_first_of(" \t\r\n") != std::string::npos)
            misused("name is one word of 1 to " + std::to_string(kLongestName) + " characters, not '" + value + "'");
        // The editor writes a new name whole; the same name leaves the
        // record's bytes as they are.
        if (name != playerName(player)) setPlayerName(player, name.c_str());
        return;
    }
    case LineKind::real: {
        // A value that JSON cannot carry (not finite) is shown as null, and
        // taken back as the value it stands for.
        if (value == "null" && !std::isfinite(player.*line.real)) return;
        const double number = realValue(key, value);
        if (number == player.*line.real) return;
        if (!fitsItsColumn(line, number)) misused(key + " " + value + " does not fit the player editor's column");
        player.*line.real = number;
        return;
    }
    case LineKind::count: player.*line.number = countValue(key, value); return;
    case LineKind::flag: {
        const bool on = switchValue(key, value);
        if (on != (player.*line.number != 0)) player.*line.number = on ? 1 : 0;
        return;
    }
    case LineKind::nick: return;  // the host's, read only: the caller compares it
    }
}

}  // namespace zolk
