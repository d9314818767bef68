/*
 * Tests how a drive table ties DOS drive letters to Linux directories. It covers reading a list of
 * "letter:=directory" items, naming a Linux path in DOS form by the deepest drive that holds it,
 * and turning DOS paths into Linux paths that start at their drive's directory. A Board fixture
 * builds a temporary tree, and its at() puts the real directory into both the inputs and the
 * expected values, so every case can be written as a literal string with "{root}". The three
 * parameterised suites each own a fresh Board. A last test checks that a letter missing from the
 * table finds, counts and makes no files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/prompts.h"
#include "files/file_changes.h"
#include "platform/dos_names.h"
#include "platform/dosfs.h"
#include "platform/drive_table.h"
#include "support/machine.h"
#include "support/module_setup.h"

namespace zolk::test {
namespace {

namespace fs = std::filesystem;

// A board laid out for the drives: DOORS/ZOLK and DOORS/tarq (its list in
// small letters), bbs/x beside bb, real/x and a link to real.
class Board {
public:
    // Builds the tree the cases name. "bb" sits beside "bbs" so a drive at bb can be shown not to
    // hold bbs/x, and "file" is a plain file for the not-a-directory refusal.
    Board() {
        for (const char* dir : {"DOORS/ZOLK", "DOORS/tarq", "bbs/x", "bb", "real/x"})
            fs::create_directories(root.path() / dir);
        // The small-letter name lets a DOS path in capitals show that lookups ignore case, as in
        // FileInSmallLetters.
        writeFile(root / "DOORS/tarq/3rdparty.dat", "list");
        writeFile(root / "file", "");
        // "link" leads to "real", so cases can give a drive or a path through the link and expect
        // the linked directory.
        fs::create_directory_symlink(root / "real", root / "link");
    }
    // The text with every "{root}" replaced by the board's directory.
    std::string at(const std::string& text) const { return withPlace(text, "{root}", root.path().string()); }
    // Substitutes "{root}" first, then hands the list to driveTable.
    DriveTable table(const std::string& list) const { return driveTable(at(list)); }

    // Holds the whole tree for the Board's lifetime; at() and table() both read its path.
    TempDir root;
};

// ---- the table as given ----

struct TableCase {
    const char* name;
    const char* list;
    const char* refusal;  // the line for a wrong table; null when it is right
    // A null directory means the letter must have no directory in the table.
    std::vector<std::pair<char, const char*>> drives;  // what each letter stands for
};

class DriveLists : public ::testing::TestWithParam<TableCase> {
protected:
    Board board;
};

// The expected refusal goes through board.at as well, so "{root}" in the message matches the
// temporary path. Drives are checked even when the list is refused, so a refusal case can also
// show which earlier items were kept.
TEST_P(DriveLists, GiveTheirDrivesOrOneLineOnWhatIsWrong) {
    const TableCase& c = GetParam();
    DriveTable table;
    const std::optional<std::string> wrong = table.addList(board.at(c.list));
    if (c.refusal) {
        EXPECT_EQ(wrong, board.at(c.refusal));
    } else {
        EXPECT_EQ(wrong, std::nullopt);
    }
    for (const auto& [letter, directory] : c.drives) {
        if (directory)
            EXPECT_EQ(table.directoryOf(letter), board.at(directory)) << letter;
        else
            EXPECT_EQ(table.directoryOf(letter), std::nullopt) << letter;
    }
}

// An empty list makes every letter the Linux root, but once one drive is given, the other letters
// have none. Directories are stored resolved: "{root}/bbs/../DOORS" becomes "{root}/DOORS", a
// final slash goes, and "{root}/link" becomes "{root}/real".
INSTANTIATE_TEST_SUITE_P(
    Cases, DriveLists,
    ::testing::Values(
        TableCase{"NoneEveryLetterIsTheRoot", "", nullptr, {{'C', "/"}, {'z', "/"}}},
        TableCase{"OneDriveTheOthersNone", "C:={root}", nullptr, {{'C', "{root}"}, {'c', "{root}"}, {'D', nullptr}}},
        TableCase{"SmallLetter", "d:={root}/bbs", nullptr, {{'D', "{root}/bbs"}, {'C', nullptr}}},
        TableCase{"EmptyItemsSkipped", ";C:={root};;D:={root}/bb;", nullptr,
                  {{'C', "{root}"}, {'D', "{root}/bb"}}},
        TableCase{"DotDotTaken", "C:={root}/bbs/../DOORS", nullptr, {{'C', "{root}/DOORS"}}},
        TableCase{"FinalSlashTaken", "C:={root}/bbs/", nullptr, {{'C', "{root}/bbs"}}},
        TableCase{"LinkTaken", "C:={root}/link", nullptr, {{'C', "{root}/real"}}},
        TableCase{"TheRootAsADrive", "C:=/", nullptr, {{'C', "/"}, {'D', nullptr}}},
        TableCase{"TwoLettersOneDirectory", "C:={root};D:={root}", nullptr, {{'C', "{root}"}, {'D', "{root}"}}},
        TableCase{"NoAssignment", "C={root}",
                  "'C={root}': a drive is a letter, ':=' and a directory, as in C:=/srv/dosemu/c", {}},
        TableCase{"TwoLetters", "CD:={root}",
                  "'CD:={root}': a drive is a letter, ':=' and a directory, as in C:=/srv/dosemu/c", {}},
        TableCase{"NoLetter", ":={root}",
                  "':={root}': a drive is a letter, ':=' and a directory, as in C:=/srv/dosemu/c", {}},
        TableCase{"DigitForLetter", "1:={root}", "'1:={root}': 1 is no drive letter (A to Z)", {}},
        TableCase{"NoDirectory", "C:=", "'C:=': no directory after ':='", {}},
        TableCase{"RelativeDirectory", "C:=DOORS", "'C:=DOORS': DOORS is no absolute directory (it starts with /)", {}},
        TableCase{"MissingDirectory", "C:={root}/none", "'C:={root}/none': {root}/none: No such file or directory",
                  {}},
        TableCase{"AFile", "C:={root}/file", "'C:={root}/file': {root}/file is not a directory", {}},
        TableCase{"LetterTwice", "C:={root};D:={root}/bb;c:={root}/bbs", "'c:={root}/bbs': drive C is given twice",
                  {{'C', "{root}"}, {'D', "{root}/bb"}}},
        // The first wrong item stops the list: what comes after it is not
        // taken.
        TableCase{"StopsAtTheFirstWrongItem", "C:={root};X;D:={root}/bb",
                  "'X': a drive is a letter, ':=' and a directory, as in C:=/srv/dosemu/c",
                  {{'C', "{root}"}, {'D', nullptr}}}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

// ---- Linux paths in DOS form ----

struct DosFormCase {
    const char* name;
    const char* list;
    const char* linuxPath;
    const char* dosForm;  // null: on no drive
};

class DosForms : public ::testing::TestWithParam<DosFormCase> {
protected:
    Board board;
};

// A null dosForm becomes nullopt. DosFs with that path as its current directory must then give the
// same DOS form in capitals, or nullopt when no drive holds it. In SmallLetterGiven, dosFormOf
// keeps "tarq" as spelled on disk, while dosCurrentDir gives "C:\DOORS\TARQ".
TEST_P(DosForms, NameTheDeepestDriveThatHoldsThePath) {
    const DosFormCase& c = GetParam();
    const DriveTable table = board.table(c.list);
    const std::string path = board.at(c.linuxPath);
    const std::optional<std::string> expected = c.dosForm ? std::optional<std::string>(c.dosForm) : std::nullopt;
    EXPECT_EQ(table.dosFormOf(path), expected);
    // The current directory there, as curdr gives it: in capitals, as DOS
    // gives it.
    const std::optional<std::string> current = expected ? std::optional(dosCapitals(*expected)) : std::nullopt;
    EXPECT_EQ(DosFs(path, SysIo::real(), table).dosCurrentDir(), current);
}

// The deepest holding drive wins whatever the list order. Between equal drives the earlier letter
// wins: E then C, both at {root}, gives C. Holding goes by whole directories, not by text prefix,
// so {root}/bbs/x lies on no drive when D is {root}/bb.
INSTANTIATE_TEST_SUITE_P(
    Cases, DosForms,
    ::testing::Values(DosFormCase{"NoTable", "", "/home/bbs/zolk", "C:\\home\\bbs\\zolk"},
                      DosFormCase{"NoTableRoot", "", "/", "C:\\"},
                      DosFormCase{"OnTheDrive", "C:={root}", "{root}/DOORS/ZOLK", "C:\\DOORS\\ZOLK"},
                      DosFormCase{"SmallLetterGiven", "c:={root}", "{root}/DOORS/tarq", "C:\\DOORS\\tarq"},
                      DosFormCase{"RootOfTheDrive", "C:={root}", "{root}", "C:\\"},
                      DosFormCase{"DeepestDrive", "C:={root};D:={root}/DOORS", "{root}/DOORS/ZOLK", "D:\\ZOLK"},
                      DosFormCase{"DeepestDriveGivenFirst", "D:={root}/DOORS;C:={root}", "{root}/DOORS/ZOLK",
                                  "D:\\ZOLK"},
                      DosFormCase{"DeepestDriveItsRoot", "C:={root};D:={root}/DOORS", "{root}/DOORS", "D:\\"},
                      DosFormCase{"EqualDrivesTheFirstLetter", "E:={root};C:={root}", "{root}/bbs", "C:\\bbs"},
                      DosFormCase{"LinuxRootAsADrive", "C:=/;D:={root}", "{root}/bbs", "D:\\bbs"},
                      DosFormCase{"LinuxRootItself", "C:=/;D:={root}", "/", "C:\\"},
                      DosFormCase{"OnNoDrive", "D:={root}/bbs", "{root}/DOORS", nullptr},
                      DosFormCase{"ANameThatOnlyBeginsLikeTheDrive", "D:={root}/bb", "{root}/bbs/x", nullptr},
                      DosFormCase{"DriveThroughALink", "C:={root}/link", "{root}/real/x", "C:\\x"},
                      DosFormCase{"PathThroughALink", "C:={root}/real", "{root}/link/x", "C:\\x"},
                      DosFormCase{"PathWithDotDot", "C:={root}", "{root}/bbs/../DOORS", "C:\\DOORS"},
                      DosFormCase{"PathWithFinalSlash", "C:={root}", "{root}/DOORS/", "C:\\DOORS"}),
    [](const ::testing::TestParamInfo<DosFormCase>& info) { return std::string(info.param.name); });

// withFinalBackslash adds a backslash only when one is missing. dosDirectoryOf, with no table,
// maps "/" to "C:\" and keeps the case of the names.
TEST(DosDirectory, EndsInOneBackslash) {
    EXPECT_EQ(withFinalBackslash("C:\\DOORS\\ZOLK"), "C:\\DOORS\\ZOLK\\");
    EXPECT_EQ(withFinalBackslash("C:\\DOORS\\ZOLK\\"), "C:\\DOORS\\ZOLK\\");
    EXPECT_EQ(withFinalBackslash("C:\\"), "C:\\");
    EXPECT_EQ(dosDirectoryOf("/"), "C:\\");
    EXPECT_EQ(dosDirectoryOf("/doors/tarq/"), "C:\\doors\\tarq\\");
}

// ---- DOS paths on Linux ----

struct HostCase {
    const char* name;
    const char* list;
    const char* currentDir;
    const char* dosPath;
    const char* linuxPath;
};

class HostPaths : public ::testing::TestWithParam<HostCase> {
protected:
    Board board;
};

TEST_P(HostPaths, StartAtTheDirectoryOfTheirDrive) {
    const HostCase& c = GetParam();
    // Both the current directory and the table come from the Board, so each case sets which drive
    // the current directory lies on.
    const DosFs dosFs(board.at(c.currentDir), SysIo::real(), board.table(c.list));
    EXPECT_EQ(dosFs.hostPath(board.at(c.dosPath)), board.at(c.linuxPath));
}

// A letter off the table maps below /dev/null, for example E:\bbs to /dev/null/E:/BBS. A path from
// the root takes the deepest drive holding the current directory: from {root}/bbs/x that is D, so
// "\x" gives {root}/bbs/x. With no such drive, it goes below /dev/null.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostPaths,
    ::testing::Values(
        HostCase{"Directory", "C:={root}", "{root}/DOORS/ZOLK", "C:\\DOORS\\ZOLK\\", "{root}/DOORS/ZOLK/"},
        HostCase{"SmallLetterAndNames", "C:={root}", "{root}", "c:\\doors\\zolk", "{root}/DOORS/ZOLK"},
        HostCase{"FileInSmallLetters", "C:={root}", "{root}", "C:\\DOORS\\TARQ\\3RDPARTY.DAT",
                 "{root}/DOORS/tarq/3rdparty.dat"},
        HostCase{"SecondDrive", "C:={root};D:={root}/bbs", "{root}", "D:\\X", "{root}/bbs/x"},
        HostCase{"RootOfADrive", "C:={root}", "{root}/bbs", "C:\\", "{root}/"},
        HostCase{"DriveAlone", "C:={root}", "{root}/bbs", "C:", "{root}"},
        HostCase{"DriveThroughALink", "C:={root}/link", "{root}", "C:\\x", "{root}/real/x"},
        // Below /dev/null, which is no directory, no file is found or made.
        HostCase{"LetterOffTheTable", "C:={root}", "{root}", "E:\\bbs", "/dev/null/E:/BBS"},
        HostCase{"RootOfTheCurrentDrive", "C:={root};D:={root}/bbs", "{root}/DOORS", "\\bbs", "{root}/bbs"},
        HostCase{"RootOfTheCurrentDeeperDrive", "C:={root};D:={root}/bbs", "{root}/bbs/x", "\\x", "{root}/bbs/x"},
        HostCase{"RootWithNoCurrentDrive", "D:={root}/bbs", "{root}/DOORS", "\\x", "/dev/null/X"},
        // A Linux path names itself, spelled as given.
        HostCase{"LinuxPathNamesItself", "D:={root}/bbs", "{root}/bbs", "{root}/DOORS/tarq/3rdparty.daX",
                 "{root}/DOORS/tarq/3rdparty.daX"},
        // The module's own files are where the program works, on a drive or
        // not.
        HostCase{"RelativeWithNoCurrentDrive", "D:={root}/bbs", "{root}/DOORS", "ZOLK", "{root}/DOORS/ZOLK"},
        HostCase{"NoTableEveryLetterIsTheRoot", "", "{root}", "Q:\\bin", "/bin"}),
    [](const ::testing::TestParamInfo<HostCase>& info) { return std::string(info.param.name); });

// A letter that names no drive holds no file: nothing there opens, counts
// as existing, or is made, even where the root or the current directory
// holds a file of that name.
TEST(LetterOffTheTable, HasNoFilesAndTakesNone) {
    Board board;
    writeFile(board.root / "ZOLKVALS.CFG", "config");
    writeFile(board.root / "DOORS/ZOLK/ZOLKVALS.CFG", "config");
    // A snapshot of the root's entries, compared at the end to show that no refused call made
    // anything.
    const std::vector<std::string> before = entriesOf(board.root.path());
    // Only D is given, so C is off the table, although both the root and the current directory
    // hold ZOLKVALS.CFG.
    const DosFs dosFs(board.at("{root}/DOORS/ZOLK"), SysIo::real(), board.table("D:={root}"));
    for (const char* path : {"C:\\ZOLKVALS.CFG", "C:ZOLKVALS.CFG", "C:\\DOORS\\ZOLK\\ZOLKVALS.CFG"}) {
        SCOPED_TRACE(path);
        for (const ReadMode mode : {ReadMode(OpenMode::readBinary), ReadMode(OpenMode::readText)})
            EXPECT_FALSE(dosFs.open(path, mode).isOpen());
        EXPECT_EQ(FExists(dosFs, path), 0);
        EXPECT_FALSE(dosFs.isNormalFile(path));
        EXPECT_EQ(dosFs.stamp(path), std::nullopt);
        // putNewContent gives a Failure; a value in it means the write was refused.
        const Failure written =
            putNewContent(dosFs, path, nullptr, [](DosFile& out) { return out.puts("new content\n"); });
        EXPECT_TRUE(written.has_value());
    }
    // Nor do the lock and the side copy, which are named after the file.
    Machine m(board.root / "DOORS/ZOLK", board.table("D:={root}"));
    lockFile(m.work, "C:\\ZOLKVALS.CFG");
    SideCopy copy;
    EXPECT_TRUE(lockWithSideCopy(m.work, "C:\\DOORS\\ZOLK\\ZOLKVALS.CFG", copy).has_value());
    // whole() staying false shows that no side copy of the off-table file was taken.
    EXPECT_FALSE(copy.whole());
    unlockFile(m.fs, "C:\\ZOLKVALS.CFG");
    // slept staying 0 shows that no lock step waited on the off-table name.
    EXPECT_EQ(m.clock.slept, 0);

    EXPECT_EQ(entriesOf(board.root.path()), before);
    EXPECT_EQ(entriesOf(board.root / "DOORS/ZOLK"), std::vector<std::string>{"ZOLKVALS.CFG"});
    EXPECT_EQ(readFile(board.root / "DOORS/ZOLK/ZOLKVALS.CFG"), "config");
    // The same names on the drive of the table are found.
    EXPECT_EQ(FExists(dosFs, "D:\\DOORS\\ZOLK\\zolkvals.cfg"), 1);
    EXPECT_EQ(FExists(dosFs, "ZOLKVALS.CFG"), 1);
}

}  // namespace
}  // namespace zolk::test
