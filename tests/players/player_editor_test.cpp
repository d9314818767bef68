#include <gtest/gtest.h>

#include <cstdio>

#include "platform/le_bytes.h"
#include "players/player_editor.h"
#include "players/player_fixtures.h"

namespace zolk::test {
namespace {

class PlayerEditorScreen : public PlayerFiles {
protected:
    // Runs the editor on the keys; it is expected to return to the menu
    // with every key used.
    void edit(std::string_view keys) {
        m.keys.type(keys);
        EXPECT_EQ(m.run(PlayerEditor), std::nullopt);
        EXPECT_EQ(m.keys.keysLeft(), 0u);
    }
    const Frame& atKey(std::size_t n) const { return m.keys.screenAtWait(n); }
    std::string positionLine(std::size_t n) const { return textAt(atKey(n), 30, 4, 20); }
    std::string nameAt(std::size_t n) const { return textAt(atKey(n), 15, 5, 20); }
    zolkUser storedPlayer(int n) const {
        const std::string bytes = moduleFileBytes();
        return decodeZolkUser(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 130 * n);
    }
};

// A row of 80 characters with texts placed at their columns.
std::string rowOf(std::initializer_list<std::pair<int, std::string>> texts) {
    std::string row(80, ' ');
    for (const auto& [col, text] : texts) row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    return row;
}

std::string formatted(const char* format, double value) {
    char text[400];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

TEST_F(PlayerEditorScreen, ShowsAPlayerInItsTwoColumns) {
    zolkUser bob = modulePlayer("Bob", 1234.6);
    bob.skill = 1234.4;
    bob.Strength = 50;
    bob.Joust = -3;
    bob.ZolkGold = 1e6;
    bob.BankGold = 2.6;
    bob.savedpr = 5;
    bob.TalkedTris = 1;
    bob.WashroomYet = -1;
    bob.hadvegg = 1;
    bob.vLan = 1;
    bob.trained = 1;
    writeModulePlayers({bob});
    writeHostPlayers({hostPlayer("BOB", "`4Rob")});
    edit("q");

    const Frame& s = atKey(0);
    const std::string rows[] = {
        "",
        "",
        rowOf({{27, "** PLAYER EDITOR v1.17!**"}}),
        rowOf({{30, "File Position: [0]"}}),
        rowOf({{3, "(N)ame:"}, {15, "Bob"}, {40, "(H)eroic Deed:"}, {60, "No"}}),
        rowOf({{6, "Nick:"}, {15, "Rob"}, {40, "(T)urns jousting:"}, {60, "-3"}}),
        rowOf({{3, "(J)ousting skill:"}, {25, "1234"}, {40, "(V)isited Lan:"}, {60, "Yes"}}),
        rowOf({{3, "(E)xperience:"}, {25, "1235"}, {40, "(B)een to Lisa:"}, {60, "No"}}),
        rowOf({{3, "(S)trength:"}, {25, "50"}, {40, "(W)as Trained:"}, {60, "Yes"}}),
        rowOf({{3, "(D)efence:"}, {25, "0"}, {40, "(G)ambled:"}, {60, "No"}}),
        rowOf({{3, "(1) Saved Princess:"}, {25, "Yes"}, {40, "(Z)olk money:"}, {55, "1000000"}}),
        rowOf({{3, "(2) Had Drink:"}, {25, "No"}, {40, "(I)n bank:"}, {55, "3"}}),
        rowOf({{3, "(3) Talked, Zizuzav:"}, {25, "Yes"}}),
        rowOf({{3, "(4) Had Beer:"}, {25, "No"}}),
        rowOf({{3, "(5) Used Washroom:"}, {25, "Yes"}}),
        rowOf({{3, "(6) Had Special:"}, {25, "No"}}),
        rowOf({{3, "(7) Had Vegitable:"}, {25, "Yes"}}),
        "",
        rowOf({{3, "(]) Advance one          ([) Back one"}}),
        rowOf({{3, "(X) Delete this player"}}),
        rowOf({{3, "(Q)uit and save changes..."}}),
    };
    for (int r = 1; r <= 25; ++r) {
        const std::string expected = r <= 21 && !rows[r - 1].empty() ? rows[r - 1] : std::string(80, ' ');
        EXPECT_EQ(s.rowText(r), expected) << "row " << r;
    }

    EXPECT_TRUE(coloursAt(s, 27, 3, 3, 15));
    EXPECT_TRUE(coloursAt(s, 30, 3, 20, 10));
    EXPECT_TRUE(coloursAt(s, 50, 3, 2, 15));
    EXPECT_TRUE(coloursAt(s, 30, 4, 16, 2));
    EXPECT_TRUE(coloursAt(s, 46, 4, 1, 15));
    EXPECT_TRUE(coloursAt(s, 47, 4, 1, 2));
    // Labels: "(" and the rest light green, the key magenta; values white.
    struct Label {
        int col, row, length, valueCol, valueLength;
    };
    const Label labels[] = {
        {3, 5, 7, 15, 3},   {3, 7, 17, 25, 4},  {3, 8, 13, 25, 4},  {3, 9, 11, 25, 2},  {3, 10, 10, 25, 1},
        {3, 11, 19, 25, 3}, {3, 12, 14, 25, 2}, {3, 13, 20, 25, 3}, {3, 14, 13, 25, 2}, {3, 15, 18, 25, 3},
        {3, 16, 16, 25, 2}, {3, 17, 18, 25, 3}, {40, 5, 14, 60, 2}, {40, 6, 17, 60, 2}, {40, 7, 14, 60, 3},
        {40, 8, 15, 60, 2}, {40, 9, 14, 60, 3}, {40, 10, 10, 60, 2}, {40, 11, 13, 55, 7}, {40, 12, 10, 55, 1},
    };
    for (const Label& l : labels) {
        SCOPED_TRACE(testing::Message() << "label at " << l.col << "," << l.row);
        EXPECT_TRUE(coloursAt(s, l.col, l.row, 1, 10));
        EXPECT_TRUE(coloursAt(s, l.col + 1, l.row, 1, 5));
        EXPECT_TRUE(coloursAt(s, l.col + 2, l.row, static_cast<std::size_t>(l.length - 2), 10));
        EXPECT_TRUE(coloursAt(s, l.valueCol, l.row, static_cast<std::size_t>(l.valueLength), 15));
    }
    EXPECT_TRUE(coloursAt(s, 6, 6, 5, 9));
    EXPECT_TRUE(coloursAt(s, 15, 6, 3, 4)) << "the nick's own colour code takes effect";
    // Menu lines: green text, the keys magenta, Q red.
    EXPECT_TRUE(coloursAt(s, 3, 19, 1, 2));
    EXPECT_TRUE(coloursAt(s, 4, 19, 1, 5));
    EXPECT_TRUE(coloursAt(s, 5, 19, 23, 2));
    EXPECT_TRUE(coloursAt(s, 29, 19, 1, 5));
    EXPECT_TRUE(coloursAt(s, 30, 19, 10, 2));
    EXPECT_TRUE(coloursAt(s, 4, 20, 1, 5));
    EXPECT_TRUE(coloursAt(s, 5, 20, 20, 2));
    EXPECT_TRUE(coloursAt(s, 4, 21, 1, 4));
    EXPECT_TRUE(coloursAt(s, 5, 21, 24, 2));

    EXPECT_EQ(s.cursorShape(), CursorShape::hidden);
    EXPECT_EQ(s.cursorRow(), 22);
    EXPECT_EQ(s.cursorColumn(), 1);
    EXPECT_EQ(m.con.cursorShape(), CursorShape::normal);
}

TEST_F(PlayerEditorScreen, LongValuesAreOverwrittenByWhatIsDrawnLater) {
    const std::string longName = "Maximilian-Alexander-Konstantin-von-Hohenberg-Bad";  // 49 characters
    zolkUser max = modulePlayer(longName, 1e30);
    max.BankGold = 1e30;
    writeModulePlayers({max});
    writeHostPlayers({hostPlayer(longName, "Max")});
    edit("q");
    const Frame& s = atKey(0);
    const std::string huge = formatted("%.0f", 1e30);
    ASSERT_EQ(huge.size(), 31u);
    // The name runs under the right column, which is drawn after it.
    EXPECT_EQ(textAt(s, 15, 5, 25), longName.substr(0, 25));
    EXPECT_EQ(textAt(s, 40, 5, 25), "(H)eroic Deed:" + longName.substr(39, 6) + "No" + longName.substr(47, 2) + " ");
    // Experience reaches column 55: the label of the right column covers
    // its middle, the end stays.
    EXPECT_EQ(textAt(s, 25, 8, 31), huge.substr(0, 15) + "(B)een to Lisa:" + huge.substr(30));
    // Money in the bank wraps into row 13, where the left column's label
    // is drawn after it.
    EXPECT_EQ(textAt(s, 55, 12, 26), huge.substr(0, 26));
    EXPECT_EQ(textAt(s, 1, 13, 22), huge.substr(26, 2) + "(3) Talked, Zizuzav:");
}

TEST_F(PlayerEditorScreen, BrowsingWrapsAroundAndWritesEachRecordBack) {
    writeModulePlayers({modulePlayer("Ann"), modulePlayer("Bob"), modulePlayer("Cid")});
    writeHostPlayers({hostPlayer("Ann", "A"), hostPlayer("Bob", "B"), hostPlayer("Cid", "C")});
    edit("]]1][[q");
    const char* positions[] = {"[0]", "[1]", "[2]", "[2]", "[0]", "[2]", "[1]"};
    const char* names[] = {"Ann", "Bob", "Cid", "Cid", "Ann", "Cid", "Bob"};
    for (std::size_t n = 0; n < std::size(positions); ++n) {
        EXPECT_EQ(positionLine(n), std::string("File Position: ") + positions[n] + "  ") << "key " << n;
        EXPECT_EQ(nameAt(n).substr(0, 3), names[n]) << "key " << n;
    }
    EXPECT_EQ(storedPlayer(2).savedpr, 1) << "the change to Cid was written when leaving him";
    EXPECT_EQ(moduleFileBytes().size(), 390u);
    EXPECT_EQ(m.clock.slept, 0);
    EXPECT_TRUE(noLocksLeft());
}

TEST_F(PlayerEditorScreen, WithOneRecordBothWaysStayAndWrite) {
    writeModulePlayers({modulePlayer("Ann")});
    writeHostPlayers({hostPlayer("Ann", "A")});
    m.keys.type("2]");
    m.keys.type("3[");
    m.keys.type("4");
    m.keys.type("\x1b");  // no command: the change is only held
    m.keys.extended(81);  // Page Down's second code is "Q": it does not quit
    m.runUntilWait(PlayerEditor);
    EXPECT_EQ(positionLine(2), "File Position: [0]  ");
    EXPECT_EQ(positionLine(4), "File Position: [0]  ");
    const zolkUser stored = storedPlayer(0);
    EXPECT_EQ(stored.HadDrink, 1);
    EXPECT_EQ(stored.TalkedTris, 1);
    EXPECT_EQ(stored.HadFlatBeer, 0);
    EXPECT_TRUE(noLocksLeft());
}

TEST_F(PlayerEditorScreen, EveryFlagKeyTogglesItsOwnFlag) {
    zolkUser all = modulePlayer("Ann");
    for (std::int16_t* flag : {&all.savedpr, &all.HadDrink, &all.TalkedTris, &all.HadFlatBeer, &all.WashroomYet,
                               &all.hadspecial, &all.hadvegg, &all.vLisa, &all.GambledYet, &all.deeddone, &all.vLan,
                               &all.trained})
        *flag = 5;
    writeModulePlayers({all});
    writeHostPlayers({hostPlayer("Ann", "A")});
    struct Flag {
        char key;
        std::size_t offset;
        int row, col;
    };
    const Flag flags[] = {
        {'1', 76, 11, 25}, {'2', 56, 12, 25}, {'3', 60, 13, 25}, {'4', 58, 14, 25}, {'5', 52, 15, 25}, {'6', 64, 16, 25},
        {'7', 66, 17, 25}, {'b', 68, 8, 60},  {'g', 54, 10, 60}, {'h', 72, 5, 60},  {'v', 70, 7, 60},  {'w', 62, 9, 60},
    };
    for (const Flag& flag : flags) {
        SCOPED_TRACE(flag.key);
        writeModulePlayers({all});
        m.keys = ScriptedKeyboard{};
        m.keys.type(std::string{flag.key, flag.key, flag.key, 'q'});
        m.run(PlayerEditor);
        EXPECT_EQ(textAt(atKey(0), flag.col, flag.row, 3), "Yes");
        EXPECT_EQ(textAt(atKey(1), flag.col, flag.row, 3), "No ");
        EXPECT_EQ(textAt(atKey(2), flag.col, flag.row, 3), "Yes");
        EXPECT_EQ(textAt(atKey(3), flag.col, flag.row, 3), "No ");
        std::string expected = bytesOf(all);
        expected[flag.offset] = 0;
        expected[flag.offset + 1] = 0;
        EXPECT_EQ(moduleFileBytes(), expected);
    }
}

TEST_F(PlayerEditorScreen, NumbersAreTypedAfterTheirPrompts) {
    writeModulePlayers({modulePlayer("Ann", 5)});
    writeHostPlayers({hostPlayer("Ann", "A")});
    struct Entry {
        std::string keys;
        std::string prompt;
        std::size_t offset;
        std::string value;  // the stored bytes
    };
    auto real = [](double v) {
        std::string bytes(8, '\0');
        le::putDouble(reinterpret_cast<std::uint8_t*>(bytes.data()), v);
        return bytes;
    };
    const Entry entries[] = {
        {"e12q", "Zolk Exp: ", 82, real(12)},
        {"Z\r\r 1.5e3q", "Zolk money on hand: ", 90, real(1500)},
        {"i-7.25Q", "Money In Bank: ", 98, real(-7.25)},
        {"s3 q", "Strength: ", 106, real(3)},
        {"d.5q", "Defence: ", 114, real(0.5)},
        {"j99q", "Jousting Skill: ", 122, real(99)},
        {"t-12q", "Turns Jousting: ", 74, std::string("\xF4\xFF", 2)},
        {"e q", "Zolk Exp: ", 82, real(5)},  // no number: the value stays
    };
    const std::string before = moduleFileBytes();
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.keys);
        writeFile(zolkFile(), before);
        m.keys = ScriptedKeyboard{};
        m.keys.type(e.keys);
        EXPECT_EQ(m.run(PlayerEditor), std::nullopt);
        EXPECT_EQ(m.keys.keysLeft(), 0u);
        std::string expected = before;
        expected.replace(e.offset, e.value.size(), e.value);
        EXPECT_EQ(moduleFileBytes(), expected);
        const Frame& prompt = atKey(1);
        EXPECT_EQ(textAt(prompt, 1, 24, e.prompt.size()), e.prompt);
        EXPECT_TRUE(coloursAt(prompt, 1, 24, e.prompt.size(), 2));
        EXPECT_EQ(prompt.cursorShape(), CursorShape::normal);
    }
}

// Esc leaves a prompt with the field as it was, whatever was typed before
// it, and does nothing as a command: the record stays byte for byte.
TEST_F(PlayerEditorScreen, EscLeavesEveryEntryWithItsFieldAsItWas) {
    writeModulePlayers({modulePlayer("Ann", 5)});
    writeHostPlayers({hostPlayer("Ann", "A")});
    const std::string before = moduleFileBytes();
    for (const char* keys : {"J\x1b", "E12\x1b", "S3\x1b", "D-.5\x1b", "Z1e3\x1b", "I\x1b", "T-12\x1b", "N\x1b",
                             "NZed\x1b", "N  \x1b"}) {
        SCOPED_TRACE(keys);
        writeFile(zolkFile(), before);
        m.keys = ScriptedKeyboard{};
        m.keys.type(keys).type("q");
        EXPECT_EQ(m.run(PlayerEditor), std::nullopt);
        EXPECT_EQ(m.keys.keysLeft(), 0u);
        EXPECT_EQ(moduleFileBytes(), before);
        // The key after the Esc is read at the player screen, drawn as it was.
        const Frame& after = m.keys.screenAtWait(m.keys.keysRead() - 1);
        EXPECT_EQ(textAt(after, 15, 5, 4), "Ann ");
    }
}

TEST_F(PlayerEditorScreen, ANewNameShowsWholeAfterMovingAwayAndBack) {
    writeModulePlayers({modulePlayer("Bob"), modulePlayer("Ann")});
    writeHostPlayers({hostPlayer("Bob", "B"), hostPlayer("Ann", "A"), hostPlayer("Bartholomew", "Bart")});
    // The blank that ends the name is the next command, which does nothing.
    edit("nBartholomew ][q");
    EXPECT_EQ(textAt(atKey(12), 1, 24, 22), "New Name: Bartholomew ");
    EXPECT_EQ(nameAt(13), "Bartholomew         ");
    EXPECT_EQ(nameAt(14).substr(0, 4), "Ann ");
    EXPECT_EQ(nameAt(15), "Bartholomew         ");
    EXPECT_EQ(textAt(atKey(15), 15, 6, 5), "Bart ");
    const zolkUser stored = storedPlayer(0);
    EXPECT_EQ(stored.lreal_names, 11);
    EXPECT_EQ(std::string(stored.real_names, 50), "Bartholomew" + std::string(39, '\0'));
}

// ], [ and Q write only a player that the operator changed. A player left
// as it was read, a flag toggled back to what it read (a stored 5 reads yes
// again) and a number typed over with the same value write nothing: the
// stored bytes stay, the name's blanks behind it and the 5 included.
TEST_F(PlayerEditorScreen, AnUnchangedPlayerIsNeverWritten) {
    zolkUser spaced = modulePlayer("Bob  ", 7);  // read back as Bob
    spaced.GambledYet = 5;
    writeModulePlayers({modulePlayer("Ann", 3), spaced});
    writeHostPlayers({hostPlayer("Ann", "A"), hostPlayer("Bob", "B")});
    const std::string before = moduleFileBytes();
    ScriptedKeyboard nameLeftEmpty;  // an arrow ends the entry with nothing in it
    nameLeftEmpty.type("]n\bx\b").up().type("]x\r[q");
    for (const char* keys : {"][]q", "]gg[q", "]e7 ]q", ""}) {
        SCOPED_TRACE(keys);
        m.keys = *keys ? ScriptedKeyboard{} : nameLeftEmpty;
        m.keys.type(keys);
        EXPECT_EQ(m.run(PlayerEditor), std::nullopt);
        EXPECT_EQ(m.keys.keysLeft(), 0u);
        EXPECT_EQ(moduleFileBytes(), before);
        EXPECT_TRUE(noLocksLeft());
    }
}

// A change is written into the record as it stands, and the fields the
// operator left alone keep their stored bytes.
TEST_F(PlayerEditorScreen, AChangeWritesTheChangedFieldOnly) {
    zolkUser spaced = modulePlayer("Bob  ", 7);
    writeModulePlayers({modulePlayer("Ann", 3), spaced});
    writeHostPlayers({hostPlayer("Ann", "A"), hostPlayer("Bob", "B")});
    edit("]4q");
    zolkUser expected = spaced;
    expected.HadFlatBeer = 1;
    EXPECT_EQ(moduleFileBytes(), bytesOf(std::vector{modulePlayer("Ann", 3), expected}));
}

// What the operator types at the prompts is what ZOLKPPL.DAT holds after Q.
// Backspace takes back; control keys, keys past a name's 49 characters and
// reals the screen cannot show in their column beep and change nothing; a
// key that cannot continue a number ends it and is the next command.
TEST_F(PlayerEditorScreen, WhatIsTypedIsWhatIsStored) {
    const zolkUser ann = modulePlayer("Ann", 5);
    const auto named = [&](const std::string& name) {
        zolkUser rec = ann;
        setPlayerName(rec, name.c_str());
        return rec;
    };
    const auto with = [&](auto change) {
        zolkUser rec = ann;
        change(rec);
        return rec;
    };
    const std::string fortyNine = "Maximilian-Alexander-Konstantin-von-Hohenberg-Bad";
    const std::string widestLeft(15, '9');   // columns 25 to 39, up to the right column's labels
    const std::string widestRight = "77371252455336267181195264";  // 2 to the 86th: columns 55 to 80
    struct Case {
        std::string keys;
        zolkUser stored;
        int bells;
    };
    const Case cases[] = {
        {"nBobb\by q", named("Boby"), 0},
        {"nB\x05o\x01" "b\x7f q", named("Bob"), 3},
        {"n\b\x05\r Al\b\b\bCy\x1a\x02 q", named("Cy"), 3},
        {"n" + fortyNine + "qx\x05 q", named(fortyNine), 3},
        {"n" + fortyNine + "q\b\bxy q", named(fortyNine.substr(0, 47) + "xy"), 1},
        {"e12\b3q", with([](zolkUser& r) { r.ZolkExp = 13; }), 0},
        {"e12\b\b\b-4\x05q", with([](zolkUser& r) { r.ZolkExp = -4; }), 1},
        {"e1e400q", ann, 1},
        {"e1e999\b\b\b2q", with([](zolkUser& r) { r.ZolkExp = 100; }), 0},
        {"e" + widestLeft + "q", with([&](zolkUser& r) { r.ZolkExp = std::stod(widestLeft); }), 0},
        {"e" + widestLeft + "9q", ann, 1},
        {"s-" + widestLeft + "q", ann, 1},
        {"j1e15q", ann, 1},
        {"z" + widestRight + "q", with([&](zolkUser& r) { r.ZolkGold = std::stod(widestRight); }), 0},
        {"i" + widestRight + "9q", ann, 1},
        {"t12\b5q", with([](zolkUser& r) { r.Joust = 15; }), 0},
        {"d7\b\b\x01q", ann, 1},
    };
    writeHostPlayers({hostPlayer("Ann", "A")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        writeModulePlayers({ann});
        m.keys = ScriptedKeyboard{};
        const int bellsBefore = m.con.bellsRung();
        edit(c.keys);
        EXPECT_EQ(moduleFileBytes(), bytesOf(c.stored));
        EXPECT_EQ(m.con.bellsRung() - bellsBefore, c.bells);
        EXPECT_TRUE(noLocksLeft());
    }
}

// The echo of an entry shows what is typed: Backspace takes the last
// character off the screen too, and refused keys leave no trace.
TEST_F(PlayerEditorScreen, BackspaceTakesTheCharacterOffTheScreen) {
    writeModulePlayers({modulePlayer("Ann")});
    writeHostPlayers({hostPlayer("Ann", "A"), hostPlayer("Boby", "B")});
    edit("nBobb\by\x05 q");
    EXPECT_EQ(test::rowOf(atKey(5), 24), "New Name: Bobb");
    EXPECT_EQ(test::rowOf(atKey(6), 24), "New Name: Bob");
    EXPECT_EQ(test::rowOf(atKey(8), 24), "New Name: Boby") << "the refused Ctrl-E shows nothing";
    EXPECT_EQ(atKey(8).cursorColumn(), 15);
    EXPECT_EQ(nameAt(9), "Boby                ");
}

TEST_F(PlayerEditorScreen, DeleteAnsweredNoLosesTheUnsavedChange) {
    writeModulePlayers({modulePlayer("Ann"), modulePlayer("Bob")});
    writeHostPlayers({hostPlayer("Ann", "A"), hostPlayer("Bob", "B")});
    const std::string before = moduleFileBytes();
    m.keys.type("1x");
    m.keys.type("an");
    m.runUntilWait(PlayerEditor);
    const Frame& asked = atKey(2);
    EXPECT_EQ(textAt(asked, 1, 22, 36), "Are you certain! DELETE: Ann? (Y/N) ");
    EXPECT_TRUE(coloursAt(asked, 26, 22, 3, 14));
    EXPECT_EQ(textAt(atKey(1), 25, 11, 3), "Yes");
    EXPECT_EQ(textAt(atKey(4), 25, 11, 3), "No ") << "the record was read again";
    EXPECT_EQ(moduleFileBytes(), before);
    EXPECT_TRUE(noLocksLeft());
}

TEST_F(PlayerEditorScreen, DeleteRemovesEveryRecordOfTheName) {
    writeModulePlayers({modulePlayer("Ann"), modulePlayer("Bob"), modulePlayer("Cid"), modulePlayer("BOB")});
    writeHostPlayers({hostPlayer("Ann", "A"), hostPlayer("Bob", "B"), hostPlayer("Cid", "C")});
    // Bob at 1 goes twice; Cid, then the last one, goes from position 1.
    edit("]Xy[[Xyq");
    EXPECT_EQ(textAt(atKey(2), 1, 22, 28), "Are you certain! DELETE: Bob");
    EXPECT_EQ(positionLine(3), "File Position: [1]  ");
    EXPECT_EQ(nameAt(3).substr(0, 4), "Cid ");
    EXPECT_EQ(nameAt(4).substr(0, 4), "Ann ");
    EXPECT_EQ(nameAt(5).substr(0, 4), "Cid ");
    EXPECT_EQ(positionLine(7), "File Position: [0]  ");
    EXPECT_EQ(nameAt(7).substr(0, 4), "Ann ");
    EXPECT_EQ(moduleFileBytes(), bytesOf(modulePlayer("Ann")));
    EXPECT_TRUE(noLocksLeft());
}

// X deletes the player on the screen: a stored name with blanks behind it
// inside its length is the name shown, and so is every record of it.
TEST_F(PlayerEditorScreen, DeleteTakesThePlayerAsShown) {
    writeModulePlayers({modulePlayer("Bob \r"), modulePlayer("Ann"), modulePlayer("BOB")});
    writeHostPlayers({hostPlayer("Ann", "A"), hostPlayer("Bob", "B")});
    edit("Xyq");
    EXPECT_EQ(textAt(atKey(1), 1, 22, 36), "Are you certain! DELETE: Bob? (Y/N) ");
    EXPECT_EQ(nameAt(2).substr(0, 4), "Ann ");
    EXPECT_EQ(moduleFileBytes(), bytesOf(modulePlayer("Ann")));
    EXPECT_EQ(findRow(atKey(2), "Nothing was deleted"), 0);
}

// The configuration on disk holds a player name of its own, which the
// module's game program may leave there: the lookup and the delete take the
// player on the screen, never that one.
TEST_F(PlayerEditorScreen, TheLookupAndTheDeleteTakeTheShownPlayerWhateverTheConfigurationHolds) {
    for (const char* stored : {"Cid", "Zed", ""}) {
        SCOPED_TRACE(stored);
        writeModulePlayers({modulePlayer("Ann"), modulePlayer("Bob"), modulePlayer("Cid")});
        writeHostPlayers({hostPlayer("Ann", "Annie"), hostPlayer("Bob", "Bobby"), hostPlayer("Cid", "Cidney")});
        setField(cfg.real_names, stored);
        const MytempsBytes bytes = encodeMytemps(cfg);
        writeFile(m.moduleDir / "ZOLKVALS.CFG", std::string(bytes.begin(), bytes.end()));
        m.keys = ScriptedKeyboard{};
        edit("]Xyq");
        EXPECT_EQ(textAt(atKey(0), 6, 6, 15), "Nick:    Annie ");
        EXPECT_EQ(textAt(atKey(1), 6, 6, 15), "Nick:    Bobby ");
        EXPECT_EQ(textAt(atKey(2), 1, 22, 36), "Are you certain! DELETE: Bob? (Y/N) ");
        EXPECT_EQ(moduleFileBytes(), bytesOf(std::vector{modulePlayer("Ann"), modulePlayer("Cid")}));
        EXPECT_TRUE(noLocksLeft());
    }
}

TEST_F(PlayerEditorScreen, APlayerWithoutAHostRecordHasAnEmptyNick) {
    writeModulePlayers({modulePlayer("Ann"), modulePlayer("Bob")});
    writeHostPlayers({hostPlayer("Ann", "Annie")});
    edit("] q");
    const Frame& note = atKey(1);
    EXPECT_EQ(textAt(note, 1, 22, 28), "NOTE: The user >>>>>Bob<<<<<");
    EXPECT_EQ(textAt(note, 1, 23, 6), "<MORE>");
    EXPECT_EQ(textAt(atKey(2), 1, 6, 30), rowOf({{6, "Nick:"}}).substr(0, 30));
    EXPECT_EQ(nameAt(2).substr(0, 3), "Bob");
}

TEST_F(PlayerEditorScreen, ANoteAtEntryStandsUnderTheTitle) {
    writeModulePlayers({modulePlayer("Ann")});
    writeHostPlayers({});
    edit(" q");
    EXPECT_EQ(textAt(atKey(0), 27, 3, 25), "** PLAYER EDITOR v1.17!**");
    EXPECT_EQ(textAt(atKey(0), 1, 4, 28), "NOTE: The user >>>>>Ann<<<<<");
    EXPECT_EQ(textAt(atKey(0), 1, 5, 6), "<MORE>");
}

// With no player in the file there is nothing to show or write: the screen
// says so and Q leaves it; no file is created and none is written.
TEST_F(PlayerEditorScreen, WithoutPlayersOnlyQuitIsOffered) {
    writeHostPlayers({hostPlayer("Ann", "A")});
    struct Case {
        const char* what;
        bool fileThere;
        std::string keys;
    };
    const Case cases[] = {
        {"missing file", false, "..]x1ey q"},  // two pauses first
        {"empty file", true, "]x[1n q"},
        {"only a piece of a record", true, "]x1q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(zolkFile());
        const std::string content = std::string(c.what).starts_with("only") ? std::string(100, 'A') : "";
        if (c.fileThere) writeFile(zolkFile(), content);
        m.keys = ScriptedKeyboard{};
        edit(c.keys);
        const Frame& s = m.con.frame();
        EXPECT_EQ(textAt(s, 27, 3, 25), "** PLAYER EDITOR v1.17!**");
        EXPECT_EQ(textAt(s, 3, 5, 26), "No players in ZOLKPPL.DAT.");
        EXPECT_EQ(textAt(s, 3, 21, 7), "(Q)uit ");
        EXPECT_TRUE(coloursAt(s, 4, 21, 1, 4));
        for (int r : {4, 6, 19, 20}) EXPECT_EQ(m.row(r), "") << "row " << r;
        EXPECT_EQ(std::filesystem::exists(zolkFile()), c.fileThere);
        if (c.fileThere) {
            EXPECT_EQ(moduleFileBytes(), content);
        }
        EXPECT_TRUE(noLocksLeft());
    }
}

TEST_F(PlayerEditorScreen, MissingFileShowsBothMessagesUnderTheTitle) {
    writeHostPlayers({});
    edit("abq");
    EXPECT_EQ(textAt(atKey(0), 1, 5, 56), "`red`Data file not found...attempting to make another...");
    EXPECT_EQ(textAt(atKey(0), 1, 6, 6), "<MORE>");
    EXPECT_EQ(textAt(atKey(1), 1, 7, 7), "ERROR!!");
}

TEST_F(PlayerEditorScreen, DeletingTheOnlyPlayerLeavesNothingToWrite) {
    writeModulePlayers({modulePlayer("Ann"), modulePlayer("ann")});
    writeHostPlayers({hostPlayer("Ann", "A")});
    edit("1xy]1q");
    EXPECT_EQ(textAt(m.con.frame(), 3, 5, 26), "No players in ZOLKPPL.DAT.");
    EXPECT_EQ(moduleFileBytes(), "") << "the deleted player was written back";
    EXPECT_TRUE(noLocksLeft());
}

TEST_F(PlayerEditorScreen, AMissingHostFileEndsTheProgram) {
    writeModulePlayers({modulePlayer("Ann")});
    m.keys.type(" ");
    EXPECT_EQ(m.run(PlayerEditor), 0);
    EXPECT_NE(m.row(5).find("player.dat"), std::string::npos);
    EXPECT_TRUE(noLocksLeft());
}

}  // namespace
}  // namespace zolk::test
