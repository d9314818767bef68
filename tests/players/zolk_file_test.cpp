#include <gtest/gtest.h>

#include "players/player_fixtures.h"
#include "players/zolk_file.h"
#include "support/faulty_io.h"

namespace zolk::test {
namespace {

class ModulePlayerFile : public PlayerFiles {
protected:
    std::vector<zolkUser> threePlayers() {
        return {modulePlayer("Ann", 1), modulePlayer("Bob", 2), modulePlayer("Cid", 3)};
    }
    // The record as read, or none when there is no such record.
    std::optional<zolkUser> read(int n) {
        zolkUser rec = modulePlayer("untouched", -1);
        const zolkUser before = rec;
        const int result = getzolknum(m.dos, &cfg, &rec, n);
        EXPECT_TRUE(result == 0 || result == 1);
        if (result == 0) return rec;
        EXPECT_EQ(bytesOf(rec), bytesOf(before)) << "a failed read changed the caller's record";
        return std::nullopt;
    }
};

TEST_F(ModulePlayerFile, CountsAndReadsWholeRecordsOnly) {
    struct Case {
        std::string bytes;
        int last;
    };
    const std::string three = bytesOf(threePlayers());
    const Case cases[] = {
        {three, 2},
        {"", -1},
        {three.substr(0, 260) + std::string(60, 'A'), 1},  // a trailing piece is no record
        {three.substr(0, 129), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        writeFile(zolkFile(), c.bytes);
        EXPECT_EQ(getlastacc(m.dos, &cfg), c.last);
        for (int n = 0; n <= c.last; ++n) {
            const std::optional<zolkUser> rec = read(n);
            ASSERT_TRUE(rec);
            EXPECT_EQ(bytesOf(*rec), three.substr(130 * n, 130));
        }
        EXPECT_FALSE(read(c.last + 1));
        EXPECT_FALSE(read(-1));
        EXPECT_EQ(readFile(zolkFile()), c.bytes);
    }
    EXPECT_TRUE(noLocksLeft());
    EXPECT_EQ(m.clock.slept, 0);
    EXPECT_EQ(m.con.frame().rowText(1), std::string(80, ' '));
}

TEST_F(ModulePlayerFile, Record600LiesPast64KiBAndIsWrittenInPlace) {
    std::vector<zolkUser> players;
    for (int i = 0; i <= 600; ++i) players.push_back(modulePlayer("P" + std::to_string(i), i));
    writeModulePlayers(players);
    const std::string before = moduleFileBytes();

    EXPECT_EQ(getlastacc(m.dos, &cfg), 600);
    const std::optional<zolkUser> rec = read(600);
    ASSERT_TRUE(rec);
    EXPECT_EQ(playerName(*rec), "P600");
    EXPECT_EQ(rec->ZolkExp, 600);

    zolkUser changed = *rec;
    changed.Strength = 77;
    EXPECT_EQ(saveChangedFields(m.dos, &cfg, *rec, changed, 600), WriteBack::written);
    const std::string after = moduleFileBytes();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, 78000), before.substr(0, 78000));
    EXPECT_EQ(after.substr(78000), bytesOf(changed));
    EXPECT_TRUE(noLocksLeft());
}

TEST_F(ModulePlayerFile, WritingOneRecordTouchesOnlyItsBytes) {
    writeModulePlayers(threePlayers());
    const std::string before = moduleFileBytes();
    const zolkUser asRead = *read(1);
    zolkUser bob = asRead;
    bob.savedpr = 1;
    bob.BankGold = 1e6;
    EXPECT_EQ(saveChangedFields(m.dos, &cfg, asRead, bob, 1), WriteBack::written);
    const std::string after = moduleFileBytes();
    ASSERT_EQ(after.size(), 390u);
    EXPECT_EQ(after.substr(0, 130), before.substr(0, 130));
    EXPECT_EQ(after.substr(130, 130), bytesOf(bob));
    EXPECT_NE(after.substr(130, 130), before.substr(130, 130));
    EXPECT_EQ(after.substr(260), before.substr(260));
    EXPECT_TRUE(noLocksLeft());
    EXPECT_EQ(m.clock.slept, 0);
}

// The name as a read gives it; a save of another field leaves the name and
// its length as the file stores them, byte for byte.
TEST_F(ModulePlayerFile, ReadNormalisesTheName) {
    struct Case {
        std::string field;
        int length;
        std::string name;
    };
    const std::string fifty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx";
    const Case cases[] = {
        {"Bobxyz", 3, "Bob"},  {"Bob  ", 5, "Bob"}, {"Bob \r\n", 6, "Bob"}, {" Bob", 4, " Bob"},
        {fifty, 50, fifty},    {fifty, 80, fifty},  {"Bob", -3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + "/" + std::to_string(c.length));
        zolkUser stored = modulePlayer(c.field);
        stored.lreal_names = static_cast<std::int16_t>(c.length);
        stored.WashroomYet = 3;  // the flag right behind the name keeps its value
        writeModulePlayers({stored});
        const std::optional<zolkUser> rec = read(0);
        ASSERT_TRUE(rec);
        EXPECT_EQ(playerName(*rec), c.name);
        EXPECT_EQ(rec->lreal_names, c.length);
        EXPECT_EQ(rec->WashroomYet, 3);

        const std::string storedName = moduleFileBytes().substr(0, 52);
        zolkUser changed = *rec;
        changed.Strength = 12;
        EXPECT_EQ(saveChangedFields(m.dos, &cfg, *rec, changed, 0), WriteBack::written);
        EXPECT_EQ(moduleFileBytes().substr(0, 52), storedName);
        EXPECT_EQ(decodeZolkUser(reinterpret_cast<const std::uint8_t*>(moduleFileBytes().data())).Strength, 12);
    }
}

TEST_F(ModulePlayerFile, ReadOfAMissingFileSaysSoTwiceAndCreatesNothing) {
    m.keys.type("ab");
    std::optional<zolkUser> rec;
    EXPECT_EQ(m.run([&](Dos&) { rec = read(0); }), std::nullopt);
    EXPECT_EQ(m.keys.keysLeft(), 0u);
    ASSERT_TRUE(rec);  // told as read, the record untouched
    EXPECT_EQ(playerName(*rec), "untouched");
    const Frame& first = m.keys.screenAtWait(0);
    EXPECT_EQ(textAt(first, 1, 3, 6), "<MORE>");
    EXPECT_EQ(m.row(2), "`red`Data file not found...attempting to make another...");
    EXPECT_EQ(m.row(4), "ERROR!!");
    EXPECT_EQ(textAt(m.keys.screenAtWait(1), 1, 5, 6), "<MORE>");
    EXPECT_FALSE(std::filesystem::exists(zolkFile()));
    EXPECT_TRUE(noLocksLeft());
}

TEST_F(ModulePlayerFile, CountOrWriteWithoutTheFileEndsTheProgram) {
    const std::function<void(Dos&)> operations[] = {
        [&](Dos& dos) { getlastacc(dos, &cfg); },
        [&](Dos& dos) { saveChangedFields(dos, &cfg, modulePlayer("Bob"), modulePlayer("Bob", 5), 0); },
    };
    for (const auto& operation : operations) {
        Machine fresh;
        setField(cfg.zolksdir, fresh.moduleDir.dos().c_str());
        fresh.keys.type(" ");
        EXPECT_EQ(fresh.run(operation), 0);
        EXPECT_NE(fresh.row(2).find("Sorry but the file " + fresh.moduleDir.dos()), std::string::npos);
        EXPECT_TRUE(std::filesystem::is_empty(fresh.moduleDir.path())) << "a file or lock was left";
    }
}

TEST_F(ModulePlayerFile, AnotherHoldersLockIsWaitedForThenTakenAndReleased) {
    writeModulePlayers(threePlayers());
    writeFile(zolkSide(), "held");
    EXPECT_EQ(getlastacc(m.dos, &cfg), 2);
    EXPECT_EQ(m.clock.slept, 3);
    EXPECT_TRUE(noLocksLeft());
    EXPECT_EQ(saveChangedFields(m.dos, &cfg, threePlayers()[1], modulePlayer("Bob", 9), 1), WriteBack::written);
    EXPECT_EQ(m.clock.slept, 3) << "the write waited for a lock that should be gone";
}

// Old content beside the file that is not offered back (here a second name
// of some other file, which no stopped change of this program leaves) may
// mean a file cut short: the file is still read and shown, but every change
// of it is refused in red, naming the copy and its owner, and nothing is
// written.
TEST_F(ModulePlayerFile, ACopyThatIsNotOfferedRefusesEveryChangeButNotTheRead) {
    const std::vector<zolkUser> players = threePlayers();
    writeModulePlayers(players);
    const auto other = m.moduleDir / "OTHER.DAT";
    writeFile(other, "some other file");
    std::filesystem::create_hard_link(other, zolkFile().string() + ".zolkold");

    std::optional<zolkUser> rec;
    EXPECT_EQ(m.run([&](Dos&) { rec = read(1); }), std::nullopt);
    ASSERT_TRUE(rec);
    EXPECT_EQ(playerName(*rec), "Bob");
    EXPECT_EQ(m.keys.keysRead(), 0u) << "the read asked or refused";

    m.keys.type(" ");
    EXPECT_EQ(m.run([&](Dos& dos) { saveChangedFields(dos, &cfg, players[1], modulePlayer("Eve", 9), 1); }), 0);
    // The refusal as it reads, its wrapped rows joined.
    std::string shown;
    for (int row = 1; row <= kScreenHeight; ++row) shown += m.keys.screenAtWait(0).rowText(row);
    EXPECT_NE(shown.find("ZOLKPPL.DAT.zolkold, of root, holds the old content of a change that was stopped, and is "
                         "not offered back: the file may be cut short. Nothing was changed. Compare the two, put the "
                         "right content in the file and remove "),
              std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("Put the old content back?"), std::string::npos);
    EXPECT_EQ(moduleFileBytes(), bytesOf(players));
    EXPECT_EQ(readFile(other), "some other file");
    EXPECT_TRUE(noLocksLeft());
}

// A copy of the old content that a stopped change left and that cannot be
// put back (the disk refuses to open the file for writing): a save asks
// about it once, not again when it opens the file, and writes the record.
TEST_F(ModulePlayerFile, ASaveOffersALeftOverCopyOnce) {
    FaultyIo io;
    Machine faulty(io);
    setField(cfg.zolksdir, faulty.moduleDir.dos().c_str());
    const std::vector<zolkUser> players = threePlayers();
    writeFile(faulty.moduleDir / "ZOLKPPL.DAT", bytesOf(players));
    const auto kept = faulty.moduleDir / "ZOLKPPL.DAT.zolkold";
    writeFile(kept, "old");
    // Open 1 reads the copy, open 2 takes the file's lock; open 3, of the
    // file to put it back, fails.
    io.failAt(FaultyIo::Call::open, 3);
    faulty.keys.type("Y ");
    const zolkUser bob = modulePlayer("Bob", 77);
    EXPECT_EQ(faulty.run([&](Dos& dos) { saveChangedFields(dos, &cfg, players[1], bob, 1); }), std::nullopt);

    EXPECT_EQ(faulty.keys.keysRead(), 2u);
    EXPECT_NE(findRow(faulty.keys.screenAtWait(1), "It could not be put back"), 0);
    EXPECT_EQ(readFile(faulty.moduleDir / "ZOLKPPL.DAT"), bytesOf(std::vector{players[0], bob, players[2]}));
    EXPECT_EQ(readFile(kept), "old");
}

}  // namespace
}  // namespace zolk::test
