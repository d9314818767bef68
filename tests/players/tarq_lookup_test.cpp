#include <gtest/gtest.h>

#include <cstdio>

#include "players/player_fixtures.h"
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

// A file of many blocks: names that share their beginning or their end,
// found in any block, at a block's edges and past them.
TEST_F(HostLookup, FindsNamesThatBeginOrEndAlikeInEveryBlock) {
    std::vector<tarquser> players;
    for (int i = 0; i < 3000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Player%06d", i);
        players.push_back(hostPlayer(name, "Nick" + std::to_string(i)));
    }
    players.push_back(hostPlayer("Xlayer002999", "Other end"));
    players.push_back(hostPlayer("PLAYER002999", "Second"));
    writeHostPlayers(players);
    for (const int i : {0, 1111, 1112, 1113, 2223, 2224, 2999}) {
        char name[16];
        std::snprintf(name, sizeof name, "pLAYER%06d ", i);
        EXPECT_EQ(nickname(lookUp(name)), "Nick" + std::to_string(i)) << name;
    }
    EXPECT_EQ(nickname(lookUp("xLAYER002999")), "Other end");
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(nickname(lookUp("Player003000")), "");
    EXPECT_EQ(pauses, 1);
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
