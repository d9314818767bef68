// Names from the board reach the operator as text: a control byte in a file's
// or a directory's name is shown as \xNN on the screen, never obeyed (no
// bell, no carriage return, no backspace that rewrites a question), and
// every byte outside printable ASCII is \xNN on standard error.
#include "platform/shown_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/configure.h"
#include "players/player_fixtures.h"
#include "players/zolk_file.h"
#include "support/module_setup.h"

namespace zolk::test {
namespace {

namespace fs = std::filesystem;

TEST(ShownText, ControlBytesStandAsHexOnTheScreenAndAllButPrintableAsciiOnStandardError) {
    struct Case {
        std::string text, onScreen, inAscii;
    };
    const Case cases[] = {
        {"C:\\DOORS\\ZOLK\\", "C:\\DOORS\\ZOLK\\", "C:\\DOORS\\ZOLK\\"},
        {"`4RED`` ~", "`4RED`` ~", "`4RED`` ~"},
        {"A\a\r\b\n\vZ", "A\\x07\\x0D\\x08\\x0A\\x0BZ", "A\\x07\\x0D\\x08\\x0A\\x0BZ"},
        {"/srv/x\x1b]0;PWN\a", "/srv/x\\x1B]0;PWN\\x07", "/srv/x\\x1B]0;PWN\\x07"},
        {std::string("a\0b", 3), "a\\x00b", "a\\x00b"},
        // The PC's glyphs above 126 stay on the screen.
        {"caf\x82\x7f\xff", "caf\x82\x7f\xff", "caf\\x82\\x7F\\xFF"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inAscii);
        EXPECT_EQ(screenSafe(c.text), c.onScreen);
        EXPECT_EQ(asciiSafe(c.text), c.inAscii);
    }
}

// A bell, a carriage return and a backspace in the name of the module's
// directory, as a member of the board's group can make it.
const std::string kHostileDir = "Z\a\r\bK";
const std::string kHostileDirShown = "Z\\x07\\x0D\\x08K";

// The player file's changes and reports, in a module directory whose name
// holds control bytes.
class HostileNames : public PlayerFiles {
protected:
    HostileNames() {
        fs::create_directory(dir());
        setField(cfg.zolksdir, (m.moduleDir.dos() + kHostileDir + "\\").c_str());
    }
    fs::path dir() const { return m.moduleDir / kHostileDir; }

    // Saves a change of the first player, Ann; the keys answer what the
    // change asks.
    void save(const std::string& keys) {
        m.keys.type(keys);
        m.run([&](Dos& dos) { saveChangedFields(dos, &cfg, modulePlayer("Ann", 1), modulePlayer("Ann", 7), 0); });
    }
    // Every screen the operator saw, and the one that stands.
    std::string everythingShown() const {
        std::string all;
        for (std::size_t n = 0; n < m.keys.keysRead(); ++n) all += screenText(m.keys.screenAtWait(n));
        return all + screenText(m.con.frame());
    }
    void expectShownNeverObeyed(const std::string& shownName) const {
        EXPECT_EQ(m.con.bellsRung(), 0);
        EXPECT_NE(everythingShown().find(shownName), std::string::npos) << everythingShown();
    }
};

TEST_F(HostileNames, TheTwinNoticeShowsTheDirectory) {
    writeFile(dir() / "ZOLKPPL.DAT", bytesOf(std::vector{modulePlayer("Ann", 1)}));
    writeFile(dir() / "zolkppl.dat", "");
    save("    ");
    expectShownNeverObeyed(kHostileDirShown);
    EXPECT_NE(everythingShown().find("differ only in letter case"), std::string::npos);
}

TEST_F(HostileNames, TheRefusalOfALockNameShowsTheDirectory) {
    writeFile(dir() / "ZOLKPPL.DAT", bytesOf(std::vector{modulePlayer("Ann", 1)}));
    fs::create_directory(dir() / "ZOLKPPL.DAX");
    save(" ");
    expectShownNeverObeyed(kHostileDirShown);
    EXPECT_NE(everythingShown().find("is not a lock this program can use"), std::string::npos);
}

TEST_F(HostileNames, TheMissingFileReportShowsTheDirectory) {
    save(" ");
    expectShownNeverObeyed(kHostileDirShown);
    EXPECT_NE(everythingShown().find("was not found!"), std::string::npos);
}

// A link whose target's name holds a carriage return, a vertical tab and 90
// backspaces, followed by a question of its own, cannot rewrite the offer
// to put the old content back: the offer stands whole on its row.
TEST_F(HostileNames, TheOfferOfTheOldContentCannotBeRewrittenByTheName) {
    const std::string target = "victim\r\v" + std::string(90, '\b') + "Throw the board away? Y or N [Y]:";
    writeFile(dir() / target, bytesOf(std::vector{modulePlayer("Ann", 1)}));
    writeFile(dir() / (target + ".zolkold"), bytesOf(std::vector{modulePlayer("Old", 1)}));
    fs::create_symlink(target, dir() / "ZOLKPPL.DAT");
    save("N    ");
    ASSERT_GE(m.keys.keysRead(), 1u);
    const Frame& offer = m.keys.screenAtWait(0);
    const int row = findRow(offer, "Put the old content back? (Y/N) [Y]:");
    ASSERT_NE(row, 0) << screenText(offer);
    EXPECT_EQ(rowOf(offer, row), "Put the old content back? (Y/N) [Y]:");
    expectShownNeverObeyed("victim\\x0D\\x0B\\x08\\x08\\x08");
}

// The configuration screen shows the directories as the file holds them:
// their colour codes colour them, and a control byte is shown, not obeyed.
TEST(ConfigurationScreenNames, AControlByteInADirectoryIsShownAndItsColourCodesStillWork) {
    Machine m;
    writeModuleConfig(m, "C:\\T\a\r\bQ\\", "C:\\Z`4K\\");
    m.keys.type("q");
    ASSERT_EQ(m.run(Configure), std::nullopt);
    const Frame& s = m.keys.screenAtWait(0);
    EXPECT_EQ(textAt(s, 3, 5, 20), "(A)....Path to tarq:");
    EXPECT_EQ(textAt(s, 30, 5, 19), "C:\\T\\x07\\x0D\\x08Q\\ ");
    EXPECT_EQ(textAt(s, 30, 6, 7), "C:\\ZK\\ ");
    EXPECT_TRUE(coloursAt(s, 30, 6, 4, 15));
    EXPECT_TRUE(coloursAt(s, 34, 6, 2, 4));
    EXPECT_EQ(m.con.bellsRung(), 0);
}

}  // namespace
}  // namespace zolk::test
