/*
 * Tests the configuration screen (Configure) on a simulated Machine driven by scripted keys.
 * Before each test, a fixed 1112-byte record is written to ZOLKVALS.CFG in the module directory.
 * The test queues keys, runs the screen, and checks the frame captured at each key wait and the
 * bytes left in the file. The ConfigScreen fixture owns the stored record, a FaultyIo that can
 * make a chosen I/O call fail, and the Machine built on that I/O. Expected files are made by
 * patching `stored` at the field offsets below, so every byte a test does not name must come back
 * unchanged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <random>

#include "config/configfile.h"
#include "config/configure.h"
#include "support/faulty_io.h"
#include "support/machine.h"

namespace zolk::test {
namespace {

// Byte offsets of fields in the encoded record. The two directories are zero-terminated strings.
// kNshowstart and kNshowend are two bytes wide, since the tests replace two bytes there; the other
// two switches are one byte.
constexpr std::size_t kTarqsdir = 259, kZolksdir = 339, kDisableLoad = 859, kUseDropFile = 861,
                      kNshowstart = 863, kNshowend = 865;

// A stored record with every byte set, and flags that are not only 0 or 1.
std::string storedConfig() {
    // A fixed seed gives the same bytes on every run, so a mismatch can be reproduced. `stored` is
    // the record after decoding and re-encoding, which makes it exactly what a rewrite of an
    // unchanged record must produce.
    std::mt19937 random(1112);
    MytempsBytes bytes;
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    mytemps rec = decodeMytemps(bytes);
    setField(rec.tarqsdir, "C:\\DOORS\\TARQ\\");
    setField(rec.zolksdir, "C:\\DOORS\\ZOLK\\");
    // 5 must still show as "Yes" on row 7, so the screen treats any non-zero byte as yes.
    rec.disableLoad = 5;
    rec.useDropFile = 0;
    rec.nshowstart = 0x100;  // non-zero only in its high byte
    rec.nshowend = 0;
    bytes = encodeMytemps(rec);
    return std::string(bytes.begin(), bytes.end());
}

// Returns the text from offset up to the first zero byte. A field whose first byte is zero gives
// "".
std::string field(const std::string& config, std::size_t offset) { return std::string(config.c_str() + offset); }

// Looks the same to the operator: the colour of a blank cell's text is not
// seen. No redraw leaves every cell the same, since the first clearing is
// done in grey and every later one in green.
bool looksTheSame(const Frame& a, const Frame& b) {
    // Rows and columns are 1-based, up to kScreenHeight and kScreenWidth.
    for (int row = 1; row <= kScreenHeight; ++row)
        for (int col = 1; col <= kScreenWidth; ++col) {
            const Cell& x = a.cell(col, row);
            const Cell& y = b.cell(col, row);
            // Characters and backgrounds must match everywhere, but foregrounds only on non-blank
            // cells.
            if (x.ch != y.ch || x.bg != y.bg || (x.ch != ' ' && x.fg != y.fg)) return false;
        }
    return a.cursorColumn() == b.cursorColumn() && a.cursorRow() == b.cursorRow() &&
           a.cursorShape() == b.cursorShape();
}

// Scans from the bottom so that, when a prompt appears several times, the newest copy is found.
// Returns 0 when no row holds the text.
int lastRowWith(const Frame& screen, const std::string& text) {
    for (int row = kScreenHeight; row >= 1; --row)
        if (screen.rowText(row).find(text) != std::string::npos) return row;
    return 0;
}

// A new inode after a save shows that the file was replaced, not rewritten in place. The stat call
// must succeed.
ino_t inodeOf(const std::filesystem::path& path) {
    struct stat info;
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_ino;
}

// The first pass of a directory dialogue, on the rows below row 20: the
// request in green with the name in its own colour, the example in magenta,
// then the white-on-blue entry box.
void expectDirectoryPrompt(const Frame& s, const std::string& name, int nameColour, const std::string& example) {
    // "Please enter the full path of " is 30 characters, so the name starts in column 31. For
    // "tarq!", columns 1 to 30 are checked in colour 2 and columns 31 to 35 in nameColour.
    EXPECT_EQ(textAt(s, 1, 22, 30 + name.size()), "Please enter the full path of " + name);
    EXPECT_TRUE(coloursAt(s, 1, 22, 30, 2));
    EXPECT_TRUE(coloursAt(s, 31, 22, name.size(), nameColour));
    EXPECT_EQ(textAt(s, 1, 23, example.size()), example);
    EXPECT_TRUE(coloursAt(s, 1, 23, example.size(), 5));
    // The entry box begins in the column just after the example and is 33 cells wide.
    EXPECT_TRUE(coloursAt(s, static_cast<int>(example.size()) + 1, 23, 33, 15, 1));
}

// Members are built in declaration order, so io exists before m takes it.
class ConfigScreen : public ::testing::Test {
protected:
    // Every test starts from the same file, including those that only read it.
    void SetUp() override { writeFile(configPath(), stored); }
    std::filesystem::path configPath() const { return m.moduleDir / "ZOLKVALS.CFG"; }
    std::string config() const { return readFile(configPath()); }
    // Runs the screen to its end; it must return, not end the program.
    void runToTheEnd() {
        // nullopt means the screen returned to its caller; a number would be a program exit
        // status, as in the test without a file. Leftover keys would mean the screen stopped
        // before the script ended.
        EXPECT_EQ(m.run(Configure), std::nullopt);
        EXPECT_EQ(m.keys.keysLeft(), 0u);
    }

    const std::string stored = storedConfig();
    FaultyIo io;
    Machine m{io};
};

TEST_F(ConfigScreen, ShowsTheItemsWithTheValuesReadFromTheFile) {
    m.keys.type("q");
    runToTheEnd();
    // Wait 0 is the first request for a key, so its frame is the initial draw.
    const Frame& s = m.keys.screenAtWait(0);
    EXPECT_EQ(textAt(s, 1, 3, 24), "       Configuration... ");
    EXPECT_TRUE(coloursAt(s, 8, 3, 16, 15));
    const std::pair<const char*, const char*> items[] = {
        {"(A)....Path to tarq:", "C:\\DOORS\\TARQ\\"},
        {"(B)....Path to tarq zolk:", "C:\\DOORS\\ZOLK\\"},
        {"(C)....Delay file copy:", "Yes"},
        {"(D)....Use BBS drop file:", "No"},
        {"(E)....Kill Credits:", "Yes"},
        {"(F)....Kill Goodbyes:", "No"},
    };
    // Each row is built as two spaces, the label padded to 29 characters, then the value. For
    // example, "  (A)....Path to tarq:" is 22 characters, so "C:\DOORS\TARQ\" starts at index 29,
    // which is column 30.
    for (int i = 0; i < 6; ++i) {
        const int row = 5 + i;
        const auto& [label, value] = items[i];
        std::string expected = "  " + std::string(label);
        expected.resize(29, ' ');
        expected += value;
        expected.resize(80, ' ');
        // The comparison starts at column 2 because column 1 holds the pointer.
        EXPECT_EQ(textAt(s, 2, row, 79), expected.substr(1)) << row;
        EXPECT_TRUE(coloursAt(s, 3, row, 1, 10));
        EXPECT_TRUE(coloursAt(s, 4, row, 1, 5));
        // The label starts in column 3, so after "(" and the letter, strlen(label) - 2 cells
        // remain from column 5.
        EXPECT_TRUE(coloursAt(s, 5, row, std::strlen(label) - 2, 10));
        EXPECT_TRUE(coloursAt(s, 30, row, std::strlen(value), 15));
    }
    EXPECT_EQ(textAt(s, 1, 11, 30), "  (Q)uit and save changes...  ");
    EXPECT_TRUE(coloursAt(s, 3, 11, 1, 2));
    EXPECT_TRUE(coloursAt(s, 4, 11, 1, 4));
    EXPECT_TRUE(coloursAt(s, 5, 11, 23, 2));
    // The pointer starts on row 5, the first item, as character 251 in colours 2 and 0.
    EXPECT_EQ(s.cell(1, 5), (Cell{251, 2, 0}));
    for (int row = 6; row <= 11; ++row) EXPECT_EQ(s.cell(1, row).ch, ' ');
    EXPECT_EQ(s.cursorShape(), CursorShape::hidden);
}

// Every way out writes the whole record anew, even when nothing changed.
struct WayOut {
    const char* name;
    void (*keys)(ScriptedKeyboard&);
};

class Leaving : public ConfigScreen, public ::testing::WithParamInterface<WayOut> {};

TEST_P(Leaving, RewritesTheSame1112Bytes) {
    const ino_t before = inodeOf(configPath());
    GetParam().keys(m.keys);
    runToTheEnd();
    EXPECT_EQ(config(), stored);
    // The file was replaced, and no temporary file is left beside it.
    EXPECT_NE(inodeOf(configPath()), before);
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (std::vector<std::string>{"ZOLKVALS.CFG"}));
}

// Up from row 5 wraps to row 11, the quit row. Six Downs from row 5 also reach row 11.
INSTANTIATE_TEST_SUITE_P(
    Ways, Leaving,
    ::testing::Values(WayOut{"SmallQ", [](ScriptedKeyboard& k) { k.type("q"); }},
                      WayOut{"CapitalQ", [](ScriptedKeyboard& k) { k.type("Q"); }},
                      WayOut{"EnterOnRow11", [](ScriptedKeyboard& k) { k.up().enter(); }},
                      WayOut{"EnterAfterSixDowns",
                             [](ScriptedKeyboard& k) { k.down().down().down().down().down().down().enter(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigScreen, AnsweringTheSwitchesStoresExactlyThoseChanges) {
    m.keys.type("c").type("n");  // 5 was yes: now no
    m.keys.type("D").type("y");
    // Enter takes the default [N], so nshowstart's 0x100 becomes 0.
    m.keys.type("e").enter();    // Enter means no
    m.keys.type("f").type("Y");
    m.keys.type("q");
    runToTheEnd();
    std::string expected = stored;
    expected[kDisableLoad] = 0;
    expected[kUseDropFile] = 1;
    // The two-byte switches are written low byte first: a yes in nshowend becomes "\1\0".
    expected.replace(kNshowstart, 2, std::string("\0\0", 2));
    expected.replace(kNshowend, 2, std::string("\1\0", 2));
    EXPECT_EQ(config(), expected);

    // The frame at the last wait, the one that read "q", shows the redrawn values. "No" is padded
    // to three cells so that it covers an earlier "Yes".
    const Frame& last = m.keys.screenAtWait(m.keys.keysRead() - 1);
    for (auto [row, value] : {std::pair{7, "No "}, {8, "Yes"}, {9, "No "}, {10, "Yes"}})
        EXPECT_EQ(textAt(last, 30, row, 3), value) << row;
}

// row is where the item's value is shown; offset and width locate its field in the record.
struct SwitchItem {
    char key;
    int row;
    std::size_t offset, width;
    const char* question;
};

class SwitchQuestion : public ConfigScreen, public ::testing::WithParamInterface<SwitchItem> {};

TEST_P(SwitchQuestion, AsksDefaultNoAndAYesStoresOne) {
    const SwitchItem& item = GetParam();
    // Wait 0 reads the item key, wait 1 is the question, and wait 2 is the redrawn menu that reads
    // "q".
    m.keys.type(std::string(1, item.key)).type("y").type("q");
    runToTheEnd();
    const Frame& asking = m.keys.screenAtWait(1);
    const std::string question = std::string(item.question) + " [N]: ";
    // The question ends in " [N]: " and is followed by one blank cell. Everything up to "[" is in
    // colour 10, and the N in column question.size() - 3 is in colour 5.
    EXPECT_EQ(textAt(asking, 1, 23, question.size() + 1), question + " ");
    EXPECT_TRUE(coloursAt(asking, 1, 23, question.size() - 4, 10));
    EXPECT_TRUE(coloursAt(asking, question.size() - 3, 23, 1, 5));
    EXPECT_EQ(asking.rowText(21), std::string(80, ' '));
    EXPECT_EQ(asking.cursorShape(), CursorShape::normal);

    EXPECT_EQ(textAt(m.keys.screenAtWait(2), 30, item.row, 3), "Yes");
    std::string expected = stored;
    // A yes clears the whole field, then sets its first byte to 1. So nshowstart goes from 0x100
    // to 1, not to 0x101.
    expected.replace(item.offset, item.width, std::string(item.width, '\0'));
    expected[item.offset] = 1;
    EXPECT_EQ(config(), expected);
}

// The keys mix small and capital letters to show that both cases select an item.
INSTANTIATE_TEST_SUITE_P(
    Items, SwitchQuestion,
    ::testing::Values(SwitchItem{'C', 7, kDisableLoad, 1, "Delay file copying?(Y/N)"},
                      SwitchItem{'d', 8, kUseDropFile, 1, "Allow tarqzolk to use your bbs dropfile?(Y/N)"},
                      SwitchItem{'E', 9, kNshowstart, 2, "Get rid of my credits screen?(Y/N)"},
                      SwitchItem{'f', 10, kNshowend, 2, "Get rid of my closing screen(Y/N)"}),
    [](const auto& info) { return std::string(1, info.param.key); });

TEST_F(ConfigScreen, TheArrowsWrapAndEnterTakesTheItemUnderThePointer) {
    m.keys.up();                    // 5 -> 11
    m.keys.down();                  // 11 -> 5
    m.keys.down().down().enter();   // item C
    m.keys.type("y");
    m.keys.type("q");
    runToTheEnd();
    // The Up read at wait 0 moves the pointer to row 11 by wait 1. The Down at wait 1 moves it
    // back to row 5 by wait 2. Two more Downs and Enter bring the question at wait 5.
    EXPECT_EQ(m.keys.screenAtWait(1).cell(1, 11).ch, 251);
    EXPECT_EQ(m.keys.screenAtWait(1).cell(1, 5).ch, ' ');
    EXPECT_EQ(m.keys.screenAtWait(2).cell(1, 5).ch, 251);
    EXPECT_EQ(m.keys.screenAtWait(2).cell(1, 11).ch, ' ');
    EXPECT_GT(findRow(m.keys.screenAtWait(5), "Delay file copying?(Y/N) [N]: "), 0);
    EXPECT_EQ(m.keys.screenAtWait(6).cell(1, 7).ch, 251);  // the redraw keeps the pointer's row
    EXPECT_EQ(config()[kDisableLoad], 1);
}

// Each pass uses its own Machine with a freshly written file. The first two rows are directory
// items that need an entry and a confirmation; the rest are switches answered "n".
TEST_F(ConfigScreen, EnterOnEachRowActsAsItsItem) {
    const char* expectedText[] = {"Please enter the full path of tarq!", "Tarq ZOLK!...",
                                  "Delay file copying?", "Allow tarqzolk to use your bbs dropfile?",
                                  "Get rid of my credits screen?", "Get rid of my closing screen"};
    for (int downs = 0; downs < 6; ++downs) {
        Machine machine;
        writeFile(machine.moduleDir / "ZOLKVALS.CFG", stored);
        for (int i = 0; i < downs; ++i) machine.keys.down();
        machine.keys.enter();
        // Before the run, keysLeft() counts every key queued so far. That count is the index of
        // the wait that follows the Enter.
        const std::size_t afterEnter = machine.keys.keysLeft();
        if (downs < 2)
            machine.keys.type("C:\\X\\").enter().type("Y");
        else
            machine.keys.type("n");
        machine.keys.type("q");
        EXPECT_EQ(machine.run(Configure), std::nullopt);
        EXPECT_GT(findRow(machine.keys.screenAtWait(afterEnter), expectedText[downs]), 0) << downs;
    }
}

TEST_F(ConfigScreen, OtherKeysRedrawAndChangeNothingAndOtherExtendedKeysDoNothing) {
    // F7 to F10 and Page Down give scan codes 65 to 68 and 81: the codes of
    // A to D and Q, which must not be taken for letters.
    const std::vector<int> scans = {65, 66, 67, 68, 81, 75, 77, 71, 73};
    // Each extended key is sent as its scan code.
    for (int scan : scans) m.keys.extended(scan);
    // 27, 8 and 9 are Escape, Backspace and Tab.
    m.keys.type("x7 z").press(27).press(8).press(9);
    m.keys.type("q");
    runToTheEnd();
    const Frame& first = m.keys.screenAtWait(0);
    for (std::size_t wait = 1; wait < m.keys.keysRead(); ++wait) {
        const Frame& s = m.keys.screenAtWait(wait);
        // Waits 1 to scans.size() follow the extended keys and must leave the frame exactly as it
        // was. Later waits follow ordinary keys, which redraw with the green clearing, so the
        // frame looks the same but is not equal.
        if (wait > scans.size()) {
            EXPECT_TRUE(looksTheSame(s, first)) << wait;
            EXPECT_NE(s, first) << wait << ": redrawn";
        } else {
            EXPECT_EQ(s, first) << wait;
        }
    }
    EXPECT_EQ(m.con.bellsRung(), 0);
    // "q" still writes, but the record is byte for byte the stored one.
    EXPECT_EQ(config(), stored);
}

TEST_F(ConfigScreen, TheHostDirectoryDialogueRepeatsUntilYesAndCIsNoCancel) {
    m.keys.type("a");
    const std::size_t firstPrompt = m.keys.keysLeft();
    // "n" at the confirmation repeats the request.
    m.keys.type("C:\\NEW\\").enter().type("n");
    const std::size_t secondPrompt = m.keys.keysLeft();
    // At this screen "c" is not a cancel: like a no, it brings the request back.
    m.keys.type("C:\\NEWER").enter().type("c");
    m.keys.type("C:\\NEWEST\\").enter().type("y");
    const std::size_t redrawn = m.keys.keysLeft();
    m.keys.type("q");
    runToTheEnd();

    expectDirectoryPrompt(m.keys.screenAtWait(firstPrompt), "tarq!", 10, "i.e - c:\\doors\\tarq\\     :");

    const Frame& second = m.keys.screenAtWait(secondPrompt);
    // Earlier copies of the request stay on screen, so the newest is taken.
    const int repeated = lastRowWith(second, "Please enter the full path of tarq!");
    ASSERT_GT(repeated, 0);
    EXPECT_TRUE(coloursAt(second, 1, repeated, 35, 10));  // as the confirmation prompt left it

    const Frame& done = m.keys.screenAtWait(redrawn);
    // The new value is drawn from column 30, and a cell after it is blank.
    EXPECT_EQ(textAt(done, 30, 5, 11), "C:\\NEWEST\\ ");
    EXPECT_EQ(field(config(), kTarqsdir), "C:\\NEWEST\\");
    // Only the field that was edited changes.
    EXPECT_EQ(field(config(), kZolksdir), "C:\\DOORS\\ZOLK\\");
}

TEST_F(ConfigScreen, TheModuleDirectoryDialogueLeavesAnEmptyRowBeforeWhatWasEntered) {
    m.keys.type("b");
    const std::size_t prompt = m.keys.keysLeft();
    m.keys.type("C:\\MOD").enter();
    const std::size_t answer = m.keys.keysLeft();
    m.keys.type("Y").type("q");
    runToTheEnd();

    expectDirectoryPrompt(m.keys.screenAtWait(prompt), "Tarq ZOLK!...", 9, "i.e - c:\\tarqzolk\\     :");

    const Frame& confirming = m.keys.screenAtWait(answer);
    const int warning = findRow(confirming, "FORMAT ERROR:  You did not end your path in a \\ (backslash)");
    ASSERT_GT(warning, 0);
    // One empty row separates the warning from the echoed entry.
    EXPECT_EQ(confirming.rowText(warning + 1), std::string(80, ' '));
    EXPECT_EQ(textAt(confirming, 1, warning + 2, 19), "You entered: C:\\MOD");
    EXPECT_EQ(textAt(confirming, 1, warning + 3, 22), "Is this ok?(Y/N) [N]: ");
    // The entry is stored as typed, without a final backslash, once it is confirmed.
    EXPECT_EQ(field(config(), kZolksdir), "C:\\MOD");
    EXPECT_EQ(field(config(), kTarqsdir), "C:\\DOORS\\TARQ\\");
}

struct DirectoryItem {
    char key;
    std::size_t offset;
};

class DirectoryEntry : public ConfigScreen, public ::testing::WithParamInterface<DirectoryItem> {};

// An empty entry, once confirmed, stores an empty string and leaves the record at full size.
TEST_P(DirectoryEntry, AnEmptyEntryConfirmedIsStoredEmpty) {
    m.keys.type(std::string(1, GetParam().key)).enter().type("Y").type("q");
    runToTheEnd();
    EXPECT_EQ(field(config(), GetParam().offset), "");
    EXPECT_EQ(config().size(), 1112u);
}

TEST_P(DirectoryEntry, StopsTakingCharactersAt79) {
    // The typed text is 3 + 80 + 1 = 84 characters. Only the first 79 are taken, so the final
    // backslash is lost, and each of the 5 refused characters rings the bell once.
    const std::string typed = "C:\\" + std::string(80, 'p') + "\\";
    m.keys.type(std::string(1, GetParam().key)).type(typed).enter().type("Y").type("q");
    runToTheEnd();
    EXPECT_EQ(field(config(), GetParam().offset), typed.substr(0, 79));
    EXPECT_EQ(m.con.bellsRung(), 5);
}

// 'a' and 'B' show that both letter cases open a directory item.
INSTANTIATE_TEST_SUITE_P(Items, DirectoryEntry,
                         ::testing::Values(DirectoryItem{'a', kTarqsdir}, DirectoryItem{'B', kZolksdir}),
                         [](const auto& info) { return std::string(1, info.param.key); });

TEST_F(ConfigScreen, AFailedSaveIsReportedAndTheScreenReturnsAllTheSame) {
    // The first write call fails.
    io.failAt(FaultyIo::Call::write, 1);
    m.keys.type("cy").type("q");
    // The failure message waits for a key; the space queued next answers it.
    const std::size_t pause = m.keys.keysLeft();
    m.keys.type(" ");
    runToTheEnd();
    EXPECT_GT(findRow(m.keys.screenAtWait(pause), "This is not working!<MORE>"), 0);
    // The old file is whole, and no temporary file remains.
    EXPECT_EQ(config(), stored);
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (std::vector<std::string>{"ZOLKVALS.CFG"}));
}

// Without a file, the screen ends the program with status 0 instead of returning, and it creates
// no file.
TEST(ConfigScreenWithoutAFile, EndsTheProgramWithStatusZero) {
    Machine m;
    m.keys.type(" ");
    EXPECT_EQ(m.run(Configure), 0);
    EXPECT_EQ(m.row(3), "ERROR: Cannot open file: zolkvals.cfg");
    EXPECT_TRUE(entriesOf(m.moduleDir.path()).empty());
}

}  // namespace
}  // namespace zolk::test
