#include "screenshots/scene_files.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "config/configfile.h"
#include "platform/dosfs.h"
#include "platform/le_bytes.h"

namespace zolk::shots {

namespace {

std::string dosForm(const std::filesystem::path& dir) {
    std::string text = "C:";
    for (char c : dir.string()) text.push_back(c == '/' ? '\\' : c);
    return text + "\\";
}

void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

void writeConfiguration(const SceneDirs& dirs, const std::string& tarqsdir, const std::string& zolksdir) {
    mytemps rec;
    initmyt(&rec);
    mytset(&rec);
    setField(rec.tarqsdir, tarqsdir.c_str());
    setField(rec.zolksdir, zolksdir.c_str());
    rec.nshowend = 1;
    if (!writeConfigFile(DosFs(dirs.module().string()), "ZOLKVALS.CFG", rec))
        throw std::runtime_error("cannot write the configuration file");
}

// A module player. The flags stand in file order, from offset 52: Used
// Washroom, Gambled, Had Drink, Had Beer, Talked, Was Trained, Had Special,
// Had Vegitable, Been to Lisa, Visited Lan, Heroic Deed, Turns jousting (a
// count), Saved Princess.
struct Player {
    const char* name;
    const char* nick;
    std::array<std::int16_t, 13> flags;
    double experience, gold, bank, strength, defence, skill;
};

constexpr Player kPlayers[] = {
    {"Ann Hale", "`0Lady Ann", {1, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 3, 1}, 15230, 820, 12000, 42, 37, 18},
    {"Brom Stoneward", "`6Brom", {0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 7, 0}, 8410, 95, 300, 55, 21, 9},
};

constexpr std::size_t kZolkUserSize = 130;
constexpr std::size_t kTarqUserSize = 236;

std::string zolkUserBytes(const Player& player) {
    std::array<std::uint8_t, kZolkUserSize> r{};
    const std::size_t nameLength = std::strlen(player.name);
    le::putI16(&r[0], static_cast<std::int16_t>(nameLength));
    std::memcpy(&r[2], player.name, nameLength);
    for (std::size_t i = 0; i < player.flags.size(); ++i) le::putI16(&r[52 + 2 * i], player.flags[i]);
    le::putI16(&r[78], 1997);  // the date: year, day, month
    le::putU8(&r[80], 14);
    le::putU8(&r[81], 6);
    const double reals[] = {player.experience, player.gold,    player.bank,
                            player.strength,   player.defence, player.skill};
    for (std::size_t i = 0; i < std::size(reals); ++i) le::putDouble(&r[82 + 8 * i], reals[i]);
    return {r.begin(), r.end()};
}

std::string tarqUserBytes(const Player& player) {
    std::array<std::uint8_t, kTarqUserSize> r{};
    const std::size_t nickLength = std::strlen(player.nick), nameLength = std::strlen(player.name);
    le::putU8(&r[0], static_cast<std::uint8_t>(nickLength));
    std::memcpy(&r[1], player.nick, nickLength);
    le::putU8(&r[21], static_cast<std::uint8_t>(nameLength));
    std::memcpy(&r[22], player.name, nameLength);
    return {r.begin(), r.end()};
}

}  // namespace

SceneDirs::SceneDirs() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zolkshots-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a directory for the scene");
    root_ = pattern;
    module_ = root_ / "zolk";
    host_ = root_ / "tarq";
    std::filesystem::create_directory(module_);
    std::filesystem::create_directory(host_);
}

SceneDirs::~SceneDirs() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string SceneDirs::moduleDos() const { return dosForm(module_); }
std::string SceneDirs::hostDos() const { return dosForm(host_); }

void layConfiguration(const SceneDirs& dirs) { writeConfiguration(dirs, "C:\\DOORS\\TARQ\\", "C:\\DOORS\\TARQ\\ZOLK\\"); }

void layFourthPartyList(const SceneDirs& dirs) {
    layConfiguration(dirs);
    writeBytes(dirs.module() / "4THPARTY.DAT",
               "C:\\DOORS\\TARQ\\ZOLK\\CASTLE.DAT\r\n"
               "`9The `%Castle `9of Mirrors\r\n"
               "C:\\DOORS\\TARQ\\ZOLK\\MARKET.DAT\r\n"
               "`2Night `$Market\r\n"
               "//This is the 4th party dat listing file...\r\n"
               "//It works in almost exactly the same way as tarq's 3rd party file\r\n"
               "//Enter other place dats in the format of full path on the first\r\n"
               "//line and name on the second ex: (Note // is comments)\r\n"
               "//c:\\tz\\testtxt.dat\r\n"
               "//`2My `9Test `3Module`2  :)\r\n");
}

void layPlayers(const SceneDirs& dirs) {
    writeConfiguration(dirs, dirs.hostDos(), dirs.moduleDos());
    std::string module, host;
    for (const Player& player : kPlayers) {
        module += zolkUserBytes(player);
        host += tarqUserBytes(player);
    }
    writeBytes(dirs.module() / "ZOLKPPL.DAT", module);
    writeBytes(dirs.host() / "player.dat", host);
}

}  // namespace zolk::shots
