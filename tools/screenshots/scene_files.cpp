#include "screenshots/scene_files.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "config/configfile.h"
#include "files/list_rewrite.h"
#include "fourth/fourth_list.h"
#include "platform/dosfs.h"
#include "players/player_names.h"
#include "players/tarq_user.h"
#include "players/zolk_user.h"

namespace zolk::shots {

namespace {

std::string dosForm(const std::filesystem::path& dir) {
    std::string text = "C:";
    for (char c : dir.string()) text.push_back(c == '/' ? '\\' : c);
    return text + "\\";
}

template <typename Bytes>
void appendRecord(std::string& file, const Bytes& bytes) {
    file.append(bytes.begin(), bytes.end());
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
    setField(rec.tarqsdir, tarqsdir);
    setField(rec.zolksdir, zolksdir);
    rec.nshowend = 1;
    if (!writeConfigFile(DosFs(dirs.module().string()), "ZOLKVALS.CFG", rec))
        throw std::runtime_error("cannot write the configuration file");
}

zolkUser modulePlayer(const char* name, double experience, double gold, double bank) {
    zolkUser rec;
    setPlayerName(rec, name);
    rec.ZolkExp = experience;
    rec.ZolkGold = gold;
    rec.BankGold = bank;
    rec.Strength = 10 + experience / 500;
    rec.Defence = 8 + experience / 800;
    rec.skill = experience / 1000;
    rec.d = date{1997, 14, 6};
    return rec;
}

tarquser hostPlayer(const char* name, const char* nick) {
    tarquser rec;
    putFieldText(rec.real_names, name);
    rec.lreal_names = static_cast<std::uint8_t>(std::string_view(name).size());
    putFieldText(rec.names, nick);
    rec.lnames = static_cast<std::uint8_t>(std::string_view(nick).size());
    return rec;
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
    // Newest first, over the header that a new list starts with.
    std::vector<const char*> lines = {
        "C:\\DOORS\\TARQ\\ZOLK\\CASTLE.DAT\n",
        "`9The `%Castle `9of Mirrors\n",
        "C:\\DOORS\\TARQ\\ZOLK\\MARKET.DAT\n",
        "`2Night `$Market\n",
    };
    lines.insert(lines.end(), std::begin(kFourthListHeader), std::end(kFourthListHeader));
    if (!writeWholeList(DosFs(dirs.module().string()), "4THPARTY.DAT", lines))
        throw std::runtime_error("cannot write the fourth-party list");
}

void layPlayers(const SceneDirs& dirs) {
    writeConfiguration(dirs, dirs.hostDos(), dirs.moduleDos());
    zolkUser ann = modulePlayer("Ann Hale", 15230, 820, 12000);
    ann.savedpr = ann.HadDrink = ann.TalkedTris = ann.WashroomYet = 1;
    ann.vLisa = ann.vLan = ann.trained = 1;
    ann.Joust = 3;
    zolkUser brom = modulePlayer("Brom Stoneward", 8410, 95, 300);
    brom.HadFlatBeer = brom.GambledYet = brom.hadspecial = brom.deeddone = 1;
    brom.Joust = 7;
    std::string module, host;
    appendRecord(module, encodeZolkUser(ann));
    appendRecord(module, encodeZolkUser(brom));
    appendRecord(host, encodeTarquser(hostPlayer("Ann Hale", "`0Lady Ann")));
    appendRecord(host, encodeTarquser(hostPlayer("Brom Stoneward", "`6Brom")));
    writeBytes(dirs.module() / "ZOLKPPL.DAT", module);
    writeBytes(dirs.host() / "player.dat", host);
}

}  // namespace zolk::shots
