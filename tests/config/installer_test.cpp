/*
 * Tests the installer (DoInstall) on the simulated Machine. A host directory holds the host game's
 * 3RDPARTY.DAT list. Keys are scripted through the create question, the host-directory dialogue
 * and the add-to-list question, then the frames, the written ZOLKVALS.CFG and the host list are
 * checked. freshConfig gives the exact record a completed installation must write, whatever file
 * was there before. Cancelled and refused runs end the program with status 0 after a pause;
 * completed runs return nullopt. InstallerOnDrives runs the Machine against a drive table mapping
 * drive letters onto a temporary board, to check how the module's directory is stored in DOS form,
 * warned about or refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "config/configfile.h"
#include "config/installer.h"
#include "hostlist/host_machine.h"
#include "support/faulty_io.h"
#include "support/machine.h"
#include "support/module_setup.h"

namespace zolk::test {
namespace {

// Two lines ending in CR LF. The tests compare the list with this exact text to show it was left
// alone or only prefixed with the module's entry.
const std::string kHostList = "C:\\OTHER\\OTHER.EXE *\r\n`2Other IGM\r\n";

std::string oldConfig() {
    // A fixed seed gives reproducible bytes. An installation must replace them entirely; a cancel
    // must keep them.
    std::mt19937 random(42);
    std::string bytes(1112, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Returns the text from offset up to the first zero byte.
std::string field(const std::string& config, std::size_t offset) { return std::string(config.c_str() + offset); }

class Installer : public ::testing::Test {
protected:
    void SetUp() override { writeFile(host / "3RDPARTY.DAT", kHostList); }

    // Enter at "Create/replace", the entry typed and Enter, then the answer
    // to "Is this ok?".
    void enterHostDir(const std::string& dir, const char* answer = "Y") {
        // The first Enter takes the default [Y] at the create question.
        m.keys.enter().type(dir).enter().type(answer);
    }
    std::filesystem::path configPath() const { return m.moduleDir / "ZOLKVALS.CFG"; }
    // What a completed installation must leave: a new record with the two
    // directories, whatever the old file held.
    std::string freshConfig(const std::string& tarqsdir) const {
        // The settings come from initmyt followed by mytset. The module's directory is the DOS
        // form of the Machine's current directory.
        mytemps rec;
        initmyt(&rec);
        mytset(&rec);
        setField(rec.tarqsdir, tarqsdir.c_str());
        setField(rec.zolksdir, m.moduleDir.dosCurrent().c_str());
        const MytempsBytes bytes = encodeMytemps(rec);
        return std::string(bytes.begin(), bytes.end());
    }
    void expectHostListUntouched() const {
        EXPECT_EQ(entriesOf(host.path()), (std::vector<std::string>{"3RDPARTY.DAT"}));
        EXPECT_EQ(readFile(host / "3RDPARTY.DAT"), kHostList);
    }

    // io is declared before m, so it exists when m is built on it.
    TempDir host;
    FaultyIo io;
    Machine m{io};
};

TEST_F(Installer, AFirstRunExplainsWhyAndAsksToCreateTheFile) {
    // The cursor is hidden beforehand, so a normal cursor at the prompt shows the installer set
    // it.
    m.con.setCursorShape(CursorShape::hidden);
    // "n" cancels at the create question; the space answers the pause that follows.
    m.keys.type("n ");
    EXPECT_EQ(m.run(DoInstall), 0);
    const Frame& s = m.keys.screenAtWait(0);
    EXPECT_EQ(textAt(s, 1, 3, 35), "       Welcome to the installer... ");
    EXPECT_TRUE(coloursAt(s, 8, 3, 27, 15));
    const char* lines[] = {"  Tarq zolk config file not found...if this is the",
                           "time you have installed it, then this is normal...",
                           "If the zolkvals.cfg does exist, perhaps your not running",
                           "the config program from zolk's directory."};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(textAt(s, 1, 5 + i, 80), std::string(lines[i]) + std::string(80 - std::strlen(lines[i]), ' '));
        EXPECT_TRUE(coloursAt(s, 1, 5 + i, std::strlen(lines[i]), 10));
    }
    const std::string prompt = "Create/replace the configs file now? (Y/N) [Y]: ";
    EXPECT_EQ(textAt(s, 1, 10, prompt.size() + 1), prompt + " ");
    EXPECT_TRUE(coloursAt(s, 1, 10, 44, 10));
    EXPECT_TRUE(coloursAt(s, 45, 10, 1, 5));
    EXPECT_TRUE(coloursAt(s, 46, 10, 3, 10));
    // The prompt is 48 characters, so the cursor waits in column 49. The default Y in column 45 is
    // in colour 5.
    EXPECT_EQ(s.cursorColumn(), 49);
    EXPECT_EQ(s.cursorShape(), CursorShape::normal);
}

TEST_F(Installer, AnExistingFileIsAnnouncedInOneLine) {
    writeFile(configPath(), oldConfig());
    m.keys.type("N ");
    EXPECT_EQ(m.run(DoInstall), 0);
    const Frame& s = m.keys.screenAtWait(0);
    EXPECT_EQ(textAt(s, 1, 5, 38), "TARQ ZOLK CONFIG FILE ALREADY EXISTS! ");
    EXPECT_TRUE(coloursAt(s, 1, 5, 37, 10));
    EXPECT_EQ(textAt(s, 1, 6, 36), "Create/replace the configs file now?");
}

// Every way to cancel: the warning, the pause, a clear light grey screen,
// status 0, and the old file as it was.
struct CancelCase {
    // hasConfig says whether an old file is written before the run. keys receives the host
    // directory in DOS form.
    const char* name;
    bool hasConfig;
    void (*keys)(ScriptedKeyboard&, const std::string& hostDir);
};

// Runs the installer to its end as a cancelled one, with a key for the
// pause; the screen at the pause.
const Frame& cancelledAtThePause(Machine& m) {
    // keysLeft() before the run is the number of keys queued, which is the index of the wait the
    // added space will answer.
    const std::size_t pause = m.keys.keysLeft();
    m.keys.type(" ");
    EXPECT_EQ(m.run(DoInstall), 0);
    EXPECT_EQ(m.keys.keysLeft(), 0u);
    return m.keys.screenAtWait(pause);
}

// After the pause the screen is cleared in light grey on black.
void expectClearedInLightGrey(const Machine& m) {
    // Every cell in colours 7 and 0, every row empty, and the current colours left at 7 and 0.
    for (int r = 1; r <= kScreenHeight; ++r) EXPECT_TRUE(coloursAt(m.con.frame(), 1, r, 80, 7, 0)) << r;
    for (int r = 1; r <= kScreenHeight; ++r) EXPECT_EQ(m.row(r), "") << r;
    EXPECT_EQ(m.con.textColour(), 7);
    EXPECT_EQ(m.con.backgroundColour(), 0);
}

class Cancel : public Installer, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(Cancel, EndsTheProgramWithNothingWritten) {
    const CancelCase& c = GetParam();
    if (c.hasConfig) writeFile(configPath(), oldConfig());
    c.keys(m.keys, host.dos());
    const Frame& s = cancelledAtThePause(m);
    const int row = findRow(s, "WARNING:  Installation has been canceled!");
    ASSERT_GT(row, 0);
    // "WARNING" in colour 4, then ":  " in colour 2, the 30 characters "Installation has been
    // canceled" in colour 15, and "!" in colour 2 in column 41.
    EXPECT_TRUE(coloursAt(s, 1, row, 7, 4));
    EXPECT_TRUE(coloursAt(s, 8, row, 3, 2));
    EXPECT_TRUE(coloursAt(s, 11, row, 30, 15));
    EXPECT_TRUE(coloursAt(s, 41, row, 1, 2));
    EXPECT_EQ(textAt(s, 1, row + 1, 6), "<MORE>");
    EXPECT_EQ(s.rowText(row - 1), std::string(80, ' '));  // an empty row before the warning

    expectClearedInLightGrey(m);
    if (c.hasConfig) {
        EXPECT_EQ(readFile(configPath()), oldConfig());
        EXPECT_EQ(entriesOf(m.moduleDir.path()), (std::vector<std::string>{"ZOLKVALS.CFG"}));
    } else {
        EXPECT_TRUE(entriesOf(m.moduleDir.path()).empty());
    }
    expectHostListUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Cancel,
    ::testing::Values(
        CancelCase{"SmallNAtCreate", false, [](ScriptedKeyboard& k, const std::string&) { k.type("n"); }},
        CancelCase{"CapitalNAtCreateOverAFile", true, [](ScriptedKeyboard& k, const std::string&) { k.type("N"); }},
        CancelCase{"CapitalCAtIsThisOk", true,
                   [](ScriptedKeyboard& k, const std::string& dir) { k.enter().type(dir).enter().type("C"); }},
        CancelCase{"SmallCAfterARepeat", true,
                   [](ScriptedKeyboard& k, const std::string& dir) {
                       // "y" at create, the directory, then Enter at "Is this ok?", which takes
                       // the default N and repeats the request. "x" is entered the second time,
                       // and "c" cancels.
                       k.type("y").type(dir).enter().enter().type("x").enter().type("c");
                   }},
        CancelCase{"SmallCAtIsThisOkOnAFirstRun", false,
                   [](ScriptedKeyboard& k, const std::string& dir) { k.enter().type(dir).enter().type("c"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter says whether an old file, 4 bytes longer than a record, is present. It must still
// end up exactly 1112 bytes.
class Install : public Installer, public ::testing::WithParamInterface<bool> {};

TEST_P(Install, WritesANewRecordWithTheTwoDirectoriesAndResetsEverySetting) {
    if (GetParam()) writeFile(configPath(), oldConfig() + "tail");
    enterHostDir(host.dos());
    m.keys.type("n");
    // "n" at the add question completes the installation, and the installer returns instead of
    // ending the program.
    EXPECT_EQ(m.run(DoInstall), std::nullopt);
    EXPECT_EQ(m.keys.keysLeft(), 0u);

    const std::string config = readFile(configPath());
    ASSERT_EQ(config.size(), 1112u);
    EXPECT_EQ(field(config, 259), host.dos());
    EXPECT_EQ(field(config, 339), m.moduleDir.dosCurrent());
    EXPECT_EQ(config[859], 1);  // disableLoad
    EXPECT_EQ(config[861], 0);  // useDropFile
    EXPECT_EQ(config.substr(863, 4), std::string(4, '\0'));
    EXPECT_EQ(config.substr(0, 2), std::string("\x14\0", 2));  // rate 20
    EXPECT_EQ(config, freshConfig(host.dos()));
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (std::vector<std::string>{"ZOLKVALS.CFG"}));

    const int created = findRow(m.con.frame(), "The file: zolkvals.cfg has now been created!");
    ASSERT_GT(created, 0);
    EXPECT_TRUE(coloursAt(m.con.frame(), 1, created, 44, 2));
    // The add question is two rows below the created message, with the answer echoed.
    EXPECT_EQ(m.row(created + 2), "Add to tarq's 3rdparty.dat now? (Y/N) [Y]: n");
    EXPECT_TRUE(coloursAt(m.con.frame(), 1, created + 2, 39, 10));
    // On return, the colours are back at 7 and 0 and the cursor is hidden.
    EXPECT_EQ(m.con.textColour(), 7);
    EXPECT_EQ(m.con.backgroundColour(), 0);
    EXPECT_EQ(m.con.cursorShape(), CursorShape::hidden);
    expectHostListUntouched();
}

INSTANTIATE_TEST_SUITE_P(OverAnOldFile, Install, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ReplacingOne" : "WhereThereIsNone"; });

TEST_F(Installer, TheDialogueWarnsRepeatsOnEveryOtherKeyAndTakesTheEntryAsTyped) {
    m.keys.enter();
    m.keys.enter();  // nothing entered
    // The empty entry was read at wait 1, so wait 2 shows the confirmation for it.
    const std::size_t firstAnswer = m.keys.keysLeft();
    m.keys.enter();
    m.keys.type(m.moduleDir.dos()).enter();  // no 3RDPARTY.DAT there
    const std::size_t secondAnswer = m.keys.keysLeft();
    // "x" is neither Y, N nor C, and it repeats the request like a no.
    m.keys.type("x");
    m.keys.type("C:\\DOORS\\TARQ").enter();  // no final backslash
    const std::size_t thirdAnswer = m.keys.keysLeft();
    // "y" accepts the path without a final backslash; "n" answers the add question.
    m.keys.type("y").type("n");
    m.run(DoInstall);
    EXPECT_EQ(m.keys.keysLeft(), 0u);

    const Frame& first = m.keys.screenAtWait(firstAnswer);
    EXPECT_EQ(textAt(first, 1, 11, 38), "-=-=-=-=-INSTALLING TARQ ZOLK-=-=-=-=-");
    EXPECT_TRUE(coloursAt(first, 1, 11, 38, 5));
    // The request row is read at the wait where the entry was typed.
    EXPECT_EQ(m.keys.screenAtWait(firstAnswer - 1).rowText(14).substr(0, 35), "Please enter the full path of tarq!");
    EXPECT_TRUE(coloursAt(first, 1, 14, 30, 2));
    EXPECT_TRUE(coloursAt(first, 31, 14, 5, 10));
    EXPECT_EQ(textAt(first, 1, 15, 26), "i.e - c:\\doors\\tarq\\     :");
    EXPECT_TRUE(coloursAt(first, 1, 15, 26, 5));
    // The entry box starts right after the 26-character example.
    EXPECT_TRUE(coloursAt(first, 27, 15, 33, 15, 1));
    EXPECT_EQ(textAt(first, 1, 16, 43), "FORMAT ERROR:  You did not enter anything! ");
    EXPECT_TRUE(coloursAt(first, 1, 16, 42, 4));
    EXPECT_EQ(textAt(first, 1, 17, 14), "You entered:  ");
    EXPECT_TRUE(coloursAt(first, 1, 17, 13, 2));
    EXPECT_EQ(textAt(first, 1, 18, 39), "Is this ok? (Y)es, (N)o, (C)ancel [N]: ");

    const Frame& second = m.keys.screenAtWait(secondAnswer);
    const int notFound = findRow(second, "NOT FOUND ERROR:  Could not find the 3rdparty.dat file in that dir!");
    ASSERT_GT(notFound, 0);
    EXPECT_TRUE(coloursAt(second, 1, notFound, 67, 4));
    EXPECT_EQ(second.rowText(notFound + 1).substr(0, 13 + m.moduleDir.dos().size()),
              "You entered: " + m.moduleDir.dos());
    // The echoed directory starts in column 14, after "You entered: ".
    EXPECT_TRUE(coloursAt(second, 14, notFound + 1, m.moduleDir.dos().size(), 5));

    const Frame& third = m.keys.screenAtWait(thirdAnswer);
    EXPECT_GT(findRow(third, "FORMAT ERROR:  You did not end your path in a \\ (backslash)"), 0);
    EXPECT_EQ(field(readFile(configPath()), 259), "C:\\DOORS\\TARQ");
}

TEST_F(Installer, TheHostDirectoryStopsTakingCharactersAt79) {
    // The typed text is 3 + 90 + 1 = 94 characters. 79 are taken and each of the other 15 rings
    // the bell.
    const std::string typed = "C:\\" + std::string(90, 'd') + "\\";
    enterHostDir(typed);
    m.keys.type("n");
    m.run(DoInstall);
    EXPECT_EQ(field(readFile(configPath()), 259), typed.substr(0, 79));
    EXPECT_EQ(m.con.bellsRung(), 15);
}

TEST_F(Installer, AFailedWriteIsReportedAndLeavesTheOldFileWhole) {
    writeFile(configPath(), oldConfig());
    // The first write call fails.
    io.failAt(FaultyIo::Call::write, 1);
    enterHostDir(host.dos());
    const std::size_t addQuestion = m.keys.keysLeft();
    m.keys.type("n");
    m.run(DoInstall);
    EXPECT_EQ(m.keys.keysLeft(), 0u);

    const Frame& s = m.keys.screenAtWait(addQuestion);
    // The error follows the echoed "Y" on the same row, starting in column 41 after the 40
    // characters of the confirmation prompt and its answer.
    const int row = findRow(s, "[N]: YERROR: Cannot open file: ZOLKVALS.CFG");
    ASSERT_GT(row, 0);
    EXPECT_TRUE(coloursAt(s, 41, row, 37, 10));
    EXPECT_EQ(findRow(s, "has now been created"), 0);
    // The failure's description stands on the next row. The add question is still asked two rows
    // further down.
    EXPECT_EQ(rowOf(s, row + 1), "No space left on device");
    EXPECT_EQ(textAt(s, 1, row + 3, 43), "Add to tarq's 3rdparty.dat now? (Y/N) [Y]: ");
    EXPECT_EQ(readFile(configPath()), oldConfig());
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (std::vector<std::string>{"ZOLKVALS.CFG"}));
}

TEST_F(Installer, EnterAtTheAddQuestionHandsTheDirectoriesToTheHostList) {
    enterHostDir(host.dos());
    m.keys.enter();
    m.keys.type("  ");  // for the host list's own pause
    EXPECT_EQ(m.run(DoInstall), std::nullopt);
    // Enter at the add question takes the default [Y]. Two spaces are queued for the host list's
    // pauses, and at most one may go unread.
    EXPECT_LE(m.keys.keysLeft(), 1u);

    const int row = findRow(m.con.frame(), "About to edit 3rdparty.dat...");
    ASSERT_GT(row, 0);
    EXPECT_EQ(m.row(row - 1), "");
    EXPECT_TRUE(coloursAt(m.con.frame(), 1, row, 26, 15));
    // The 26-character message is in colour 15 and its trailing "..." in colour 7.
    EXPECT_TRUE(coloursAt(m.con.frame(), 27, row, 3, 7));
    EXPECT_EQ(readFile(configPath()), freshConfig(host.dos()));
}

// ---- the module's directory on the drives of the board's emulator ----

// A board whose drive directory holds the host game in DOORS/tarq, its list
// in small letters, and the module in DOORS/ZOLK; "{board}" in a text
// stands for it.
class InstallerOnDrives : public ::testing::Test {
protected:
    // The host's directory and list have small-letter names on disk, while the tests type them in
    // capitals.
    InstallerOnDrives() {
        std::filesystem::create_directories(board / "DOORS/ZOLK");
        std::filesystem::create_directories(board / "DOORS/tarq");
        writeFile(board / "DOORS/tarq/3rdparty.dat", kHostList);
    }
    // Replaces "{board}" with the board's path, so drive lists and messages can name it.
    std::string at(const std::string& text) const { return withPlace(text, "{board}", board.path().string()); }
    DriveTable drives(const char* list) const { return driveTable(at(list)); }
    // The module's directory on the board, made if it is not there.
    std::filesystem::path moduleAt(const std::string& relative) const {
        std::filesystem::create_directories(board / relative);
        return board / relative;
    }
    std::string hostList() const { return readFile(board / "DOORS/tarq/3rdparty.dat"); }

    TempDir board;
};

// The module's directory is stored in capitals, as DOS gives its current
// directory, whatever the case of the names on disk; the host's as typed.
TEST_F(InstallerOnDrives, StoresBothDirectoriesAsTheDrivesShowThemAndFindsTheHostFiles) {
    // One case is already in capitals and one is in small letters. Both are stored in capitals.
    const struct {
        const char* onDisk;
        const char* stored;
    } cases[] = {{"DOORS/ZOLK", "C:\\DOORS\\ZOLK\\"}, {"games/zolk", "C:\\GAMES\\ZOLK\\"}};
    for (const auto& c : cases) {
        const std::string moduleDir = c.onDisk;
        SCOPED_TRACE(moduleDir);
        // The list is written again on each pass, because the previous pass prefixed an entry.
        writeFile(board / "DOORS/tarq/3rdparty.dat", kHostList);
        Machine m(moduleAt(moduleDir), drives("C:={board}"));
        m.keys.enter().type("C:\\DOORS\\TARQ\\").enter();
        const std::size_t confirmation = m.keys.keysLeft();
        // "Y" confirms, Enter takes the add question's default, and the space answers the host
        // list's pause.
        m.keys.type("Y").enter().type(" ");
        EXPECT_EQ(m.run(DoInstall), std::nullopt);
        EXPECT_EQ(m.keys.keysLeft(), 0u);

        // The list in small letters was found through the drive: no warning.
        const Frame& asked = m.keys.screenAtWait(confirmation);
        EXPECT_EQ(findRow(asked, "ERROR"), 0);
        EXPECT_GT(findRow(asked, "You entered: C:\\DOORS\\TARQ\\"), 0);

        const std::string config = readFile(board / moduleDir / "ZOLKVALS.CFG");
        ASSERT_EQ(config.size(), 1112u);
        EXPECT_EQ(field(config, 259), "C:\\DOORS\\TARQ\\");
        EXPECT_EQ(field(config, 339), c.stored);
        // The module's entry goes in front of the old lines.
        EXPECT_EQ(hostList(), HostMachine::entryOf(c.stored) + kHostList);
        EXPECT_EQ(entriesOf(board / "DOORS/tarq"), std::vector<std::string>{"3rdparty.dat"});
    }
}

// Directories that the module's DOS programs can reach and whose command
// line fits the host's list are stored, their names warned of where DOS
// cannot take them.
struct ModuleDirCase {
    // workIn is relative to the board. stored is the expected directory field at offset 339.
    // warnings are the red rows expected below the banner.
    const char* name;
    const char* drives;
    std::string workIn;  // below the board
    std::string stored;
    std::vector<std::string> warnings;
};

// Lets gtest print a parameter by its name alone.
void PrintTo(const ModuleDirCase& c, std::ostream* os) { *os << c.name; }

class StoredModuleDir : public InstallerOnDrives, public ::testing::WithParamInterface<ModuleDirCase> {};

TEST_P(StoredModuleDir, IsItsDosFormWithOneBackslash) {
    const ModuleDirCase& c = GetParam();
    Machine m(moduleAt(c.workIn), drives(c.drives));
    m.keys.enter();
    // The wait after the create question's Enter shows the request for the host's directory.
    const std::size_t hostEntry = m.keys.keysLeft();
    m.keys.type("C:\\DOORS\\TARQ\\").enter().type("Y").type("n");
    EXPECT_EQ(m.run(DoInstall), std::nullopt);
    EXPECT_EQ(m.keys.keysLeft(), 0u);
    EXPECT_EQ(field(readFile(board / c.workIn / "ZOLKVALS.CFG"), 339), c.stored);

    // The warnings stand in red below the banner, before the host's
    // directory is asked for.
    const Frame& s = m.keys.screenAtWait(hostEntry);
    const int banner = findRow(s, "-=-=-=-=-INSTALLING TARQ ZOLK-=-=-=-=-");
    ASSERT_GT(banner, 0);
    // Warnings start two rows below the banner. After them come one empty row and the request.
    int row = banner + 2;
    for (const std::string& warning : c.warnings) {
        EXPECT_EQ(rowOf(s, row), warning);
        EXPECT_TRUE(coloursAt(s, 1, row, warning.size(), 4));
        ++row;
    }
    EXPECT_EQ(rowOf(s, row), "");
    EXPECT_EQ(rowOf(s, row + 1), "Please enter the full path of tarq!");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredModuleDir,
    ::testing::Values(
        ModuleDirCase{"OnTheDrive", "C:={board}", "DOORS/ZOLK", "C:\\DOORS\\ZOLK\\", {}},
        ModuleDirCase{"OnTheDeepestDrive", "C:={board};D:={board}/DOORS", "DOORS/ZOLK", "D:\\ZOLK\\", {}},
        ModuleDirCase{"AtTheRootOfADrive", "C:={board};E:={board}/DOORS/ZOLK", "DOORS/ZOLK", "E:\\", {}},
        ModuleDirCase{"AsLongAsFits", "C:={board}", dosDirOfLength(68).substr(3), dosDirOfLength(68), {}},
        ModuleDirCase{"InSmallLettersOnDisk", "C:={board}", "games/zolk/data", "C:\\GAMES\\ZOLK\\DATA\\", {}},
        ModuleDirCase{"NamesDosCannotTake", "C:={board}", "DOORS/zolk-the-add-on/My Game", "C:\\DOORS\\ZOLK-THE-ADD-ON\\MY GAME\\",
                      {"NAME ERROR:  ZOLK-THE-ADD-ON, in the module's directory, is no DOS 8.3 name!",
                       "NAME ERROR:  MY GAME, in the module's directory, is no DOS 8.3 name!"}}),
    [](const ::testing::TestParamInfo<ModuleDirCase>& info) { return std::string(info.param.name); });

// A directory that the module's DOS programs cannot reach, or whose command
// line would not fit the host's list, is refused before the host's directory
// is asked for: the reason in red, then the end of a cancelled installation
// with nothing written.
struct RefusedDirCase {
    // directory is the path shown in the message, and reason is the line that follows it.
    const char* name;
    const char* drives;
    std::string workIn;
    std::string directory;  // as the message names it; "{board}" stands for the board
    std::string reason;
};

void PrintTo(const RefusedDirCase& c, std::ostream* os) { *os << c.name; }

class RefusedModuleDir : public InstallerOnDrives, public ::testing::WithParamInterface<RefusedDirCase> {};

TEST_P(RefusedModuleDir, EndsTheInstallationBeforeAnythingIsWritten) {
    const RefusedDirCase& c = GetParam();
    const std::filesystem::path module = moduleAt(c.workIn);
    Machine m(module, drives(c.drives));
    // Enter takes the default [Y] at the create question, and the refusal follows.
    m.keys.enter();
    const Frame& s = cancelledAtThePause(m);
    const int banner = findRow(s, "-=-=-=-=-INSTALLING TARQ ZOLK-=-=-=-=-");
    ASSERT_GT(banner, 0);
    const std::vector<std::string> lines = {"ERROR:  Zolk cannot be installed in this directory:", at(c.directory),
                                            c.reason};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rowOf(s, banner + 2 + i), lines[i]);
        EXPECT_TRUE(coloursAt(s, 1, banner + 2 + i, lines[i].size(), 4));
    }
    // The warning and its pause come five and six rows below the three red lines.
    EXPECT_EQ(rowOf(s, banner + 7), "WARNING:  Installation has been canceled!");
    EXPECT_EQ(rowOf(s, banner + 8), "<MORE>");
    EXPECT_EQ(findRow(s, "Please enter the full path"), 0);

    expectClearedInLightGrey(m);
    // The module directory stays empty, and the host's directory is untouched.
    EXPECT_TRUE(entriesOf(module).empty());
    EXPECT_EQ(hostList(), kHostList);
    EXPECT_EQ(entriesOf(board / "DOORS/tarq"), std::vector<std::string>{"3rdparty.dat"});
}

// In OnNoDrive, C maps only the host's directory, so the module's directory lies outside every
// drive and is named by its board path. With 69 characters, the directory is one character over
// the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedModuleDir,
    ::testing::Values(
        RefusedDirCase{"OnNoDrive", "C:={board}/DOORS/tarq", "DOORS/ZOLK", "{board}/DOORS/ZOLK",
                       "It is on no drive of the drive table, so no DOS program can reach it!"},
        RefusedDirCase{"OneCharacterTooLong", "C:={board}", dosDirOfLength(69).substr(3), dosDirOfLength(69),
                       "It is 69 characters long; at most 68 fit before ZOLK.EXE * in 3RDPARTY.DAT!"}),
    [](const ::testing::TestParamInfo<RefusedDirCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zolk::test
