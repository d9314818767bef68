#include <gtest/gtest.h>

#include <cstdio>

#include "players/player_fixtures.h"
#include "support/faulty_io.h"
#include "players/tarq_lookup.h"

namespace zolk::test {
namespace {

class HostLookup : public PlayerFiles {
protected:
    // The record that the lookup gives for a name, after the pause if it
    // took one.
    tarquser lookUp(const std::string& name, const tarquser& supplied = tarquser{}) {
        m.keys.type("k");
        tarquser found;
        EXPECT_EQ(m.run([&](Dos& dos) { found = gettarqstats(dos, &cfg, name, supplied); }), std::nullopt);
        pauses += 1 - static_cast<int>(m.keys.keysLeft());
        m.keys = ScriptedKeyboard{};
        return found;
    }
    int pauses = 0;
};

TEST_F(HostLookup, FindsTheFirstRecordOfTheWholeNameIgnoringCaseAndTrailingBlanks) {
    tarquser spaced = hostPlayer("Cid  \r\n", "Spaced");
    tarquser full = hostPlayer("Dora", std::string(20, 'N'));
    full.gold = -77;
    full.new_stat3 = -5;
    writeHostPlayers({hostPlayer("Ann", "First"), hostPlayer("Bob", "Bobby"), spaced, full, hostPlayer("ann", "Second")});
    struct Case {
        std::string name;
        std::string nick;
    };
    const Case cases[] = {
        {"Ann", "First"}, {"aNN", "First"}, {"BOB  ", "Bobby"}, {"Cid", "Spaced"}, {"cid \r", "Spaced"},
        {"Dora", std::string(20, 'N')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nickname(lookUp(c.name)), c.nick);
    }
    EXPECT_EQ(bytesOf(lookUp("dora")), bytesOf(full)) << "every field comes back as read";
    EXPECT_EQ(pauses, 0);
    EXPECT_TRUE(noLocksLeft());
    EXPECT_EQ(m.clock.slept, 0);
}

std::string numberedName(const char* form, std::size_t i) {
    char name[24];
    std::snprintf(name, sizeof name, form, i);
    return name;
}

// Players "Player000000" on, with nicks "Nick0" on.
std::vector<tarquser> numberedPlayers(std::size_t count) {
    std::vector<tarquser> players;
    for (std::size_t i = 0; i < count; ++i)
        players.push_back(hostPlayer(numberedName("Player%06zu", i), "Nick" + std::to_string(i)));
    return players;
}

// A file of many blocks: names that share their beginning or their end,
// found in any block, at a block's edges and past them.
TEST_F(HostLookup, FindsNamesThatBeginOrEndAlikeInEveryBlock) {
    constexpr std::size_t kBlock = kHostRecordsPerSearch;
    const std::size_t count = 2 * kBlock + 500;
    std::vector<tarquser> players = numberedPlayers(count);
    players.push_back(hostPlayer(numberedName("Xlayer%06zu", count - 1), "Other end"));
    players.push_back(hostPlayer(numberedName("PLAYER%06zu", count - 1), "Second"));
    writeHostPlayers(players);
    for (const std::size_t i : {std::size_t{0}, kBlock - 1, kBlock, kBlock + 1, 2 * kBlock - 1, 2 * kBlock, count - 1}) {
        const std::string name = numberedName("pLAYER%06zu ", i);
        EXPECT_EQ(nickname(lookUp(name)), "Nick" + std::to_string(i)) << name;
    }
    EXPECT_EQ(nickname(lookUp(numberedName("xLAYER%06zu", count - 1))), "Other end");
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(nickname(lookUp(numberedName("Player%06zu", count))), "");
    EXPECT_EQ(pauses, 1);
}

// A name is compared whole: longer or shorter names, and names that differ
// only beyond the trailing blanks, are other players.
TEST_F(HostLookup, ComparesTheWholeNameWhateverItsLength) {
    tarquser nulled = hostPlayer("Kim", "Nulled");
    nulled.lreal_names = 5;  // "Kim" and two zero bytes, which are no blanks
    writeHostPlayers({hostPlayer("Jo", "Short"), hostPlayer("Joe", "Exact"), hostPlayer("Joey", "Longer"),
                      hostPlayer("Jo e", "Inner"), hostPlayer("Al\r\n \r", "Blanks"), nulled, hostPlayer("", "Empty")});
    const struct {
        const char* name;
        const char* nick;
    } cases[] = {
        {"Joe", "Exact"}, {"JOE \r\n", "Exact"}, {"Jo", "Short"}, {"jo  ", "Short"}, {"Joey", "Longer"},
        {"jo E", "Inner"}, {"Jo\r", "Short"}, {"al", "Blanks"}, {"AL \n", "Blanks"}, {"Kim", ""}, {"", "Empty"}, {"   ", "Empty"}, {"Jo ey", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nickname(lookUp(c.name)), c.nick);
    }
    EXPECT_EQ(pauses, 2);
}

// Another program cuts the file while it is read: what is left is searched,
// a record cut short is no record, and nothing fails.
TEST_F(HostLookup, AFileCutWhileItIsReadEndsWhereItWasCut) {
    constexpr std::size_t kBlock = kHostRecordsPerSearch;
    const std::vector<tarquser> players = numberedPlayers(3 * kBlock);
    // Before the second block is read the file loses all but five records
    // of it and 100 bytes of the sixth, which hold its name.
    const std::size_t cutAt = (kBlock + 5) * kTarquserSize + 100;
    const struct {
        std::size_t player;
        bool found;
    } cases[] = {{10, true}, {kBlock + 4, true}, {kBlock + 5, false}, {2 * kBlock + 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        writeHostPlayers(players);
        FaultyIo io(tarqDir.path().string());
        io.beforeCall = [&](const FaultyIo::Made& call) {
            if (call.call == FaultyIo::Call::read && call.number == 2) std::filesystem::resize_file(hostFile(), cutAt);
        };
        DosFs fs(m.moduleDir.path().string(), io);
        Dos cutting{m.con, fs, m.clock};
        const std::string wanted = numberedName("Player%06zu", c.player);
        m.keys = ScriptedKeyboard{};
        m.keys.type("k");
        tarquser found;
        EXPECT_EQ(m.run([&](Dos&) { found = gettarqstats(cutting, &cfg, wanted, tarquser{}); }), std::nullopt);
        EXPECT_EQ(nickname(found), c.found ? "Nick" + std::to_string(c.player) : "");
        EXPECT_EQ(m.keys.keysLeft(), c.found ? 1u : 0u) << "the note waits for a key";
        EXPECT_TRUE(noLocksLeft());
    }
}

// The file the rule of names finds is the one read: the directory and the
// file spelled in capitals when there are twins.
TEST_F(HostLookup, ReadsTheFileTheRuleOfNamesFinds) {
    const struct {
        std::vector<const char*> files;  // each holds Ann, its nick naming it
        const char* nick;
    } cases[] = {
        {{"host/player.dat"}, "host/player.dat"},
        {{"host/player.dat", "HOST/player.dat"}, "HOST/player.dat"},
        {{"host/PLAYER.DAT", "HOST/player.dat", "HOST/Player.dat"}, "HOST/Player.dat"},
        {{"HOST/player.dat", "HOST/PLAYER.DAT"}, "HOST/PLAYER.DAT"},
    };
    setField(cfg.tarqsdir, (tarqDir.dos() + "Host\\").c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nick);
        for (const char* dir : {"host", "HOST"}) std::filesystem::remove_all(tarqDir / dir);
        for (const char* file : c.files) {
            std::filesystem::create_directories((tarqDir / file).parent_path());
            writeFile(tarqDir / file, bytesOf(std::vector{hostPlayer("Ann", file)}));
        }
        EXPECT_EQ(nickname(lookUp("ann")), c.nick);
        for (const char* dir : {"host", "HOST"}) {
            if (!std::filesystem::exists(tarqDir / dir)) continue;
            for (const auto& entry : std::filesystem::directory_iterator(tarqDir / dir))
                EXPECT_NE(entry.path().filename().string().back(), 'X') << entry.path() << " is left";
        }
    }
    EXPECT_EQ(pauses, 0);
}

TEST_F(HostLookup, ANameItDoesNotHoldGivesTheNoteAndAnEmptyNick) {
    std::string bytes = bytesOf(std::vector{hostPlayer("Annabel", "Long"), hostPlayer("Bo", "Short"),
                                            hostPlayer(" Eve", "Lead"), hostPlayer("Ed", "Ed")});
    bytes.resize(236 * 3 + 100);  // Ed's record is cut short: no record
    writeFile(hostFile(), bytes);
    tarquser previous = hostPlayer("Zed", "Zeddy");
    previous.bank = 4242;
    for (const char* name : {"Anna", "Bob", "Eve", "Ed"}) {
        SCOPED_TRACE(name);
        const tarquser got = lookUp(name, previous);
        EXPECT_EQ(got.lnames, 0);
        EXPECT_EQ(std::string(got.names, 20), std::string(20, '\0'));
        EXPECT_EQ(got.bank, 4242);
        EXPECT_EQ(hostPlayerName(got), "Zed");
    }
    EXPECT_EQ(pauses, 4);
    EXPECT_TRUE(noLocksLeft());
}

TEST_F(HostLookup, TheNoteNamesThePlayerInColourAndPauses) {
    writeHostPlayers({});
    m.con.gotoxy(1, 22);
    m.keys.type("x");
    m.run([&](Dos& dos) { gettarqstats(dos, &cfg, "Bob", tarquser{}); });
    const Frame& s = m.keys.screenAtWait(0);
    EXPECT_EQ(m.row(22), "NOTE: The user >>>>>Bob<<<<< not found in tarqs player.dat!!!");
    EXPECT_TRUE(coloursAt(s, 1, 22, 6, 4));
    EXPECT_TRUE(coloursAt(s, 7, 22, 9, 15));
    EXPECT_TRUE(coloursAt(s, 16, 22, 5, 10));
    EXPECT_TRUE(coloursAt(s, 21, 22, 3, 14));
    EXPECT_TRUE(coloursAt(s, 24, 22, 6, 10));
    EXPECT_TRUE(coloursAt(s, 30, 22, 32, 15));
    EXPECT_EQ(textAt(s, 1, 23, 6), "<MORE>");
    EXPECT_TRUE(coloursAt(s, 1, 23, 6, 2));
}

TEST_F(HostLookup, LengthBytesBeyondTheirFieldsStayInside) {
    tarquser wide = hostPlayer(std::string(50, 'W'), std::string(20, 'n'));
    wide.lnames = 200;       // would reach into the player name's length byte
    wide.lreal_names = 255;  // would reach into hit_points and beyond
    wide.hit_points = 0x2020;
    writeHostPlayers({wide});
    const tarquser got = lookUp(std::string(50, 'w'));
    EXPECT_EQ(nickname(got), std::string(20, 'n'));
    EXPECT_EQ(pauses, 0);
}

TEST_F(HostLookup, AMissingFileEndsTheProgramWithoutItsLock) {
    m.keys.type(" ");
    EXPECT_EQ(m.run([&](Dos& dos) { gettarqstats(dos, &cfg, "Bob", tarquser{}); }), 0);
    EXPECT_NE(m.row(2).find("Sorry but the file " + tarqDir.dos() + "player.dat"), std::string::npos);
    EXPECT_EQ(m.row(2).find("NOTE"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(tarqDir.path()));
}

}  // namespace
}  // namespace zolk::test
