#pragma once
// Player files for tests: records built field by field, written with the
// encoders, and a module and a host directory with a configuration naming
// both.
#include <string>
#include <vector>

#include "config/configfile.h"
#include "players/player_names.h"
#include "players/tarq_user.h"
#include "players/zolk_user.h"
#include "support/machine.h"

namespace zolk::test {

inline zolkUser modulePlayer(const std::string& name, double exp = 0) {
    zolkUser rec;
    putFieldText(rec.real_names, name);
    rec.lreal_names = static_cast<std::int16_t>(name.size());
    rec.ZolkExp = exp;
    rec.d = date{1996, 24, 12};
    return rec;
}

inline tarquser hostPlayer(const std::string& name, const std::string& nick) {
    tarquser rec;
    putFieldText(rec.real_names, name);
    rec.lreal_names = static_cast<std::uint8_t>(name.size());
    putFieldText(rec.names, nick);
    rec.lnames = static_cast<std::uint8_t>(nick.size());
    rec.gold = 123456;
    rec.level = 7;
    return rec;
}

inline std::string bytesOf(const zolkUser& rec) {
    const ZolkUserBytes bytes = encodeZolkUser(rec);
    return std::string(bytes.begin(), bytes.end());
}
inline std::string bytesOf(const tarquser& rec) {
    const TarquserBytes bytes = encodeTarquser(rec);
    return std::string(bytes.begin(), bytes.end());
}
template <typename Rec>
std::string bytesOf(const std::vector<Rec>& records) {
    std::string bytes;
    for (const Rec& rec : records) bytes += bytesOf(rec);
    return bytes;
}

// A machine whose module directory holds the configuration, with a host
// directory of its own; the player files are the test's to write.
class PlayerFiles : public ::testing::Test {
protected:
    PlayerFiles() {
        initmyt(&cfg);
        setField(cfg.tarqsdir, tarqDir.dos().c_str());
        setField(cfg.zolksdir, m.moduleDir.dos().c_str());
        const MytempsBytes bytes = encodeMytemps(cfg);
        writeFile(m.moduleDir / "ZOLKVALS.CFG", std::string(bytes.begin(), bytes.end()));
    }

    std::filesystem::path zolkFile() const { return m.moduleDir / "ZOLKPPL.DAT"; }
    std::filesystem::path zolkSide() const { return m.moduleDir / "ZOLKPPL.DAX"; }
    std::filesystem::path hostFile() const { return tarqDir / "player.dat"; }
    std::filesystem::path hostLock() const { return tarqDir / "player.daX"; }
    void writeModulePlayers(const std::vector<zolkUser>& players) { writeFile(zolkFile(), bytesOf(players)); }
    void writeHostPlayers(const std::vector<tarquser>& players) { writeFile(hostFile(), bytesOf(players)); }
    std::string moduleFileBytes() const { return readFile(zolkFile()); }
    // No lock or side copy of either player file is left.
    ::testing::AssertionResult noLocksLeft() const {
        for (const auto& dir : {m.moduleDir.path(), tarqDir.path()})
            for (const auto& entry : std::filesystem::directory_iterator(dir)) {
                const std::string name = entry.path().filename().string();
                if (name.back() == 'X' || name.back() == 'x' || name.find("zolknew") != std::string::npos)
                    return ::testing::AssertionFailure() << name << " is left in " << dir;
            }
        return ::testing::AssertionSuccess();
    }

    Machine m;
    TempDir tarqDir;
    mytemps cfg;
};

}  // namespace zolk::test
