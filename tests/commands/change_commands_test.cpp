#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "commands/command_harness.h"
#include "config/configfile.h"
#include "config/configure.h"
#include "config/installer.h"
#include "fourth/fourth_screen.h"
#include "hostlist/unreinst.h"
#include "players/player_editor.h"
#include "players/player_fixtures.h"
#include "support/module_setup.h"

namespace zolk::test {
namespace {

// A board on drive C: of its own: C:\DOORS\TARQ\ and C:\DOORS\ZOLK\, the
// module's directory the current one. Two boards laid out alike hold the
// same DOS paths, so that their files can be compared byte for byte.
class Board {
public:
    // IGM.DAT and OTHER.DAT give the fourth-list cases real files behind C:\IGM.DAT and
    // C:\OTHER.DAT.
    Board() {
        std::filesystem::create_directories(host());
        std::filesystem::create_directories(module());
        writeFile(root.path() / "IGM.DAT", "");
        writeFile(root.path() / "OTHER.DAT", "");
    }
    std::filesystem::path host() const { return root.path() / "DOORS" / "TARQ"; }
    std::filesystem::path module() const { return root.path() / "DOORS" / "ZOLK"; }

    // Every file of the two directories, by directory and name.
    std::map<std::string, std::string> files() const {
        // Each key is the directory's own name plus the file name, as in "TARQ/3RDPARTY.DAT". Keys
        // hold no temporary path, so the maps of two boards compare equal. Only the top level of
        // the two directories is read.
        std::map<std::string, std::string> all;
        for (const auto& dir : {host(), module()})
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                all[dir.filename().string() + "/" + entry.path().filename().string()] = readFile(entry.path());
        return all;
    }

    // root is declared before m, so the temporary directory exists before the Machine is built on
    // it and its drive table.
    TempDir root;
    Machine m{module(), driveTable("C:=" + root.path().string())};
};

// Both directories end in a backslash; config set and install refuse a directory without one.
constexpr const char* kHostDir = "C:\\DOORS\\TARQ\\";
constexpr const char* kModuleDir = "C:\\DOORS\\ZOLK\\";

// The fields are set after initmyt and mytset, so the directories and disableLoad given here are
// the ones encoded and written to ZOLKVALS.CFG.
void configure(Board& b) {
    mytemps cfg;
    initmyt(&cfg);
    mytset(&cfg);
    setField(cfg.tarqsdir, kHostDir);
    setField(cfg.zolksdir, kModuleDir);
    cfg.disableLoad = 1;
    const MytempsBytes bytes = encodeMytemps(cfg);
    writeFile(b.module() / "ZOLKVALS.CFG", std::string(bytes.begin(), bytes.end()));
}

void installed(Board& b) {
    configure(b);
    // Each entry takes two CRLF lines, a path then a title. Zolk's entry comes first, ahead of
    // another program's, so a change to zolk's entry must leave the other one as it is.
    writeFile(b.host() / "3RDPARTY.DAT", std::string(kModuleDir) + "ZOLK.EXE *\r\n`1Title\r\nC:\\OTHER\\GO.EXE\r\nOther\r\n");
}

void withFourthList(Board& b) {
    installed(b);
    // A header line and then three path/title entries. C:\A.DAT appears twice, so entries are told
    // apart by number, not by path.
    writeFile(b.module() / "4THPARTY.DAT", "//head\r\nC:\\A.DAT\r\nFirst\r\nC:\\B.DAT\r\nSecond\r\nC:\\A.DAT\r\nThird\r\n");
}

void withPlayers(Board& b) {
    installed(b);
    // The module file holds "abe" as well as "Abe", two names that differ only in case. The host
    // file knows Abe, Dana and Cy.
    zolkUser dana = modulePlayer("Dana", 100);
    dana.Joust = 4;
    writeFile(b.module() / "ZOLKPPL.DAT", bytesOf(std::vector<zolkUser>{modulePlayer("Abe", 5), dana,
                                                                         modulePlayer("Cy", 7), modulePlayer("abe")}));
    writeFile(b.host() / "player.dat", bytesOf(std::vector<tarquser>{hostPlayer("Abe", "A"), hostPlayer("Dana", "D"),
                                                                      hostPlayer("Cy", "C")}));
}

// ---- the same change through a command and through its screen ----

struct SameChange {
    const char* label;
    void (*layOut)(Board&);
    std::vector<std::string> command;
    std::function<void(Board&)> screen;  // types the keys and runs the screen
};

void PrintTo(const SameChange& c, std::ostream* os) { *os << c.label; }

class CommandAndScreen : public ::testing::TestWithParam<SameChange> {};

// The same layout is made on two boards: one is changed by the command, the other by the screen.
// keysLeft must be 0, so no key was left unread, which would show the screen took a different
// path. A third, untouched board proves the files really changed, so equal files cannot come from
// both sides doing nothing.
TEST_P(CommandAndScreen, LeaveTheSameBytes) {
    const SameChange& c = GetParam();
    Board byCommand, byScreen;
    c.layOut(byCommand);
    c.layOut(byScreen);
    ASSERT_EQ(byCommand.files().size(), byScreen.files().size());

    const CommandOutcome outcome = runCommandLine(byCommand.m, c.command);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    c.screen(byScreen);
    EXPECT_EQ(byScreen.m.keys.keysLeft(), 0u) << "the screen did not take every key";

    const auto commandFiles = byCommand.files();
    const auto screenFiles = byScreen.files();
    EXPECT_EQ(commandFiles, screenFiles);
    // And the change was made: the files are not as they were laid out.
    Board untouched;
    c.layOut(untouched);
    EXPECT_NE(commandFiles, untouched.files());
}

INSTANTIATE_TEST_SUITE_P(
    , CommandAndScreen,
    ::testing::Values(
        SameChange{"Install", [](Board& b) { writeFile(b.host() / "3RDPARTY.DAT", "C:\\OTHER\\GO.EXE\r\nOther\r\n"); },
                   {"install", "--host-dir", kHostDir},
                   [](Board& b) {
                       b.m.keys.enter().type(kHostDir).enter().type("y").enter().press(' ');
                       b.m.run(DoInstall);
                   }},
        SameChange{"InstallWithoutTheHostList", [](Board& b) { writeFile(b.host() / "3RDPARTY.DAT", ""); },
                   {"install", "--no-add", "--host-dir", kHostDir},
                   [](Board& b) {
                       b.m.keys.enter().type(kHostDir).enter().type("y").type("n");
                       b.m.run(DoInstall);
                   }},
        SameChange{"ConfigSet", installed,
                   {"config", "set", "kill_credits=yes", "delay_file_copy=no", "host_dir=C:\\GAMES\\TARQ\\"},
                   [](Board& b) {
                       b.m.keys.type("e").type("y").type("c").type("n");
                       b.m.keys.type("a").type("C:\\GAMES\\TARQ\\").enter().type("y").type("q");
                       b.m.run(Configure);
                   }},
        SameChange{"Uninstall", installed, {"uninstall", "--yes"},
                   [](Board& b) {
                       b.m.keys.type("U").type("Y").press(' ');
                       b.m.run(UnReInst);
                   }},
        SameChange{"Reinstall", installed, {"reinstall"},
                   [](Board& b) {
                       b.m.keys.type("R").press(' ');
                       b.m.run(UnReInst);
                   }},
        SameChange{"FourthAddToANewList", installed, {"fourth", "add", "C:\\IGM.DAT", "`2My IGM"},
                   [](Board& b) {
                       b.m.keys.type("I").type("C:\\IGM.DAT").enter().type("Y").type("`2My IGM").enter();
                       b.m.keys.press(' ').type("R");
                       b.m.run(FourthPart);
                   }},
        SameChange{"FourthAdd", withFourthList, {"fourth", "add", "C:\\OTHER.DAT", "Other"},
                   [](Board& b) {
                       b.m.keys.type("I").type("C:\\OTHER.DAT").enter().type("Y").type("Other").enter();
                       b.m.keys.press(' ').type("R");
                       b.m.run(FourthPart);
                   }},
        SameChange{"FourthRemove", withFourthList, {"fourth", "remove", "1", "--yes"},
                   [](Board& b) {
                       b.m.keys.type("1Y ").type("R");
                       b.m.run(FourthPart);
                   }},
        SameChange{"PlayersDelete", withPlayers, {"players", "delete", "ABE", "--yes"},
                   [](Board& b) {
                       b.m.keys.type("XY").type("Q");
                       b.m.run(PlayerEditor);
                   }}),
    [](const ::testing::TestParamInfo<SameChange>& info) { return std::string(info.param.label); });


// ---- refusals and failures: what each says, its status, and no change ----

struct Refusal {
    // status is 2 for arguments that are wrong in themselves and 1 when the board's state stops
    // the change.
    const char* label;
    void (*layOut)(Board&);
    std::vector<std::string> command;
    int status;
    // Null means only the "error: " prefix is checked.
    const char* err;  // the whole of standard error
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.label; }

class CommandRefusals : public ::testing::TestWithParam<Refusal> {};

// Whatever the refusal, standard output stays empty and every file of both directories is byte for
// byte as before.
TEST_P(CommandRefusals, SayWhyAndChangeNothing) {
    const Refusal& c = GetParam();
    Board b;
    c.layOut(b);
    const auto before = b.files();
    const CommandOutcome outcome = runCommandLine(b.m, c.command);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, "");
    if (c.err) {
        EXPECT_EQ(outcome.err, c.err);
    } else {
        EXPECT_EQ(outcome.err.rfind("error: ", 0), 0u) << outcome.err;
    }
    EXPECT_EQ(b.files(), before);
}

INSTANTIATE_TEST_SUITE_P(
    , CommandRefusals,
    ::testing::Values(
        Refusal{"UninstallWithoutYes", installed, {"uninstall"}, 2,
                "error: uninstall changes the board only with --yes where no terminal can answer; nothing was "
                "changed\n"},
        Refusal{"DeleteWithoutYes", withPlayers, {"players", "delete", "Abe"}, 2,
                "error: players delete changes the board only with --yes where no terminal can answer; nothing was "
                "changed\n"},
        Refusal{"DeleteOfNobody", withPlayers, {"players", "delete", "Zed", "--yes"}, 1,
                "error: C:\\DOORS\\ZOLK\\ZOLKPPL.DAT: no player is named Zed\n"},
        Refusal{"RemoveOfNoEntry", withFourthList, {"fourth", "remove", "9", "--yes"}, 1,
                "error: 4THPARTY.DAT: there is no entry 9\n"},
        Refusal{"RemoveOfNoNumber", withFourthList, {"fourth", "remove", "x", "--yes"}, 2,
                "error: N is the number of an entry, from 1, not 'x'\n"},
        Refusal{"AddOfADirectory", withFourthList, {"fourth", "add", "C:\\IGMS\\", "Name"}, 2,
                "error: PATH 'C:\\IGMS\\' ends in a \\ (backslash)\n"},
        Refusal{"UnknownKey", installed, {"config", "set", "colour=red"}, 2,
                "error: the configuration has no key 'colour'; its keys are host_dir, module_dir, delay_file_copy, "
                "use_drop_file, kill_credits, kill_goodbyes\n"},
        Refusal{"SwitchOfNoValue", installed, {"config", "set", "kill_credits=maybe"}, 2,
                "error: kill_credits is yes or no, not 'maybe'\n"},
        Refusal{"DirectoryWithoutItsBackslash", installed, {"config", "set", "host_dir=C:\\TARQ"}, 2,
                "error: host_dir 'C:\\TARQ' does not end in a \\ (backslash)\n"},
        Refusal{"DirectoryTooLong", installed,
                {"config", "set", "module_dir=C:\\" + std::string(60, 'D') + "\\ZOLK\\"}, 2,
                "error: module_dir has 69 characters; at most 68 fit before ZOLK.EXE *\n"},
        Refusal{"InstallOverAConfiguration", installed, {"install", "--host-dir", kHostDir}, 1,
                "error: ZOLKVALS.CFG: the configuration is there already; give --force to replace it\n"},
        Refusal{"InstallWithoutABackslash", [](Board&) {}, {"install", "--host-dir", "C:\\DOORS\\TARQ"}, 2,
                "error: --host-dir 'C:\\DOORS\\TARQ' does not end in a \\ (backslash)\n"},
        Refusal{"ChangeWithoutAConfiguration", [](Board&) {}, {"reinstall"}, 1,
                "error: ZOLKVALS.CFG: No such file or directory\n"},
        Refusal{"OldContentBesideTheList",
                [](Board& b) {
                    installed(b);
                    writeFile(b.host() / "3RDPARTY.DAT.zolkold", "old");
                },
                {"reinstall"}, 1, nullptr},
        Refusal{"ALockThatIsADirectory",
                [](Board& b) {
                    installed(b);
                    std::filesystem::create_directory(b.host() / "3RDPARTY.DAX");
                },
                {"reinstall"}, 1, "error: C:\\DOORS\\TARQ\\3RDPARTY.DAX: is not a lock this program can use: it is not a plain file\n"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.label); });

TEST(CommandConfirmation, AtATerminalTheAnswerDecides) {
    // The string stream stands in for a terminal. Only "y" changes the board; "n" and an empty
    // answer both leave it alone with status 1, as the (y/N) prompt implies.
    for (const auto& [answer, status] : {std::pair{"y\n", 0}, std::pair{"n\n", 1}, std::pair{"\n", 1}}) {
        Board b;
        installed(b);
        const auto before = b.files();
        std::istringstream answers(answer);
        const CommandOutcome outcome = runCommandLine(b.m, {"uninstall"}, &answers);
        EXPECT_EQ(outcome.status, status) << answer;
        EXPECT_EQ(b.files() != before, status == 0) << answer;
        // The question is written to standard error, so standard output stays clean.
        EXPECT_EQ(outcome.err.rfind("Take zolk out of tarq's 3RDPARTY.DAT? (y/N) ", 0), 0u) << outcome.err;
    }
}

// Either choice removes the .zolkold copy and leaves a note. The expected file is zolk's fresh
// entry followed by the content the choice keeps: the old copy for put-back, the current list for
// keep.
TEST(CommandOldContent, IsPutBackOrKeptAsTheOptionSays) {
    for (const char* choice : {"put-back", "keep"}) {
        Board b;
        installed(b);
        const std::string now = readFile(b.host() / "3RDPARTY.DAT");
        writeFile(b.host() / "3RDPARTY.DAT.zolkold", "C:\\OLD\\ZOLK.EXE *\r\nOld\r\n");
        const CommandOutcome outcome = runCommandLine(b.m, {"reinstall", "--old-content", choice});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        const std::string kept = std::string(choice) == "keep" ? now : "C:\\OLD\\ZOLK.EXE *\r\nOld\r\n";
        EXPECT_EQ(readFile(b.host() / "3RDPARTY.DAT"),
                  std::string(kModuleDir) + "ZOLK.EXE *\r\n`1T`9a`3r`%q Z`3o`9l`1k`2 ver 1.17! `1TARQ IGMs\r\n" + kept)
            << choice;
        EXPECT_FALSE(std::filesystem::exists(b.host() / "3RDPARTY.DAT.zolkold")) << choice;
        EXPECT_NE(outcome.err.find("note: "), std::string::npos) << outcome.err;
    }
}

// An empty 3RDPARTY.DAX stands for another holder's lock. The command must sleep on the Machine's
// clock (3 is recorded), then take the lock over, remove it when done, and still write zolk's
// entry first.
TEST(CommandLocks, WaitForAnotherHoldersLockAndTakeItOverAsTheScreensDo) {
    Board b;
    installed(b);
    writeFile(b.host() / "3RDPARTY.DAX", "");  // a node holds the list
    const CommandOutcome outcome = runCommandLine(b.m, {"reinstall"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(b.m.clock.slept, 3);
    EXPECT_FALSE(std::filesystem::exists(b.host() / "3RDPARTY.DAX"));
    EXPECT_EQ(readFile(b.host() / "3RDPARTY.DAT").rfind(std::string(kModuleDir) + "ZOLK.EXE *\r\n`1T", 0), 0u);
}

}  // namespace
}  // namespace zolk::test
