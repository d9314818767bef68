#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "players/player_editor.h"
#include "players/player_fixtures.h"

// Player records that another program wrote: names holding zero bytes,
// every control byte (line feed, carriage return, backspace and bell too),
// terminal escape sequences and bytes 128-255, and length bytes that claim
// more than their fields hold. The editor shows each byte as its glyph in
// one cell and obeys none (nothing moves, nothing rings), never reads
// outside a field, and leaves every record as it was stored.
namespace zolk::test {
namespace {

struct HostileName {
    const char* what;
    std::string field;        // the stored name field, up to 50 bytes
    std::int16_t length;      // its stored lreal_names
    std::string shown;        // what row 5 shows from column 15
    std::string hostName;     // the host record's player name, with
    std::uint8_t hostLength;  // its length byte
    std::string nick;         // the host record's nickname field
    std::uint8_t nickLength;  // and its length byte
    std::string nickShown;    // what row 6 shows from column 15
};

std::string bytesFrom(int first, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>(first + i));
    return bytes;
}

const std::string kEscapes = "\x1b[2J\x1b[31mEvil\x1b]0;t";
const std::vector<HostileName> kNames = {
    {"escape sequences", kEscapes, static_cast<std::int16_t>(kEscapes.size()), kEscapes, kEscapes,
     static_cast<std::uint8_t>(kEscapes.size()), "\x1b[1mN\x9b", 5, "\x1b[1mN"},
    {"bytes 128 to 151", bytesFrom(128, 24), 24, bytesFrom(128, 24), bytesFrom(128, 24), 24, bytesFrom(224, 20), 20,
     bytesFrom(224, 20)},
    {"control bytes 1 to 16: line feed, carriage return, backspace, bell", bytesFrom(1, 16) + "End", 19,
     bytesFrom(1, 16) + "End", bytesFrom(1, 16) + "end", 19, "\r\n\b\a\x0c\x0b", 6, "\r\n\b\a\x0c\x0b"},
    {"control bytes 17 to 31: escape", bytesFrom(17, 15) + "End", 18, bytesFrom(17, 15) + "End",
     bytesFrom(17, 15) + "END", 18, "\x1b\x1b\x07\x7f", 4, "\x1b\x1b\x07\x7f"},
    {"Ctrl-Z and other control bytes", "Bob\x1aJr\x01\x1f\x7f", 9, "Bob\x1aJr\x01\x1f\x7f", "bob\x1aJR\x01\x1f\x7f", 9,
     "\x1a\x1b", 2, "\x1a\x1b"},
    {"a zero byte inside", std::string("Ab\0\x1b[2JZ", 8), 50, "Ab", "AB   ", 5, "Nick", 4, "Nick"},
    {"host lengths beyond their fields", "Long", 4, "Long", "long" + std::string(46, ' '), 255,
     "\x1b[31m" + std::string(15, 'n'), 255, "\x1b[31m" + std::string(15, 'n')},
};

class HostilePlayerNames : public PlayerFiles {};

TEST_F(HostilePlayerNames, ShowEveryByteAsACellAndAreWrittenBackAsStored) {
    for (const HostileName& c : kNames) {
        SCOPED_TRACE(c.what);
        zolkUser player = modulePlayer("");
        std::memcpy(player.real_names, c.field.data(), c.field.size());
        player.lreal_names = c.length;
        player.deeddone = 0x5757;  // right behind the name
        tarquser host = hostPlayer("", "");
        std::memcpy(host.real_names, c.hostName.data(), c.hostName.size());
        host.lreal_names = c.hostLength;
        std::memcpy(host.names, c.nick.data(), c.nick.size());
        host.lnames = c.nickLength;
        host.hit_points = 0x5858;  // behind the player name
        writeModulePlayers({player});
        writeHostPlayers({host});
        const std::string stored = moduleFileBytes();

        const std::size_t waitsBefore = m.keys.keysRead();
        const int bellsBefore = m.con.bellsRung();
        m.keys.type("Q");
        EXPECT_EQ(m.run(PlayerEditor), std::nullopt);
        const Frame& s = m.keys.screenAtWait(waitsBefore);
        EXPECT_EQ(textAt(s, 15, 5, c.shown.size()), c.shown);
        EXPECT_EQ(s.cell(15 + static_cast<int>(c.shown.size()), 5).ch, ' ');
        EXPECT_EQ(textAt(s, 15, 6, c.nickShown.size()), c.nickShown);
        EXPECT_EQ(s.cell(15 + static_cast<int>(c.nickShown.size()), 6).ch, ' ');
        // Nothing moved the cursor: the lines around stand where they belong.
        EXPECT_EQ(rowOf(s, 4), "                             File Position: [0]");
        EXPECT_EQ(textAt(s, 40, 5, 14), "(H)eroic Deed:");
        EXPECT_EQ(textAt(s, 3, 6, 8), "   Nick:");
        EXPECT_EQ(textAt(s, 40, 6, 17), "(T)urns jousting:");
        EXPECT_EQ(m.con.bellsRung(), bellsBefore);
        EXPECT_EQ(moduleFileBytes(), stored);
        EXPECT_TRUE(noLocksLeft());
    }
}

// A name of 50 bytes whose length claims 32767 shows its 50 bytes only: the
// flag stored right behind it never shows as part of it.
TEST_F(HostilePlayerNames, ANameFillingItsFieldEndsWhereTheFieldEnds) {
    zolkUser player = modulePlayer("");
    std::memset(player.real_names, 'W', sizeof player.real_names);
    player.lreal_names = 32767;
    player.WashroomYet = 0x5858;  // "XX" right behind the name
    writeModulePlayers({player});
    writeHostPlayers({hostPlayer(std::string(50, 'W'), "Nick")});
    m.keys.type("Q");
    EXPECT_EQ(m.run(PlayerEditor), std::nullopt);
    const Frame& s = m.keys.screenAtWait(0);
    // 25 W, the right column's label over the next 14, 6 W, the flag's No
    // over 2 and the last 3 W; then nothing.
    std::string row5 = "  (N)ame:     " + std::string(25, 'W') + "(H)eroic Deed:" + std::string(6, 'W') + "NoWWW";
    row5.resize(80, ' ');
    EXPECT_EQ(s.rowText(5), row5);
}

// A zero name has no host record: the note shows the empty name between its
// markers, and the screen follows with an empty Nick.
TEST_F(HostilePlayerNames, ANameOfZeroBytesIsLookedUpAsAnEmptyName) {
    zolkUser player = modulePlayer("");
    player.lreal_names = 50;
    writeModulePlayers({player});
    writeHostPlayers({hostPlayer("Bob", "Rob")});
    const std::string stored = moduleFileBytes();
    m.keys.type(" Q");
    EXPECT_EQ(m.run(PlayerEditor), std::nullopt);
    EXPECT_NE(findRow(m.keys.screenAtWait(0), "NOTE: The user >>>>><<<<< not found in tarqs player.dat!!!"), 0);
    EXPECT_EQ(textAt(m.keys.screenAtWait(1), 1, 5, 20), "  (N)ame:           ");
    EXPECT_EQ(textAt(m.keys.screenAtWait(1), 1, 6, 20), "     Nick:          ");
    EXPECT_EQ(moduleFileBytes(), stored);
}

// A name that the host does not know is shown in the note as stored too:
// its line feed and carriage return move nothing, and the pause follows on
// the next row.
TEST_F(HostilePlayerNames, TheNoteShowsAnUnknownNameAsStored) {
    const std::string name = "Bo\nb\r\bX\a";
    writeModulePlayers({modulePlayer(name)});
    writeHostPlayers({hostPlayer("Bob", "Rob")});
    m.keys.type(" Q");
    EXPECT_EQ(m.run(PlayerEditor), std::nullopt);
    const Frame& note = m.keys.screenAtWait(0);
    EXPECT_EQ(textAt(note, 1, 4, 28), "NOTE: The user >>>>>" + name);
    EXPECT_EQ(textAt(note, 1, 5, 6), "<MORE>");
    EXPECT_EQ(textAt(note, 27, 3, 25), "** PLAYER EDITOR v1.17!**");
    EXPECT_EQ(m.con.bellsRung(), 0);
}

// A typed name keeps its bytes above 127; a control key is refused with a
// beep and reaches neither the file nor the screen. (Esc leaves the entry.)
TEST_F(HostilePlayerNames, ATypedNameKeepsItsHighBytesAndRefusesControlKeys) {
    writeModulePlayers({modulePlayer("Bob")});
    writeHostPlayers({hostPlayer("Bob", "Rob")});
    m.keys.type("N\x05[2J\xff q");
    EXPECT_EQ(m.run(PlayerEditor), std::nullopt);
    const zolkUser stored = decodeZolkUser(reinterpret_cast<const std::uint8_t*>(moduleFileBytes().data()));
    EXPECT_EQ(playerName(stored), "[2J\xff");
    EXPECT_EQ(stored.lreal_names, 4);
    EXPECT_EQ(m.con.bellsRung(), 1);
    EXPECT_NE(findRow(m.keys.screenAtWait(6), "New Name: [2J\xff"), 0);
}

}  // namespace
}  // namespace zolk::test
