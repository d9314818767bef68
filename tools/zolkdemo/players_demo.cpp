/*
 * Writes the demo's player files as binary records. hostPlayer and modulePlayer each fill a host
 * or a module record from a few figures. Each record is encoded to bytes and appended to a stream
 * opened by openForWriting. writeDemoPlayers checks each stream once, after its last record. Three
 * module players share real names with host players, and the fourth has none in the host file.
 */
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include "demo_writers_players.h"
#include "files/board_files.h"
#include "players/player_names.h"
#include "players/tarq_user.h"
#include "players/zolk_user.h"

namespace {

using namespace zolk;

// Fills only the names, their lengths, level, gold and hit points. Each name goes in twice, as
// text and as its length byte, and the cast keeps that length modulo 256.
tarquser hostPlayer(const std::string& name, const std::string& nick, std::int16_t level, std::int32_t gold) {
    tarquser rec;
    putFieldText(rec.real_names, name);
    rec.lreal_names = static_cast<std::uint8_t>(name.size());
    putFieldText(rec.names, nick);
    rec.lnames = static_cast<std::uint8_t>(nick.size());
    rec.level = level;
    rec.gold = gold;
    // Full hit points scale with level: level 9 gives 135 and level 12 gives 180.
    rec.hit_points = rec.hit_max = static_cast<std::int16_t>(level * 15);
    return rec;
}

// One flag per deed, in the order in which modulePlayer copies them into the record; {} makes them
// all false.
struct Deeds {
    bool princess, drink, talked, beer, washroom, special, vegetable, lisa, lan, trained, gambled, deed;
};

zolkUser modulePlayer(const std::string& name, double exp, double gold, double bank, const Deeds& deeds) {
    zolkUser rec;
    setPlayerName(rec, name.c_str());
    rec.ZolkExp = exp;
    rec.ZolkGold = gold;
    rec.BankGold = bank;
    // These stats come from experience by floating division: 15400 gives strength 10 + 30.8,
    // defence 8 + 19.25 and skill 15.4.
    rec.Strength = 10 + exp / 500;
    rec.Defence = 8 + exp / 800;
    rec.skill = exp / 1000;
    // Joust runs from 3 down to 0 as experience modulo 4 rises: 15400 gives 3 and 40210 gives 1.
    rec.Joust = static_cast<std::int16_t>(3 - static_cast<int>(exp) % 4);
    rec.savedpr = deeds.princess;
    rec.HadDrink = deeds.drink;
    rec.TalkedTris = deeds.talked;
    rec.HadFlatBeer = deeds.beer;
    rec.WashroomYet = deeds.washroom;
    rec.hadspecial = deeds.special;
    rec.hadvegg = deeds.vegetable;
    rec.vLisa = deeds.lisa;
    rec.vLan = deeds.lan;
    rec.trained = deeds.trained;
    rec.GambledYet = deeds.gambled;
    rec.deeddone = deeds.deed;
    rec.d = date{1997, 14, 3};
    return rec;
}

// Appends an encoded record's bytes unchanged; the caller checks the stream's state.
template <typename Bytes>
void writeRecord(std::ofstream& out, const Bytes& bytes) {
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::ofstream openForWriting(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return out;
}

}  // namespace

void writeDemoPlayers(const std::filesystem::path& tarqDir, const std::filesystem::path& zolkDir) {
    std::ofstream host = openForWriting(tarqDir / kHostPlayers.name);
    writeRecord(host, encodeTarquser(hostPlayer("Gareth Mallory", "`!Sir Gareth", 9, 48200)));
    writeRecord(host, encodeTarquser(hostPlayer("Ilse Brandt", "`#Wildcat", 4, 3150)));
    writeRecord(host, encodeTarquser(hostPlayer("Tom Okafor", "`$Goldtooth", 12, 912000)));
    writeRecord(host, encodeTarquser(hostPlayer("Ruth Calloway", "`@Red Ruth", 1, 40)));
    // The failbit stays set once any write fails, so this single check after flushing covers every
    // record above.
    if (!host.flush()) throw std::runtime_error(std::string("cannot write ") + kHostPlayers.name);

    std::ofstream module = openForWriting(zolkDir / kModulePlayers.name);
    writeRecord(module, encodeZolkUser(modulePlayer("Gareth Mallory", 15400, 2200, 50000,
                                                    {true, true, true, false, true, false, true, true, false, true,
                                                     false, true})));
    writeRecord(module, encodeZolkUser(modulePlayer("Ilse Brandt", 2300, 870, 0,
                                                    {false, true, false, true, false, false, false, false, true, false,
                                                     true, false})));
    writeRecord(module, encodeZolkUser(modulePlayer("Tom Okafor", 40210, 125000, 1500000,
                                                    {true, true, true, true, true, true, true, true, true, true, true,
                                                     true})));
    // A player of the module whom the host game does not know (any more).
    writeRecord(module, encodeZolkUser(modulePlayer("Vanished Wanderer", 640, 35, 0, {})));
    if (!module.flush()) throw std::runtime_error(std::string("cannot write ") + kModulePlayers.name);
}
