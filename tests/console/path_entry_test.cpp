/*
 * Tests pathEntryDialogue, which asks for a path, checks it according to a PathEntryUse, shows the
 * entry and asks for confirmation, repeating until the answer is yes or cancel. Each of the four
 * uses has a UseLayout giving its prompt rows, their colours and its confirmation text.
 * Parameterised cases drive a Machine with scripted keys, then read the final frame or the frames
 * captured at each key wait. The PathEntryTest fixture prepares a module directory and colour 14
 * before each run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "console/path_entry.h"
#include "platform/keys.h"
#include "support/machine.h"
#include "support/module_setup.h"

namespace zolk::test {
namespace {

// A stretch of length cells starting at col on row that must all show foreground fg.
struct ColourRun {
    int row, col;
    std::size_t length;
    int fg;
};

// How a use lays out its first round on a cleared screen.
struct UseLayout {
    const char* name;
    const PathEntryUse* use;
    std::vector<std::pair<int, std::string>> promptRows;  // the last one holds the entry
    // Runs as (row, col, length, fg): in kInstaller the 30 characters before "tarq!" are colour 2
    // and the five of "tarq!" are colour 10.
    std::vector<ColourRun> promptColours;
    // Only the config module use leaves a blank row between the check messages and the "You
    // entered" line.
    bool blankRowAfterChecks;
    std::string confirmation;  // as shown
    int firstLineColour;       // the colour in force before was yellow
    // The first prompt line's colour on later rounds. For kConfigHost the line follows the colour
    // in force: 14 from the fixture at first, then 10, which the confirmation row leaves.
    int repeatedFirstLineColour;
};

const UseLayout kInstaller{
    "Installer",
    &installerHostDirectory,
    {{2, "Please enter the full path of tarq!"}, {3, "i.e - c:\\doors\\tarq\\     :"}},
    {{2, 1, 30, 2}, {2, 31, 5, 10}, {3, 1, 26, 5}},
    false,
    "Is this ok? (Y)es, (N)o, (C)ancel [N]: ",
    2,
    2,
};
const UseLayout kConfigHost{
    "ConfigItemA",
    &configHostDirectory,
    {{2, "Please enter the full path of tarq!"}, {3, "i.e - c:\\doors\\tarq\\     :"}},
    {{2, 1, 30, 14}, {2, 31, 5, 10}, {3, 1, 26, 5}},
    false,
    "Is this ok?(Y/N) [N]: ",
    14,
    10,
};
const UseLayout kConfigModule{
    "ConfigItemB",
    &configModuleDirectory,
    {{2, "Please enter the full path of Tarq ZOLK!..."}, {3, "i.e - c:\\tarqzolk\\     :"}},
    {{2, 1, 30, 2}, {2, 31, 13, 9}, {3, 1, 24, 5}},
    true,
    "Is this ok?(Y/N) [N]: ",
    2,
    2,
};
// The script-file use prompts one row lower and colours the closing colon of its entry line in 2.
const UseLayout kFourth{
    "FourthParty",
    &fourthPartyScriptFile,
    {{3, "Please enter the full path and name of the IGM..."}, {4, "i.e - C:\\MYIGM\\MYTXT.DAT     :"}},
    {{3, 1, 49, 2}, {4, 1, 29, 5}, {4, 30, 1, 2}},
    false,
    "Is this ok? (Y)es, (N)o, (C)ancel [N]: ",
    2,
    2,
};

// A module directory with a host list spelled in lower case, a script file
// and a subdirectory.
class PathEntryTest {
protected:
    // Only the lower-case 3rdparty.dat is written, so the installer's search for the host list
    // must ignore case.
    PathEntryTest() {
        writeFile(m.moduleDir / "3rdparty.dat", "x\r\n");
        writeFile(m.moduleDir / "MYTXT.DAT", "x\r\n");
        std::filesystem::create_directory(m.moduleDir / "SUB");
        // Colour 14 is in force when each dialogue starts, which kConfigHost's firstLineColour
        // depends on.
        m.con.textcolor(14);
    }
    // "<dir>" at the start stands for the module directory's DOS path.
    std::string path(const std::string& text) const {
        // "<dir>" is five characters long, so "<dir>SUB" becomes the module directory's DOS path
        // followed by SUB.
        return text.starts_with("<dir>") ? m.moduleDir.dos() + text.substr(5) : text;
    }
    std::optional<std::string> runDialogue(const PathEntryUse& use) {
        // The dialogue's own optional is passed out; the cancel cases expect it empty.
        std::optional<std::string> result;
        m.run([&](Dos& dos) { result = pathEntryDialogue(dos, use); });
        return result;
    }
    Machine m;
};

struct DialogueCase {
    const char* name;
    const UseLayout* layout;
    std::string entry;
    std::vector<std::string> messages;  // in order, one row each
    char answer;
    bool accepted;
};

std::ostream& operator<<(std::ostream& out, const DialogueCase& c) { return out << c.name; }

class PathEntryRound : public PathEntryTest, public ::testing::TestWithParam<DialogueCase> {};

// Long entries and messages wrap at the right edge: the rows that a text
// and its line end take (a text that fills its last row leaves the cursor
// at the start of the next, and the line end moves it one more), and the
// cells from one on, read across the rows.
int rowsTaken(std::size_t length) { return static_cast<int>(length / kScreenWidth) + 1; }
// Counts i cells on from (col, row), wrapping at the screen width: from column 1, i equal to
// kScreenWidth lands on column 1 of the next row.
const Cell& cellFrom(const Frame& s, int col, int row, std::size_t i) {
    const int at = col - 1 + static_cast<int>(i);
    return s.cell(at % kScreenWidth + 1, row + at / kScreenWidth);
}
std::string textFrom(const Frame& s, int col, int row, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>(cellFrom(s, col, row, i).ch));
    return text;
}
::testing::AssertionResult coloursFrom(const Frame& s, int col, int row, std::size_t length, int fg, int bg = 0) {
    // Every cell must match both foreground and background; the first mismatch names its index.
    for (std::size_t i = 0; i < length; ++i)
        if (cellFrom(s, col, row, i).fg != fg || cellFrom(s, col, row, i).bg != bg)
            return ::testing::AssertionFailure() << "cell " << i << " from (" << col << ", " << row << ")";
    return ::testing::AssertionSuccess();
}

TEST_P(PathEntryRound, ReportsTheFirstFailedCheckAndWhatDosMakesOfItShowsTheEntryAndAsks) {
    const DialogueCase& c = GetParam();
    const UseLayout& layout = *c.layout;
    const std::string entry = path(c.entry);
    // One scripted round: the entry, Enter, then the single confirmation key.
    m.keys.type(entry).enter().press(c.answer);
    const std::optional<std::string> result = runDialogue(*layout.use);
    // No key left over shows the dialogue stopped after this one round.
    EXPECT_EQ(m.keys.keysLeft(), 0u);
    EXPECT_EQ(result, c.accepted ? std::optional(entry) : std::nullopt);

    const std::string& entryPrompt = layout.promptRows.back().second;
    // The entry row is compared below with the typed text, so here only the other prompt rows are
    // checked whole; comparing addresses singles out the last row's string.
    for (const auto& [row, text] : layout.promptRows) {
        if (&text != &entryPrompt) {
            EXPECT_EQ(m.row(row), text);
        }
    }
    for (const ColourRun& run : layout.promptColours)
        EXPECT_TRUE(coloursAt(m.con.frame(), run.col, run.row, run.length, run.fg));
    int row = layout.promptRows.back().first;
    const std::size_t typedTo = entryPrompt.size() + entry.size();
    // The entry row, and any rows it wraps into, hold the prompt, the entry, and blanks to the end
    // of the last row.
    EXPECT_EQ(textFrom(m.con.frame(), 1, row, rowsTaken(typedTo) * kScreenWidth),
              entryPrompt + entry + std::string(rowsTaken(typedTo) * kScreenWidth - typedTo, ' '));
    // The entry field is drawn in 15 on background 1 across at least 33 cells, or across the whole
    // entry when that is longer.
    EXPECT_TRUE(coloursFrom(m.con.frame(), static_cast<int>(entryPrompt.size()) + 1, row,
                            std::max<std::size_t>(entry.size(), 33), 15, 1));
    // Messages start on the row after the entry's last row.
    row += rowsTaken(typedTo);
    // Each message is in colour 4 and starts on a fresh row, however many rows the one before
    // took.
    for (const std::string& message : c.messages) {
        EXPECT_EQ(textFrom(m.con.frame(), 1, row, message.size()), message);
        EXPECT_TRUE(coloursFrom(m.con.frame(), 1, row, message.size(), 4));
        row += rowsTaken(message.size());
    }
    if (layout.blankRowAfterChecks) {
        EXPECT_EQ(m.row(row), "");
        ++row;
    }
    const std::string entered = "You entered: " + entry;
    EXPECT_EQ(textFrom(m.con.frame(), 1, row, rowsTaken(entered.size()) * kScreenWidth),
              entered + std::string(rowsTaken(entered.size()) * kScreenWidth - entered.size(), ' '));
    // The 13 characters of "You entered: " are colour 2 and the echoed entry is colour 5.
    EXPECT_TRUE(coloursFrom(m.con.frame(), 1, row, 13, 2));
    EXPECT_TRUE(coloursFrom(m.con.frame(), 14, row, entry.size(), 5));
    row += rowsTaken(entered.size());
    EXPECT_EQ(m.row(row), layout.confirmation + c.answer);
    // Column of the default letter. For "Is this ok?(Y/N) [N]: ", which is 22 long, it is 19, the
    // N. Columns 1 to 18 are colour 10, and columns 20 to 23 hold "]: " and the echoed answer,
    // also in 10.
    const int defaultAt = static_cast<int>(layout.confirmation.size()) - 3;
    EXPECT_TRUE(coloursAt(m.con.frame(), 1, row, static_cast<std::size_t>(defaultAt) - 1, 10));
    EXPECT_TRUE(coloursAt(m.con.frame(), defaultAt, row, 1, 5));
    EXPECT_TRUE(coloursAt(m.con.frame(), defaultAt + 1, row, 4, 10));
    EXPECT_EQ(m.row(row + 1), "");
    // The cursor stays on the confirmation row after the answer is echoed.
    EXPECT_EQ(m.con.cursorRow(), row);
    if (c.accepted) {
        // An accepted entry leaves the confirmation's colour 10 in force.
        EXPECT_EQ(m.con.textColour(), 10);
    }
}

const char* const kNothing = "FORMAT ERROR:  You did not enter anything!";
const char* const kNoBackslash = "FORMAT ERROR:  You did not end your path in a \\ (backslash)";
const char* const kBackslash = "FORMAT ERROR:  You did ended your path in a \\ (backslash)";
const char* const kNoHostList = "NOT FOUND ERROR:  Could not find the 3rdparty.dat file in that dir!";
const char* const kNoFile = "NOT FOUND ERROR:  Could not find the file in that dir!";

// tooLong(68, 67, "3RDPARTY.DAT") gives "LENGTH ERROR:  The path has 68 characters; at most 67 fit
// before 3RDPARTY.DAT!".
std::string tooLong(std::size_t length, std::size_t fitting, const char* behind) {
    return "LENGTH ERROR:  The path has " + std::to_string(length) + " characters; at most " + std::to_string(fitting) +
           " fit before " + behind + "!";
}

// Message for one path part that is not an 8.3 name, quoting the part as typed.
std::string non83(const char* name) {
    return std::string("NAME ERROR:  ") + name + " is no DOS 8.3 name; a DOS program may not find it!";
}

// Expected messages run in this order: the first failed format or existence check, then the length
// warning, then one NAME ERROR per offending part from left to right. Every case still reaches the
// confirmation. Installer and config host fit 67 characters before 3RDPARTY.DAT, and the config
// module fits 68 before "ZOLK.EXE *". The config host and config module uses do not look for
// anything on disk. The script-file use rejects a trailing backslash and treats a directory as not
// found. In InstallerEverythingWrong, 15 + 38 + 1 + 15 + 1 + 9 gives the 79 characters reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathEntryRound,
    ::testing::Values(DialogueCase{"InstallerEmpty", &kInstaller, "", {kNothing}, 'Y', true},
                      DialogueCase{"InstallerFindsTheListInAnyCase", &kInstaller, "<dir>", {}, 'y', true},
                      DialogueCase{"InstallerMissingBackslash", &kInstaller, "C:\\doors\\tarq", {kNoBackslash}, 'Y', true},
                      // The ending is reported first, even where the list is missing too.
                      DialogueCase{"InstallerBothWrong", &kInstaller, "<dir>SUB", {kNoBackslash}, 'Y', true},
                      DialogueCase{"InstallerNoHostList", &kInstaller, "<dir>SUB\\", {kNoHostList}, 'Y', true},
                      DialogueCase{"InstallerRelativePath", &kInstaller, "sub\\", {kNoHostList}, 'Y', true},
                      DialogueCase{"InstallerCancel", &kInstaller, "<dir>", {}, 'C', false},
                      DialogueCase{"InstallerCancelLower", &kInstaller, "x", {kNoBackslash}, 'c', false},
                      DialogueCase{"InstallerLongestHostDirectory", &kInstaller, dosDirOfLength(67), {kNoHostList}, 'Y',
                                   true},
                      // What DOS makes of an entry is told behind the first
                      // failed check, and only warns.
                      DialogueCase{"InstallerHostDirectoryTooLong", &kInstaller, dosDirOfLength(68),
                                   {kNoHostList, tooLong(68, 67, "3RDPARTY.DAT")}, 'Y', true},
                      DialogueCase{"InstallerNon83Name", &kInstaller, "C:\\DOORS\\TARQ GAME\\",
                                   {kNoHostList, non83("TARQ GAME")}, 'Y', true},
                      DialogueCase{"InstallerEverythingWrong", &kInstaller,
                                   "C:\\DOORS.GAMES\\" + std::string(38, 'T') + "\\" + std::string(15, 'x') + "\\tarq.game",
                                   {kNoBackslash, tooLong(79, 67, "3RDPARTY.DAT"), non83("DOORS.GAMES"),
                                    non83(std::string(38, 'T').c_str()), non83(std::string(15, 'x').c_str()),
                                    non83("tarq.game")},
                                   'Y', true},
                      DialogueCase{"ConfigHostEmpty", &kConfigHost, "", {kNothing}, 'Y', true},
                      DialogueCase{"ConfigHostMissingBackslash", &kConfigHost, "C:\\tarq", {kNoBackslash}, 'y', true},
                      DialogueCase{"ConfigHostNotChecked", &kConfigHost, "<dir>SUB\\", {}, 'Y', true},
                      DialogueCase{"ConfigHostLongest", &kConfigHost, dosDirOfLength(67), {}, 'Y', true},
                      DialogueCase{"ConfigHostTooLong", &kConfigHost, dosDirOfLength(68),
                                   {tooLong(68, 67, "3RDPARTY.DAT")}, 'Y', true},
                      DialogueCase{"ConfigHostNon83Names", &kConfigHost, "C:\\DOORS\\tarq-game\\a.b.c\\",
                                   {non83("tarq-game"), non83("a.b.c")}, 'Y', true},
                      // Names of eight and three characters, "." and "..",
                      // and the characters DOS allows besides letters and
                      // digits.
                      DialogueCase{"ConfigHost83NamesOfEveryKind", &kConfigHost,
                                   "c:\\doors\\..\\.\\TARQ1997.BBS\\!#$%&'()\\-@^_`{}~.x\\", {}, 'Y', true},
                      DialogueCase{"ConfigModuleEmpty", &kConfigModule, "", {kNothing}, 'Y', true},
                      DialogueCase{"ConfigModuleMissingBackslash", &kConfigModule, "zolk", {kNoBackslash}, 'Y', true},
                      DialogueCase{"ConfigModuleFine", &kConfigModule, "C:\\nowhere\\", {}, 'Y', true},
                      DialogueCase{"ConfigModuleLongest", &kConfigModule, dosDirOfLength(68), {}, 'Y', true},
                      DialogueCase{"ConfigModuleTooLong", &kConfigModule, dosDirOfLength(69),
                                   {tooLong(69, 68, "ZOLK.EXE *")}, 'Y', true},
                      DialogueCase{"ConfigModuleNon83Names", &kConfigModule, "C:\\DOORS\\ZOLK.GAME\\.ZOLK\\",
                                   {non83("ZOLK.GAME"), non83(".ZOLK")}, 'Y', true},
                      DialogueCase{"FourthEmpty", &kFourth, "", {kNothing}, 'Y', true},
                      DialogueCase{"FourthEndsInBackslash", &kFourth, "<dir>", {kBackslash}, 'Y', true},
                      DialogueCase{"FourthFound", &kFourth, "<dir>mytxt.dat", {}, 'y', true},
                      DialogueCase{"FourthMissing", &kFourth, "<dir>NONE.DAT", {kNoFile}, 'Y', true},
                      DialogueCase{"FourthDirectory", &kFourth, "<dir>SUB", {kNoFile}, 'Y', true},
                      DialogueCase{"FourthCancel", &kFourth, "<dir>MYTXT.DAT", {}, 'C', false}),
    [](const ::testing::TestParamInfo<DialogueCase>& info) { return std::string(info.param.name); });

// Every answer but yes (and cancel, where offered) starts again from the
// prompt lines.
class PathEntryRepeats : public PathEntryTest, public ::testing::TestWithParam<const UseLayout*> {};

TEST_P(PathEntryRepeats, UntilTheOperatorSaysYes) {
    const UseLayout& layout = *GetParam();
    // Rejected answers: N, Enter alone, an unrelated x, and Y arriving as an extended key code
    // rather than as a typed letter.
    std::vector<std::function<void(ScriptedKeyboard&)>> answers = {
        [](ScriptedKeyboard& k) { k.type("N"); },
        [](ScriptedKeyboard& k) { k.enter(); },
        [](ScriptedKeyboard& k) { k.type("x"); },
        [](ScriptedKeyboard& k) { k.extended('Y'); },
    };
    // Where cancel is not offered, c is just another rejected answer.
    if (!layout.use->offersCancel) answers.push_back([](ScriptedKeyboard& k) { k.type("c"); });
    for (std::size_t round = 0; round < answers.size(); ++round) {
        // Each round types a distinct two-character entry and Enter, then its answer; the wait
        // index 4 * round below counts four key waits per round.
        m.keys.type("e" + std::to_string(round)).enter();
        answers[round](m.keys);
    }
    // The last round enters "ok" and confirms, so the dialogue returns that entry.
    m.keys.type("ok").enter().type("Y");
    EXPECT_EQ(runDialogue(*layout.use), "ok");
    EXPECT_EQ(m.keys.keysLeft(), 0u);

    const std::string& firstLine = layout.promptRows.front().second;
    const std::string& entryLine = layout.promptRows.back().second;
    const int linesBetween = layout.promptRows.back().first - layout.promptRows.front().first;
    // At the first key wait of every round, the last included, the prompt has been drawn again,
    // with its entry line on the cursor's row.
    for (std::size_t round = 0; round <= answers.size(); ++round) {
        const Frame& s = m.keys.screenAtWait(4 * round);
        const int row = s.cursorRow();
        EXPECT_EQ(rowOf(s, row), entryLine) << "round " << round;
        EXPECT_EQ(rowOf(s, row - linesBetween), firstLine) << "round " << round;
        // Only the first ten cells of the first prompt line are checked, comparing the first
        // round's colour with a repeat's.
        EXPECT_TRUE(coloursAt(s, 1, row - linesBetween, 10,
                              round == 0 ? layout.firstLineColour : layout.repeatedFirstLineColour))
            << "round " << round;
    }
    // A rejected answer stays on its row, echoed.
    // Below the entry: the check's message, the blank row of item B, what was
    // entered, then the confirmation.
    const int confirmationRow = layout.promptRows.back().first + 3 + (layout.blankRowAfterChecks ? 1 : 0);
    // Wait 4 is the start of round 1, whose frame still shows round 0's confirmation with its N.
    EXPECT_EQ(rowOf(m.keys.screenAtWait(4), confirmationRow), layout.confirmation + "N");
}

INSTANTIATE_TEST_SUITE_P(Uses, PathEntryRepeats, ::testing::Values(&kInstaller, &kConfigHost, &kConfigModule, &kFourth),
                         [](const ::testing::TestParamInfo<const UseLayout*>& info) {
                             return std::string(info.param->name);
                         });

// 110 characters are typed. Each use keeps only up to its limit, 79 for directories and 99 for the
// script file. Every key beyond the limit rings the bell, 31 times for a directory.
TEST(PathEntryLimits, DirectoriesFitTheirFieldAndScriptFilesTheirBuffer) {
    const struct {
        const PathEntryUse* use;
        std::size_t kept;
    } limits[] = {{&installerHostDirectory, 79}, {&configHostDirectory, 79}, {&configModuleDirectory, 79},
                  {&fourthPartyScriptFile, 99}};
    for (const auto& limit : limits) {
        Machine m;
        m.keys.type(std::string(110, 'p')).enter().type("Y");
        std::optional<std::string> result;
        m.run([&](Dos& dos) { result = pathEntryDialogue(dos, *limit.use); });
        EXPECT_EQ(result, std::string(limit.kept, 'p'));
        EXPECT_EQ(m.con.bellsRung(), static_cast<int>(110 - limit.kept));
    }
}

TEST(InstallationCanceled, WarnsAndPauses) {
    Machine m;
    m.keys.type("k");
    m.run([](Dos& dos) { installationCanceled(dos.con); });
    // The pause reads the one typed key; at that wait, row 3 holds the warning and row 4 the pause
    // prompt.
    const Frame& s = m.keys.screenAtWait(0);
    EXPECT_EQ(rowOf(s, 3), "WARNING:  Installation has been canceled!");
    // WARNING is in colour 4, the colon and two spaces in 2, the 30 characters of the sentence in
    // 15 and the closing ! in 2.
    EXPECT_TRUE(coloursAt(s, 1, 3, 7, 4));
    EXPECT_TRUE(coloursAt(s, 8, 3, 3, 2));
    EXPECT_TRUE(coloursAt(s, 11, 3, 30, 15));
    EXPECT_TRUE(coloursAt(s, 41, 3, 1, 2));
    EXPECT_EQ(rowOf(s, 4), "<MORE>");
    // Once the key is read, the pause prompt is erased.
    EXPECT_EQ(m.row(4), "");
    EXPECT_EQ(m.keys.keysLeft(), 0u);
}

}  // namespace
}  // namespace zolk::test
