// zolkcfge --check on boards with one fault each: the line that names the
// fault, and the exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "check/board_places.h"
#include "support/check_board.h"
#include "platform/dos_names.h"
#include "support/module_setup.h"

namespace zolk::test {
namespace {

// A board fresh from the CheckBoard constructor carries no fault, so the report is the summary
// line alone and the status is 0. Status starts at -1 so that the check also proves report wrote
// it.
TEST(BoardCheck, AHealthyBoardGivesOnlyTheSummary) {
    const CheckBoard board;
    int status = -1;
    EXPECT_EQ(board.report(&status), "0 errors, 0 warnings\n");
    EXPECT_EQ(status, 0);
}

TEST(BoardCheck, TheSummaryCountsInTheSingularForOne) {
    // Each case pairs a filler, which adds findings to an empty Findings, with the exact text
    // reportFindings must print. That text is each finding as "kind: where: what" on its own line,
    // followed by the counts. One of a kind is singular ("1 error"), and zero or two are plural.
    const std::pair<std::function<void(Findings&)>, const char*> cases[] = {
        {[](Findings& f) { f.error("A", "x"); }, "error: A: x\n1 error, 0 warnings\n"},
        {[](Findings& f) { f.warning("A", "x"); }, "warning: A: x\n0 errors, 1 warning\n"},
        {[](Findings& f) {
             // The kinds alternate here, so the expected text shows that findings print in the
             // order they were added, not errors first.
             f.warning("A", "x");
             f.error("B", "y");
             f.warning("C", "z");
             f.error("D", "w");
         },
         "warning: A: x\nerror: B: y\nwarning: C: z\nerror: D: w\n2 errors, 2 warnings\n"},
    };
    for (const auto& [make, expected] : cases) {
        Findings findings;
        make(findings);
        std::ostringstream out;
        // reportFindings writes to the stream and returns the exit status, so one call yields both
        // values under test.
        const int status = reportFindings(findings, out);
        EXPECT_EQ(out.str(), expected);
        // The status is 1 as soon as there is one error, otherwise 0. The warning-only case shows
        // that warnings never raise it. The expected text is streamed so that a failure names its
        // case.
        EXPECT_EQ(status, findings.errors() > 0 ? 1 : 0) << expected;
    }
}

// The age is floored within its unit. Below 120 seconds it counts seconds, below 7200 minutes, and
// below 48 hours hours, so 179 s gives 2 minutes and 7199 s gives 119 minutes. From 48 hours on it
// counts days.
TEST(BoardCheck, AgesAreToldInTheLargestUnitThatFits) {
    const std::pair<long, const char*> cases[] = {
        {0, "0 seconds"},     {1, "1 second"},     {119, "119 seconds"}, {120, "2 minutes"},
        {179, "2 minutes"},   {7199, "119 minutes"}, {7200, "2 hours"},  {48 * 3600 - 1, "47 hours"},
        {48 * 3600, "2 days"}, {400 * 86400, "400 days"},
        {-30, "0 seconds"},  // a clock that another machine set ahead
    };
    // ageOf takes the moment a thing was made and the current time. Passing now minus the seconds
    // makes the age exactly the case's seconds. The -30 case puts the moment 30 s in the future,
    // and the result is floored to 0 seconds.
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ageOf(1'000'000'000 - seconds, 1'000'000'000), text) << seconds;
}

// The escaping applies to the finding's text. 0x01 and 0x8E become \x01 and \x8E in capital hex,
// and the trailing newline becomes \x0A. Printable characters, the quotes and the path's
// backslashes included, are left as they are.
TEST(BoardCheck, BytesOutsidePrintableAsciiAreShownEscaped) {
    Findings findings;
    findings.warning("C:\\TARQ\\player.dat", std::string("\"Ann\x01\x8e\"\n"));
    std::ostringstream out;
    reportFindings(findings, out);
    EXPECT_EQ(out.str(), "warning: C:\\TARQ\\player.dat: \"Ann\\x01\\x8E\"\\x0A\n0 errors, 1 warning\n");
}

// ---- one fault a board ----

struct Fault {
    // The label names the test instance through the name generator and is all that PrintTo shows.
    const char* label;
    // make turns a healthy board into one with this case's fault. It may also rewrite other files
    // so that no second finding appears.
    std::function<void(CheckBoard&)> make;
    // The findings, in order; in them {root} is the board's drive C:,
    // {owner} and {group} this user's.
    std::vector<std::string> lines;
};

// gtest calls this to print a parameter. Without it, a Fault would be shown as raw bytes,
// std::function included.
void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.label; }

// The expected report is built from the case's lines. A line starting with "error: " counts as an
// error and any other line as a warning, and the counts give the summary and, through the
// reference, the exit status. Example: one error and two warnings give "1 error, 2 warnings" and
// status 1.
std::string expectedReport(const CheckBoard& board, const std::vector<std::string>& lines, int& status) {
    std::string text;
    int errors = 0, warnings = 0;
    for (const std::string& line : lines) {
        text += line + "\n";
        (line.starts_with("error: ") ? errors : warnings) += 1;
    }
    // This mirrors the rule the summary test checks: any error means status 1.
    status = errors > 0 ? 1 : 0;
    text += std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") + std::to_string(warnings) +
            (warnings == 1 ? " warning\n" : " warnings\n");
    // The placeholders are filled last, after the summary is appended. The summary never holds
    // one, so only the finding lines change. Root, owner and group differ with each machine and
    // run, so the case texts cannot name them.
    text = withPlace(text, "{root}", board.root.path().string());
    // The effective IDs are used because the files the board makes belong to the process's
    // effective user and group.
    text = withPlace(text, "{owner}", userName(::geteuid()));
    return withPlace(text, "{group}", groupName(::getegid()));
}

class OneFault : public ::testing::TestWithParam<Fault> {};

// Each instance builds a fresh board, applies its one change and compares the whole report, so any
// extra or missing finding fails it.
TEST_P(OneFault, IsNamedWithTheStatusItCalls) {
    CheckBoard board;
    GetParam().make(board);
    int expectedStatus = 0, status = -1;
    const std::string expected = expectedReport(board, GetParam().lines, expectedStatus);
    EXPECT_EQ(board.report(&status), expected);
    EXPECT_EQ(status, expectedStatus);
}

// Moves a directory of the board to where a DOS path of that many
// characters names it; the path.
std::string movedToLength(const std::filesystem::path& from, const CheckBoard& board, std::size_t length) {
    // dosDirOfLength gives a DOS directory path of exactly that many characters. The directory is
    // then moved to the matching place under the board's root, with drive C: standing for the
    // root.
    const std::string dos = dosDirOfLength(length);
    std::filesystem::path to = board.root.path();
    // Each component of the DOS path becomes one directory level below the root.
    for (std::string_view part : dosPathParts(dos)) to /= std::string(part);
    // rename does not create missing parent directories, so they are made first.
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::rename(from, to);
    return dos;
}

// The lists are concatenated in order. This builds a host list of several two-line entries.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> lines;
    for (const std::vector<std::string>& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

// resize_file truncates or extends, so one helper makes both a short file and an empty one.
void resize(const std::filesystem::path& file, std::uintmax_t size) { std::filesystem::resize_file(file, size); }

// The file is read whole and written back with that many 'x' bytes appended. For ZOLKVALS.CFG,
// 1112 + 10 gives the 1122 bytes the ConfigLonger case expects.
void append(const std::filesystem::path& file, std::size_t bytes) {
    writeFile(file, readFile(file) + std::string(bytes, 'x'));
}

// A file put beside the board's, last changed that many seconds back.
void leave(const std::filesystem::path& file, const std::string& bytes, long age) {
    // Aging follows the write, because writing sets the change time to now.
    writeFile(file, bytes);
    CheckBoard::age(file, age);
}

// There are twelve names, more than the ten a report lists, so the "first ten" wording and its
// cut-off are exercised.
const std::vector<std::string> kStrangers = {"Stranger 01", "Stranger 02", "Stranger 03", "Stranger 04",
                                             "Stranger 05", "Stranger 06", "Stranger 07", "Stranger 08",
                                             "Stranger 09", "Stranger 10", "Stranger 11", "Stranger 12"};

std::vector<std::string> withStrangers(std::vector<std::string> names) {
    // Among the known ones, so that the first ten are the first in the file.
    names.insert(names.begin() + 1, kStrangers.begin(), kStrangers.end());
    return names;
}

// The empty prefix and the label generator give instance names such as
// OneFault.IsNamedWithTheStatusItCalls/ConfigMissing.
INSTANTIATE_TEST_SUITE_P(
    , OneFault,
    ::testing::Values(
        // ZOLKVALS.CFG
        Fault{"ConfigMissing", [](CheckBoard& b) { std::filesystem::remove(b.module / "ZOLKVALS.CFG"); },
              {"error: ZOLKVALS.CFG: missing: the module is not installed here (zolkcfge at a terminal installs it)"}},
        Fault{"ConfigShort", [](CheckBoard& b) { resize(b.module / "ZOLKVALS.CFG", 1111); },
              {"error: ZOLKVALS.CFG: 1111 bytes, shorter than its record of 1112 bytes: neither program can read it"}},
        Fault{"ConfigEmpty", [](CheckBoard& b) { resize(b.module / "ZOLKVALS.CFG", 0); },
              {"error: ZOLKVALS.CFG: 0 bytes, shorter than its record of 1112 bytes: neither program can read it"}},
        Fault{"ConfigLonger", [](CheckBoard& b) { append(b.module / "ZOLKVALS.CFG", 10); },
              {"warning: ZOLKVALS.CFG: 1122 bytes, longer than its record of 1112 bytes: the rest is not read, and "
               "the next save leaves it out"}},
        Fault{"HostDirWithoutBackslash", [](CheckBoard& b) { b.writeConfig("C:\\TARQ", "C:\\ZOLK\\"); },
              {"error: ZOLKVALS.CFG: the host game's directory C:\\TARQ does not end in a backslash; the file names "
               "behind it run into it"}},
        Fault{"HostDirEmpty", [](CheckBoard& b) { b.writeConfig("", "C:\\ZOLK\\"); },
              {"error: ZOLKVALS.CFG: the host game's directory is empty"}},
        Fault{"HostDirTooLong",
              [](CheckBoard& b) { b.writeConfig(movedToLength(b.host, b, 68), "C:\\ZOLK\\"); },
              {"error: ZOLKVALS.CFG: the host game's directory " + dosDirOfLength(68) +
               " has 68 characters; at most 67 fit before 3RDPARTY.DAT"}},
        Fault{"ModuleDirTooLong",
              [](CheckBoard& b) {
                  // The module directory moves to a 69-character DOS path, one past the 68 the
                  // message allows.
                  const std::string dos = movedToLength(b.module, b, 69);
                  // b.module is repointed at the moved directory so that later helpers write there
                  // and not into the old path.
                  b.module = b.root.path();
                  for (std::string_view part : dosPathParts(dos)) b.module /= std::string(part);
                  b.writeConfig("C:\\TARQ\\", dos);
                  b.writeHostList(CheckBoard::moduleEntry(dos));
                  b.writeFourthList({dos + "PLACES\\MINES.DAT", "Mines"});
              },
              {"error: ZOLKVALS.CFG: the module's directory " + dosDirOfLength(69) +
               " has 69 characters; at most 68 fit before ZOLK.EXE *"}},
        Fault{"HostDirMissing", [](CheckBoard& b) { b.writeConfig("C:\\NONE\\", "C:\\ZOLK\\"); },
              {"error: ZOLKVALS.CFG: the host game's directory C:\\NONE\\ ({root}/NONE/) does not exist"}},
        Fault{"HostDirOnNoDrive", [](CheckBoard& b) { b.writeConfig("D:\\TARQ\\", "C:\\ZOLK\\"); },
              {"error: ZOLKVALS.CFG: the host game's directory D:\\TARQ\\ lies on a drive that the drive table "
               "does not name"}},
        Fault{"HostDirNot83",
              [](CheckBoard& b) {
                  // TARQGAMES has nine characters, one more than the eight a DOS name allows, so
                  // only the 8.3 warning comes. The directory still exists.
                  std::filesystem::rename(b.host, b.root / "TARQGAMES");
                  b.writeConfig("C:\\TARQGAMES\\", "C:\\ZOLK\\");
              },
              {"warning: ZOLKVALS.CFG: the host game's directory C:\\TARQGAMES\\ holds TARQGAMES, no DOS 8.3 name; "
               "a DOS program may not find it"}},
        Fault{"ModuleDirElsewhere",
              [](CheckBoard& b) {
                  // ZOLKPPL.DAT is copied and the host entry rewritten so that the other directory
                  // is a working module directory. The one warning left is that it differs from
                  // where the check runs.
                  std::filesystem::create_directory(b.root / "OTHER");
                  std::filesystem::copy_file(b.module / "ZOLKPPL.DAT", b.root / "OTHER" / "ZOLKPPL.DAT");
                  b.writeConfig("C:\\TARQ\\", "C:\\OTHER\\");
                  b.writeHostList(CheckBoard::moduleEntry("C:\\OTHER\\"));
              },
              {"warning: ZOLKVALS.CFG: the module's directory C:\\OTHER\\ is not the directory the check runs in, "
               "C:\\ZOLK"}},
        // 3RDPARTY.DAT
        Fault{"HostListMissing", [](CheckBoard& b) { std::filesystem::remove(b.host / "3RDPARTY.DAT"); },
              {"error: C:\\TARQ\\3RDPARTY.DAT: missing: the host game has no list of modules to start the module "
               "from"}},
        Fault{"ModuleNotInHostList", [](CheckBoard& b) { b.writeHostList({}); },
              {"warning: C:\\TARQ\\3RDPARTY.DAT: the module is not in the host's list"}},
        Fault{"ModuleEntryWithMoreBehindItsCommand",
              [](CheckBoard& b) { b.writeHostList({"C:\\ZOLK\\ZOLK.EXE * /N", "Zolk"}); },
              {"warning: C:\\TARQ\\3RDPARTY.DAT: the module is not in the host's list"}},
        Fault{"ModuleInHostListTwice",
              [](CheckBoard& b) {
                  // The entry is given once in small letters and once in capitals. The expected "2
                  // times" shows that entries are matched without regard to letter case.
                  std::vector<std::string> twice = CheckBoard::moduleEntry("c:\\zolk\\");
                  for (const std::string& line : CheckBoard::moduleEntry("C:\\ZOLK\\")) twice.push_back(line);
                  b.writeHostList(twice);
              },
              {"warning: C:\\TARQ\\3RDPARTY.DAT: the module is in the host's list 2 times; one removal takes out 1 "
               "and leaves 1"}},
        // The removal passes over the line after an entry it takes: one
        // entry two lines below another stays, one four lines below goes.
        Fault{"ModuleInHostListAroundAnotherModule",
              [](CheckBoard& b) {
                  // Another module's entry separates the two, so the second one starts four lines
                  // below the first, and by the rule above the one removal takes both.
                  b.writeHostList(joined({CheckBoard::moduleEntry("C:\\ZOLK\\"),
                                          {"C:\\DOORS\\DICE\\DICE.EXE *", "Dice"},
                                          CheckBoard::moduleEntry("C:\\ZOLK\\")}));
              },
              {"warning: C:\\TARQ\\3RDPARTY.DAT: the module is in the host's list 2 times; one removal takes out all "
               "of them"}},
        Fault{"ModuleInHostListThreeTimesInARow",
              [](CheckBoard& b) {
                  // Three adjacent entries start at offsets 0, 2 and 4. Per the expected count,
                  // the one at 0 is taken, the one two lines below it stays, and the one at 4 is
                  // taken.
                  const std::vector<std::string> entry = CheckBoard::moduleEntry("C:\\ZOLK\\");
                  b.writeHostList(joined({entry, entry, entry}));
              },
              {"warning: C:\\TARQ\\3RDPARTY.DAT: the module is in the host's list 3 times; one removal takes out 2 "
               "and leaves 1"}},
        // 4THPARTY.DAT, its entries numbered as the editor lists them
        Fault{"FourthEntryFileMissing",
              [](CheckBoard& b) {
                  // GONE.DAT comes first, so it is entry 1. The MINES entry after it adds no
                  // finding.
                  b.writeFourthList({"C:\\ZOLK\\PLACES\\GONE.DAT", "Gone", "C:\\ZOLK\\PLACES\\MINES.DAT", "Mines"});
              },
              {"warning: 4THPARTY.DAT: entry 1: its file C:\\ZOLK\\PLACES\\GONE.DAT does not exist"}},
        Fault{"FourthEntryIsADirectory", [](CheckBoard& b) { b.writeFourthList({"C:\\ZOLK\\PLACES", "Places"}); },
              {"warning: 4THPARTY.DAT: entry 1: its file C:\\ZOLK\\PLACES is not a plain file"}},
        Fault{"FourthEntryBlankPathAfterAComment",
              [](CheckBoard& b) {
                  // The "//a note" line is not counted as an entry. The whitespace-only path line
                  // that follows is therefore entry 2, and it is reported as blank.
                  b.writeFourthList({"C:\\ZOLK\\PLACES\\MINES.DAT", "Mines", "//a note", "   ", "Nowhere"});
              },
              {"warning: 4THPARTY.DAT: entry 2 has a blank path"}},
        Fault{"FourthEntryBlankName", [](CheckBoard& b) { b.writeFourthList({"C:\\ZOLK\\PLACES\\MINES.DAT", "  "}); },
              {"warning: 4THPARTY.DAT: entry 1 has a blank name"}},
        Fault{"FourthEntryWithoutNameLine",
              [](CheckBoard& b) {
                  // The list is written raw with CRLF line ends. Its last line is a path with
                  // nothing after it, so the entry behind the comment, entry 2, has no name line.
                  writeFile(b.module / "4THPARTY.DAT", "C:\\ZOLK\\PLACES\\MINES.DAT\r\nMines\r\n"
                                                       "//a note\r\nC:\\ZOLK\\PLACES\\MINES.DAT\r\n");
              },
              {"warning: 4THPARTY.DAT: entry 2 has no name line"}},
        Fault{"FourthListIsADirectory",
              [](CheckBoard& b) {
                  // A directory where the list belongs cannot be read at all, and that is an
                  // error, not a warning.
                  std::filesystem::remove(b.module / "4THPARTY.DAT");
                  std::filesystem::create_directory(b.module / "4THPARTY.DAT");
              },
              {"error: 4THPARTY.DAT: cannot be read: It is not a plain file"}},
        // player.dat and ZOLKPPL.DAT
        Fault{"HostPlayersMissing", [](CheckBoard& b) { std::filesystem::remove(b.host / "player.dat"); },
              {"warning: C:\\TARQ\\player.dat: missing: the host game has no players yet"}},
        Fault{"ModulePlayersMissing", [](CheckBoard& b) { std::filesystem::remove(b.module / "ZOLKPPL.DAT"); },
              {"warning: C:\\ZOLK\\ZOLKPPL.DAT: missing: no one has played the module yet"}},
        Fault{"BothPlayerFilesMissing",
              [](CheckBoard& b) {
                  // With both player files gone, the host's finding comes before the module's, as
                  // the expected lines show.
                  std::filesystem::remove(b.host / "player.dat");
                  std::filesystem::remove(b.module / "ZOLKPPL.DAT");
              },
              {"warning: C:\\TARQ\\player.dat: missing: the host game has no players yet",
               "warning: C:\\ZOLK\\ZOLKPPL.DAT: missing: no one has played the module yet"}},
        Fault{"HostPlayersTrailingPiece", [](CheckBoard& b) { append(b.host / "player.dat", 100); },
              {"warning: C:\\TARQ\\player.dat: ends in a piece of 100 bytes, shorter than a record of 236 bytes: it "
               "is not read"}},
        Fault{"ModulePlayersTrailingPiece", [](CheckBoard& b) { append(b.module / "ZOLKPPL.DAT", 1); },
              {"warning: C:\\ZOLK\\ZOLKPPL.DAT: ends in a piece of 1 byte, shorter than a record of 130 bytes: it is "
               "not read"}},
        Fault{"PlayerUnknownToTheHost",
              [](CheckBoard& b) {
                  // Only "Ann" is named, so the other three names match the host's players on this
                  // board.
                  b.writeModulePlayers({"Ann Lee", "Ann", "Bob Stone", "Cy Young"});
              },
              {"warning: C:\\ZOLK\\ZOLKPPL.DAT: 1 player of the module unknown to the host: \"Ann\""}},
        Fault{"ManyPlayersUnknownToTheHost",
              [](CheckBoard& b) { b.writeModulePlayers(withStrangers(CheckBoard::kModulePlayers)); },
              {"warning: C:\\ZOLK\\ZOLKPPL.DAT: 12 players of the module unknown to the host, the first ten: "
               "\"Stranger 01\", \"Stranger 02\", \"Stranger 03\", \"Stranger 04\", \"Stranger 05\", "
               "\"Stranger 06\", \"Stranger 07\", \"Stranger 08\", \"Stranger 09\", \"Stranger 10\""}},
        Fault{"ModuleNameRecordedTwice",
              [](CheckBoard& b) { b.writeModulePlayers({"Ann Lee", "Bob Stone", "bob stone ", "Cy Young"}); },
              {"warning: C:\\ZOLK\\ZOLKPPL.DAT: 1 name recorded more than once: \"bob stone\""}},
        Fault{"HostNamesRecordedTwice",
              [](CheckBoard& b) {
                  // Duplicates are matched without regard to case. Each repeated name is listed
                  // once, as spelled at its first repeat: "CY YOUNG" repeats "Cy Young", and "Ann
                  // Lee" repeats the first "Ann Lee". The third Ann, "ann lee", adds no further
                  // name, so the count stays 2.
                  b.writeHostPlayers({"Ann Lee", "Cy Young", "Bob Stone", "CY YOUNG", "Ann Lee", "ann lee"});
              },
              {"warning: C:\\TARQ\\player.dat: 2 names recorded more than once: \"CY YOUNG\", \"Ann Lee\""}},
        // What stands beside the files
        Fault{"LockLeft",
              [](CheckBoard& b) { leave(b.module / "ZOLKPPL.DAX", "", 5 * 60 + 10); },
              {"warning: C:\\ZOLK\\ZOLKPPL.DAX: a lock or side copy, 5 minutes old: a change was interrupted, or a "
               "node holds the lock"}},
        Fault{"SideCopyOfTheHostListLeft",
              [](CheckBoard& b) { leave(b.host / "3RDPARTY.DAX", readFile(b.host / "3RDPARTY.DAT"), 3 * 3600 + 10); },
              {"warning: C:\\TARQ\\3RDPARTY.DAX: a lock or side copy, 3 hours old: a change was interrupted, or a "
               "node holds the lock"}},
        Fault{"HostPlayersLockedInSmallLetters",
              [](CheckBoard& b) { leave(b.host / "player.dax", "", 10 * 60 + 10); },
              {"warning: C:\\TARQ\\player.daX: a lock or side copy, 10 minutes old: a change was interrupted, or a "
               "node holds the lock"}},
        Fault{"LockNameTakenByADirectory",
              [](CheckBoard& b) { std::filesystem::create_directory(b.module / "4THPARTY.DAX"); },
              {"error: 4THPARTY.DAX: a directory stands where the lock belongs: zolkcfge refuses every change of "
               "4THPARTY.DAT"}},
        Fault{"OldContentKeptByAStoppedWrite",
              [](CheckBoard& b) {
                  // 2 * 86400 + 10 seconds floors to "2 days". Likewise 310 s in the lock cases
                  // floors to "5 minutes".
                  leave(b.module / "ZOLKPPL.DAT.zolkold", readFile(b.module / "ZOLKPPL.DAT"), 2 * 86400 + 10);
              },
              {"warning: C:\\ZOLK\\ZOLKPPL.DAT: ZOLKPPL.DAT.zolkold, 2 days old, keeps the old content of a write in "
               "place that was stopped (or is still running): zolkcfge offers to put it back before it next uses "
               "the file"}},
        Fault{"OldContentKeptBesideAFileThatIsGone",
              [](CheckBoard& b) {
                  // The old content is left and then the file it belongs to is removed, so the
                  // kept copy no longer has a file to go back to.
                  leave(b.module / "4THPARTY.DAT.zolkold", readFile(b.module / "4THPARTY.DAT"), 2 * 86400 + 10);
                  std::filesystem::remove(b.module / "4THPARTY.DAT");
              },
              {"warning: 4THPARTY.DAT: 4THPARTY.DAT.zolkold, 2 days old, is not offered back: zolkcfge offers only a "
               "plain file of one name that root, the user running it, the file's owner or the board's account "
               "made, and only while the file is there; zolkcfge refuses every change of the file until it is "
               "removed"}},
        Fault{"OldContentNameTakenByADirectory",
              [](CheckBoard& b) {
                  // A directory takes the .zolkold name, so nothing there is a plain file to offer
                  // back.
                  std::filesystem::create_directory(b.module / "ZOLKPPL.DAT.zolkold");
                  CheckBoard::age(b.module / "ZOLKPPL.DAT.zolkold", 5 * 60 + 10);
              },
              {"warning: C:\\ZOLK\\ZOLKPPL.DAT: ZOLKPPL.DAT.zolkold, 5 minutes old, is not offered back: zolkcfge "
               "offers only a plain file of one name that root, the user running it, the file's owner or the "
               "board's account made, and only while the file is there; zolkcfge refuses every change of the file "
               "until it is removed"}},
        Fault{"NewContentOfAStoppedChange",
              // No process has a number above the system's largest.
              [](CheckBoard& b) { leave(b.module / "ZOLKVALS.CFG.zolknew-999999999", "", 20 * 60 + 10); },
              {"warning: ZOLKVALS.CFG: ZOLKVALS.CFG.zolknew-999999999, 20 minutes old, is the new content of a "
               "change that was stopped: the next change of the file removes it"}},
        Fault{"NewContentOfARunningChange",
              // Process 1 runs as long as the system does.
              [](CheckBoard& b) { leave(b.module / "4THPARTY.DAT.zolknew-1", "", 7 * 60 + 10); },
              {"warning: 4THPARTY.DAT: 4THPARTY.DAT.zolknew-1, 7 minutes old, is the new content that process 1, "
               "still running, is writing"}},
        Fault{"Twins",
              [](CheckBoard& b) {
                  // On a case-sensitive file system the lowercase copy becomes a second file
                  // beside ZOLKPPL.DAT.
                  std::filesystem::copy_file(b.module / "ZOLKPPL.DAT", b.module / "zolkppl.dat");
              },
              {"warning: C:\\ZOLK\\ZOLKPPL.DAT: the names ZOLKPPL.DAT and zolkppl.dat differ only in letter case; "
               "zolkcfge uses ZOLKPPL.DAT, and a DOS program may take another"}},
        Fault{"TwinsWithoutCapitals",
              [](CheckBoard& b) {
                  // Neither twin is all capitals. The expected line shows that zolkcfge picks
                  // Player.dat, while the finding is still filed under the path player.dat.
                  std::filesystem::rename(b.host / "player.dat", b.host / "Player.dat");
                  std::filesystem::copy_file(b.host / "Player.dat", b.host / "player.DAT");
              },
              {"warning: C:\\TARQ\\player.dat: the names Player.dat and player.DAT differ only in letter case; "
               "zolkcfge uses Player.dat, and a DOS program may take another"}},
        // Owners and modes
        Fault{"FileItsOwnerCannotWrite",
              [](CheckBoard& b) { std::filesystem::permissions(b.host / "player.dat", std::filesystem::perms(0444)); },
              {"warning: C:\\TARQ\\player.dat: its owner cannot write it (owner {owner}, group {group}, mode 444)"}}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.label); });

// A directory on a drive of the table is looked for wherever it leads, even
// below /dev/null: it lies on a drive, and is no directory.
TEST(BoardCheck, ADirectoryBelowDevNullOfADriveIsNamedMissing) {
    // This test builds its own drive table rather than using the board's, so that D: can lead to
    // /dev.
    CheckBoard board;
    board.writeConfig("D:\\NULL\\", "C:\\ZOLK\\");
    DriveTable drives;
    // add returns an empty optional when it accepts an item, and anything else stops the test.
    for (const std::string& item : {"C:=" + board.root.path().string(), std::string("D:=/dev")})
        ASSERT_EQ(drives.add(item), std::nullopt) << item;
    // checkBoard runs directly on a DosFs over the module directory, with real I/O and this table,
    // without the board's report.
    const Findings findings = checkBoard(DosFs(board.module.string(), SysIo::real(), drives));
    // The findings are checked to be non-empty first, so front() is never called on an empty list.
    ASSERT_FALSE(findings.all().empty());
    EXPECT_EQ(findings.all().front().what, "the host game's directory D:\\NULL\\ (/dev/null/) does not exist");
}

}  // namespace
}  // namespace zolk::test
