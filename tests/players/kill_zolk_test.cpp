/*
 * Tests the player delete on ZOLKPPL.DAT through the test machine's console and disk: the
 * confirming prompt and its colours, which keys answer it, how names are matched, and what the
 * file holds afterwards. Each test writes the four module players, queues the operator's keys,
 * runs KillZolk and compares the file byte for byte with the records that should remain. Some
 * cases route the Dos through FaultyIo, so that a chosen write or rename fails or stops. Those
 * cases show that a refused or interrupted rewrite leaves every record in place.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "players/player_fixtures.h"
#include "players/zolk_file.h"
#include "support/faulty_io.h"

namespace zolk::test {
namespace {

class DeletePlayer : public PlayerFiles {
protected:
    // Bob and bOB differ only in letter case, so a delete of Bob takes records 0 and 2. Each
    // record gets its own experience, so equal bytes prove which records stayed.
    const std::vector<zolkUser> players = {modulePlayer("Bob", 1), modulePlayer("Ann", 2), modulePlayer("bOB", 3),
                                           modulePlayer("Cid", 4)};
    void SetUp() override { writeModulePlayers(players); }

    // Deletes the player of that name, answering with the keys given.
    std::optional<int> kill(const std::string& name, std::string_view keys, Dos* dos = nullptr) {
        // A nullopt result means KillZolk returned. A number is the status the program ended with,
        // as in the failed-rewrite cases.
        m.keys.type(keys);
        // A Dos passed in replaces the machine's own, which is how the faulty file systems are
        // used; cfg is the same either way.
        return m.run([&](Dos& own) { KillZolk(dos ? *dos : own, &cfg, name); });
    }
};

TEST_F(DeletePlayer, AsksInColourAndYesDropsEveryRecordOfTheName) {
    EXPECT_EQ(kill("Bob", "Y"), std::nullopt);
    EXPECT_EQ(moduleFileBytes(), bytesOf(std::vector{players[1], players[3]}));
    EXPECT_TRUE(noLocksLeft());

    const Frame& s = m.keys.screenAtWait(0);
    EXPECT_EQ(textAt(s, 1, 1, 36), "Are you certain! DELETE: Bob? (Y/N) ");
    EXPECT_TRUE(coloursAt(s, 1, 1, 17, 10));
    EXPECT_TRUE(coloursAt(s, 18, 1, 6, 4));
    EXPECT_TRUE(coloursAt(s, 24, 1, 2, 2));
    EXPECT_TRUE(coloursAt(s, 26, 1, 3, 14));
    EXPECT_TRUE(coloursAt(s, 29, 1, 9, 10));
    EXPECT_TRUE(coloursAt(s, 38, 1, 1, 5));
    EXPECT_TRUE(coloursAt(s, 39, 1, 2, 10));
    // After the answer the cursor stands at the start of the next row.
    EXPECT_EQ(m.con.cursorRow(), 2);
    EXPECT_EQ(m.con.cursorColumn(), 1);
}

TEST_F(DeletePlayer, NoOrEnterChangesNothingAndOtherKeysAreIgnored) {
    // In "abc N" the letters and the blank are passed over until N answers; Enter alone counts as
    // no.
    for (const char* keys : {"n", "\r", "abc N"}) {
        SCOPED_TRACE(keys);
        EXPECT_EQ(kill("Bob", keys), std::nullopt);
        EXPECT_EQ(m.keys.keysLeft(), 0u);
        EXPECT_EQ(moduleFileBytes(), bytesOf(players));
        EXPECT_TRUE(noLocksLeft());
    }
    EXPECT_EQ(m.row(1).find("abc"), std::string::npos) << "ignored keys were shown";
}

// Names compare as the editor shows them: whole, in any letter case, and
// without the blanks, carriage returns and line feeds behind them. When no
// record carries the name, the screen says so and pauses.
TEST_F(DeletePlayer, NamesMatchWholeAsTheEditorShowsThem) {
    // The blank and carriage return lie inside the stored length, so this record reads as Ann and
    // goes with "ann ".
    const zolkUser spaced = modulePlayer("Ann \r");  // blanks inside its length
    const zolkUser cut = modulePlayer("ANNE");
    zolkUser shortened = cut;
    // With its length cut to 3, the stored ANNE reads as ANN and is deleted with Ann, while cut,
    // at length 4, stays.
    shortened.lreal_names = 3;  // reads as ANN
    const std::string stored = bytesOf(players) + bytesOf(spaced) + bytesOf(cut) + bytesOf(shortened);
    // The 60 trailing bytes are less than one 130-byte record.
    writeFile(zolkFile(), stored + std::string(60, 'Z'));
    // Zed matches nothing, An is only a prefix and Annette runs past the name, so none of them
    // deletes anything.
    for (const char* name : {"Zed", "An", "Annette"}) {
        SCOPED_TRACE(name);
        m.con.clrscr();
        // y confirms and the blank answers the <MORE> pause after the not-found message.
        EXPECT_EQ(kill(name, "y "), std::nullopt);
        EXPECT_EQ(m.keys.keysLeft(), 0u);
        EXPECT_EQ(m.row(2), "Nothing was deleted: no player in ZOLKPPL.DAT has that name.");
        EXPECT_TRUE(coloursAt(m.con.frame(), 1, 2, 60, 4));
        EXPECT_EQ(rowOf(m.keys.screenAtWait(m.keys.keysRead() - 1), 3), "<MORE>");
    }
    // After the three runs that deleted nothing, the file holds only the whole records; the
    // 60-byte tail is gone.
    EXPECT_EQ(moduleFileBytes(), stored) << "the trailing piece is not copied back";
    m.con.clrscr();
    EXPECT_EQ(kill("ann ", "y"), std::nullopt);
    EXPECT_EQ(m.row(2), "");
    // Ann, the spaced record and the shortened one go; ANNE is a longer name and is kept.
    EXPECT_EQ(moduleFileBytes(), bytesOf(std::vector{players[0], players[2], players[3], cut}));
    EXPECT_TRUE(noLocksLeft());
}

// The configuration read from disk holds a player name of its own (the
// module's game program leaves one there); the delete offers, and takes
// out, the player it is handed, whatever that name is.
TEST_F(DeletePlayer, OffersThePlayerItIsHandedWhateverTheConfigurationHolds) {
    for (const char* stored : {"", "Ann", "Cid", "bob"}) {
        SCOPED_TRACE(stored);
        writeModulePlayers(players);
        mytemps onDisk = cfg;
        setField(onDisk.real_names, stored);
        const MytempsBytes bytes = encodeMytemps(onDisk);
        writeFile(m.moduleDir / "ZOLKVALS.CFG", std::string(bytes.begin(), bytes.end()));
        m.con.clrscr();
        m.keys.type("Y");
        // gettemps reads back the configuration just written; its own name field never decides
        // which player is offered.
        EXPECT_EQ(m.run([&](Dos& dos) {
                      const mytemps read = gettemps(dos, kCurrentDirectory);
                      KillZolk(dos, &read, "Ann");
                  }),
                  std::nullopt);
        EXPECT_EQ(textAt(m.keys.screenAtWait(m.keys.keysRead() - 1), 1, 1, 36), "Are you certain! DELETE: Ann? (Y/N) ");
        EXPECT_EQ(moduleFileBytes(), bytesOf(std::vector{players[0], players[2], players[3]}));
        EXPECT_TRUE(noLocksLeft());
    }
}

TEST_F(DeletePlayer, AFiftyCharacterNameIsFoundWhole) {
    const std::string fifty(50, 'q');
    // Fifty characters fill the whole name field, so the match must not depend on a terminator
    // inside it.
    writeModulePlayers({modulePlayer(fifty), players[1]});
    m.keys.type("Y");
    m.run([&](Dos& dos) { KillZolk(dos, &cfg, fifty); });
    EXPECT_EQ(moduleFileBytes(), bytesOf(players[1]));
}

TEST_F(DeletePlayer, AMissingFileIsLeftEmpty) {
    std::filesystem::remove(zolkFile());
    EXPECT_EQ(kill("Bob", "Y "), std::nullopt);
    // The missing file is created empty rather than left absent.
    EXPECT_TRUE(std::filesystem::exists(zolkFile()));
    EXPECT_EQ(moduleFileBytes(), "");
    EXPECT_TRUE(noLocksLeft());
}

TEST_F(DeletePlayer, TheRewrittenFileKeepsItsPermissions) {
    std::filesystem::permissions(zolkFile(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                 std::filesystem::perms::group_read);
    EXPECT_EQ(kill("Ann", "Y"), std::nullopt);
    struct stat info;
    ASSERT_EQ(::stat(zolkFile().c_str(), &info), 0);
    // Only the permission bits are compared: 0640 is the owner read-write plus group read set
    // above.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(moduleFileBytes(), bytesOf(std::vector{players[0], players[2], players[3]}));
}

TEST_F(DeletePlayer, AFailedRewriteKeepsEveryRecordAndEndsTheProgram) {
    using Call = FaultyIo::Call;
    struct Case {
        const char* what;
        Call call;  // every call of that kind fails from the nth on
        int nth;    // the side copy is written first, then the new content
        std::string reported;
    };
    // Each case stops the rewrite one step later, yet ZOLKPPL.DAT keeps its bytes and the message
    // names the file that failed.
    const Case cases[] = {
        {"side copy not written", Call::write, 1, "ZOLKPPL.DAX"},
        {"new content not written", Call::write, 2, "ZOLKPPL.DAT"},
        {"new content not put in place", Call::rename, 1, "ZOLKPPL.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FaultyIo io;
        io.failFrom(c.call, c.nth);
        DosFs fs(m.moduleDir.path().string(), io);
        Dos faulty{m.con, fs, m.clock};
        m.con.clrscr();
        // The blank answers the pause after the error. Status 0 shows the program ended instead of
        // returning.
        EXPECT_EQ(kill("Bob", "Y ", &faulty), 0);
        EXPECT_EQ(moduleFileBytes(), bytesOf(players));
        EXPECT_NE(m.row(3).find("Sorry but the file " + m.moduleDir.dos() + c.reported), std::string::npos)
            << m.row(3);
        EXPECT_TRUE(noLocksLeft());
    }
}

TEST_F(DeletePlayer, KilledHalfWayTheFileStillHoldsEveryRecord) {
    std::vector<zolkUser> many;
    for (int i = 0; i < 2000; ++i) many.push_back(modulePlayer(i % 2 ? "Bob" : "Ann" + std::to_string(i)));
    writeModulePlayers(many);  // 260,000 bytes: the new content is written in several blocks
    FaultyIo io;
    // The sixth write throws FaultyIo::Stopped partway through the rewrite's blocks, so KillZolk
    // never finishes.
    io.stopAt(FaultyIo::Call::write, 6);
    DosFs fs(m.moduleDir.path().string(), io);
    Dos faulty{m.con, fs, m.clock};
    m.keys.type("Y");
    EXPECT_THROW(KillZolk(faulty, &cfg, "Bob"), FaultyIo::Stopped);
    // Even so, the file on disk still reads as all 2000 original records.
    EXPECT_EQ(moduleFileBytes(), bytesOf(many));
}

}  // namespace
}  // namespace zolk::test
