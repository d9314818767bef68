// The module's players from the command line, as the player editor shows and
// changes them.
#include <optional>
#include <utility>
#include <vector>

#include "commands/board_reading.h"
#include "commands/command_failure.h"
#include "commands/command_run.h"
#include "commands/dos_text.h"
#include "commands/player_list_writer.h"
#include "commands/player_reading.h"
#include "commands/player_fields.h"
#include "players/player_names.h"
#include "files/trim.h"
#include "players/record_blocks.h"

namespace zolk {

namespace {

// Hands each record of the module's file to take, with its position, in file
// order; take returns false to stop.
template <typename Take>
void eachPlayer(DosFile& file, const std::string& moduleFile, Take&& take) {
    int position = 0;
    eachRecord<kZolkUserSize>(file, [&](const std::uint8_t* bytes) {
        zolkUser player = decodeZolkUser(bytes);
        normaliseName(player);
        return take(position++, player);
    });
    if (file.failed()) failedOn(moduleFile, reasonText(file.error()));
}

}  // namespace

PlayerFiles playerFiles(const DosFs& fs) {
    const mytemps cfg = readConfiguration(fs);
    return {kModulePlayers.in(fieldText(cfg.zolksdir)), kHostPlayers.in(fieldText(cfg.tarqsdir))};
}

HostNicknames hostNicknames(const DosFs& fs, const std::string& hostFile) {
    DosFile file = openForReading(fs, hostFile, OpenMode::readBinary);
    HostNicknames nicknames(file);
    if (file.failed()) failedOn(hostFile, reasonText(file.error()));
    return nicknames;
}

FoundPlayer findPlayer(const DosFs& fs, const PlayerFiles& files, const std::string& name) {
    const std::string wanted = boardText("NAME", name);
    std::optional<FoundPlayer> found;
    DosFile players = openForReading(fs, files.module, OpenMode::readBinary);
    eachPlayer(players, files.module, [&](int position, const zolkUser& player) {
        if (samePlayerName(playerName(player), wanted)) found = FoundPlayer{position, player};
        return !found;
    });
    if (!found) failedOn(files.module, "no player is named " + name);
    return *found;
}

void playersList(CommandRun& run) {
    const PlayerFiles files = playerFiles(run.fs);
    const HostNicknames nicknames = hostNicknames(run.fs, files.host);
    DosFile players = openForReading(run.fs, files.module, OpenMode::readBinary);
    // The list goes out as it is read, a block of players at a time.
    ListWriter list(run.out, run.request.json);
    int position = 0;
    // Of each record only its name is read, where it lies, as the editor
    // shows it; the host's nicknames of a block of names are looked up
    // together.
    std::vector<std::pair<std::string_view, std::uint64_t>> names;
    eachBlock<kZolkUserSize>(players, [&](const std::uint8_t* records, std::size_t length) {
        names.clear();
        for (std::size_t at = 0; at < length; at += kZolkUserSize) {
            const std::string_view name = trimmed(storedPlayerName(records + at));
            names.emplace_back(name, nicknames.hashOf(name));
            nicknames.prefetch(names.back().second);
        }
        for (const auto& [name, hash] : names)
            if (!list.player(position++, name, nicknames.ofHash(hash).value_or(""))) return false;
        return true;
    });
    if (players.failed()) failedOn(files.module, reasonText(players.error()));
    list.end();
}

void playersShow(CommandRun& run) {
    const PlayerFiles files = playerFiles(run.fs);
    const auto [position, player] = findPlayer(run.fs, files, run.request.words[0]);
    const HostNicknames nicknames = hostNicknames(run.fs, files.host);
    const std::optional<std::string_view> nickname = nicknames.of(playerName(player));
    if (!nickname) warningLine(run.err, files.host + ": no player is named " + run.request.words[0]);
    if (run.request.json)
        writeJson(run.out, playerJson(position, player, std::string(nickname.value_or(""))));
    else
        writePlayerLines(run.out, position, player, std::string(nickname.value_or("")));
}

}  // namespace zolk
