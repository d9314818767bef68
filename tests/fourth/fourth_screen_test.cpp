/*
 * Tests for the fourth-party editor's screen as FourthPart draws it and answers keys. Editor
 * queues every key first, runs FourthPart to its end, and requires that every queued key was read.
 * keys.screenAtWait(n) then gives the frame as it stood before key n was read, so each check looks
 * at one moment of the session. A pointer mark in column 1 moves between the Return row 5, the
 * Install row 6 and the entry rows from 7 on. The checks cover rows, colours, prompts and the list
 * left on disk.
 */
#include <gtest/gtest.h>

#include "fourth/fourth_machine.h"
#include "fourth/fourth_screen.h"

namespace zolk::test {
namespace {

// The rule stands two rows below the last listed row, and the request two rows below the rule.
// That puts them on rows 8 and 10 with no list, and on rows 11 and 13 with three entries.
const std::string kRequest = "Please make a selection...Or enter a Number to remove that IGM.";
const std::string kRule = "                 -=-=-=-=-";

// The row of the editor's pointer mark; 0 when there is none or more than one.
int pointerRow(const Frame& s) {
    int found = 0;
    for (int row = 1; row <= kScreenHeight; ++row) {
        // Only column 1 is looked at, where the mark, character 251, is drawn.
        if (s.cell(1, row).ch != 251) continue;
        // A second mark gives 0, so a mark left behind on its old row fails any check on the
        // pointer's row.
        if (found) return 0;
        found = row;
    }
    return found;
}

struct Editor : FourthMachine {
    // A list of entries "C:\Pk" named "Nk", k from 1 to count, over the header.
    void writeEntries(int count) {
        std::string bytes;
        for (int k = 1; k <= count; ++k) bytes += entries({"C:\\P" + std::to_string(k), "N" + std::to_string(k)});
        writeList(bytes + kHeaderOnDisk);
    }
    // The script file is written first so the typed path names a file that exists. The path is
    // returned in the module directory's DOS form.
    std::string existingScript() {
        writeFile(moduleDir / "MYTXT.DAT", "script\r\n");
        return moduleDir.dos() + "MYTXT.DAT";
    }
    void open() {
        run(FourthPart);
        // Every queued key must have been read, so that the wait numbers used in a test match the
        // keys queued.
        EXPECT_EQ(keys.keysLeft(), 0u);
    }
    const Frame& at(std::size_t wait) const { return keys.screenAtWait(wait); }
};

TEST(FourthEditor, FirstOpenedShowsReturnAndInstallOnlyWithTheMarkOnRow5) {
    Editor m;
    m.keys.type("r");
    m.open();
    const Frame& s = m.at(0);
    EXPECT_EQ(rowOf(s, 1), "");
    EXPECT_EQ(rowOf(s, 2), "                   Fourth Party Editor!");
    EXPECT_TRUE(coloursAt(s, 20, 2, 20, 15));
    EXPECT_EQ(rowOf(s, 3), "                     -=-=-=-=-=-=-=-");
    EXPECT_TRUE(coloursAt(s, 22, 3, 15, 10));
    EXPECT_EQ(rowOf(s, 4), "");
    EXPECT_EQ(textAt(s, 2, 5, 25), " (R)eturn to main menu...");
    EXPECT_EQ(s.cell(1, 5), (Cell{251, 5, 0}));
    EXPECT_TRUE(coloursAt(s, 3, 5, 1, 2));
    EXPECT_TRUE(coloursAt(s, 4, 5, 1, 5));
    EXPECT_TRUE(coloursAt(s, 5, 5, 21, 2));
    EXPECT_EQ(rowOf(s, 6), "  (I)nstall a 4th party IGM file...");
    EXPECT_TRUE(coloursAt(s, 4, 6, 1, 5));
    EXPECT_EQ(rowOf(s, 7), "");
    EXPECT_EQ(rowOf(s, 8), kRule);
    EXPECT_TRUE(coloursAt(s, 18, 8, 9, 10));
    EXPECT_EQ(rowOf(s, 9), "");
    EXPECT_EQ(rowOf(s, 10), kRequest);
    EXPECT_TRUE(coloursAt(s, 1, 10, kRequest.size(), 5));
    for (int row = 11; row <= kScreenHeight; ++row) EXPECT_EQ(rowOf(s, row), "");
    // Opening the editor with no list lays the header, as the first listing does.
    EXPECT_EQ(m.list(), kHeaderOnDisk);
}

TEST(FourthEditor, AnEmptyListShowsItsMessageAndTheMarkMovesBetweenRows5And6) {
    Editor m;
    m.writeList(kHeaderOnDisk);
    m.keys.type("1").up().up().down().down().type("9R");
    m.open();
    const Frame& s = m.at(0);
    EXPECT_EQ(rowOf(s, 7), "");
    EXPECT_EQ(rowOf(s, 8), "-=-=NO 4th PARTY FILES INSTALLED=-=-");
    EXPECT_EQ(rowOf(s, 10), kRule);
    EXPECT_EQ(rowOf(s, 12), kRequest);
    // With no entries, row 6 is the last mark row: Up from 5 goes to 6, and Down from 6 comes back
    // to 5. The digits 1 and 9 move nothing.
    const int marks[] = {5, 5, 6, 5, 6, 5, 5};  // before each key
    for (std::size_t wait = 0; wait < std::size(marks); ++wait)
        EXPECT_EQ(pointerRow(m.at(wait)), marks[wait]) << "before key " << wait;
    EXPECT_EQ(screenText(m.at(1)), screenText(m.at(0)));  // "1" did nothing
    EXPECT_EQ(m.list(), kHeaderOnDisk);
}

TEST(FourthEditor, EntriesTakeRowsFrom7AndTheMarkReachesTheLastOne) {
    Editor m;
    m.writeEntries(3);
    m.keys.type("40x").up().down().type("3Y ").type("R");
    m.open();
    const Frame& s = m.at(0);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(rowOf(s, 6 + k), "  (" + std::to_string(k) + ") N" + std::to_string(k));
    EXPECT_EQ(rowOf(s, 10), "");
    EXPECT_EQ(rowOf(s, 11), kRule);
    EXPECT_EQ(rowOf(s, 13), kRequest);
    // "4", "0" and "x" are ignored.
    for (std::size_t wait = 1; wait <= 3; ++wait) EXPECT_EQ(screenText(m.at(wait)), screenText(s));
    // Up from row 5 wraps to the last entry row, 6 + 3 = 9, and row 5 is left without a mark.
    EXPECT_EQ(pointerRow(m.at(4)), 9);  // Up from row 5
    EXPECT_EQ(m.at(4).cell(1, 5).ch, ' ');
    // Down from row 9 wraps back to row 5.
    EXPECT_EQ(pointerRow(m.at(5)), 5);  // Down from the last row
    // "3" asks about the third entry on a cleared screen.
    EXPECT_EQ(rowOf(m.at(6), 3), "Are you sure you want to do REMOVE this one?(Y/N) [N]:");
    EXPECT_EQ(rowOf(m.at(6), 7), "");
    EXPECT_EQ(rowOf(m.at(7), 4), "Done!");
    EXPECT_EQ(rowOf(m.at(7), 5), "<MORE>");
    // Before R the editor is drawn again with two entries: row 9 is empty, the rule moves up to
    // row 10, and the mark is back on row 5.
    const Frame& redrawn = m.at(8);
    EXPECT_EQ(rowOf(redrawn, 8), "  (2) N2");
    EXPECT_EQ(rowOf(redrawn, 9), "");
    EXPECT_EQ(rowOf(redrawn, 10), kRule);
    EXPECT_EQ(pointerRow(redrawn), 5);
    // Entry 3 is gone, and no side copy is left.
    EXPECT_EQ(m.list(), FourthMachine::entries({"C:\\P1", "N1", "C:\\P2", "N2"}) + kHeaderOnDisk);
    EXPECT_EQ(m.names(), (std::set<std::string>{"4THPARTY.DAT", "ZOLKVALS.CFG"}));
}

// The old content that a stopped change kept is offered while the editor
// lists the entries; once it is answered, the editor stands drawn whole
// again, the entries of the content put back on their rows under the mark's.
TEST(FourthEditor, AfterTheOfferOfTheOldContentTheEditorIsDrawnAgainWhole) {
    for (const char* answer : {"Y", "N"}) {
        SCOPED_TRACE(answer);
        Editor m;
        m.writeEntries(3);
        const std::string old = FourthMachine::entries({"C:\\OLD1", "Old 1", "C:\\OLD2", "Old 2"});
        writeFile(m.moduleDir / "4THPARTY.DAT.zolkold", old);
        // After the answer and one more key, wait 2 shows the editor drawn again. The two Downs
        // take the mark from row 5 to row 7.
        m.keys.type(answer).type(" ").down().down().type("R");
        m.open();
        EXPECT_NE(findRow(m.at(0), "Put the old content back?"), 0);
        const bool back = std::string(answer) == "Y";
        // Y puts the two old entries in place of the three. N keeps the three, and the list's
        // bytes are not checked then.
        const int entries = back ? 2 : 3;
        for (std::size_t wait = 2; wait <= 4; ++wait) {
            const Frame& s = m.at(wait);
            EXPECT_EQ(rowOf(s, 2), "                   Fourth Party Editor!");
            // The rows after the pointer's column.
            EXPECT_EQ(rowOf(s, 6).substr(1), " (I)nstall a 4th party IGM file...");
            EXPECT_EQ(rowOf(s, 7).substr(1), back ? " (1) Old 1" : " (1) N1");
            EXPECT_EQ(rowOf(s, 6 + entries + 2), kRule);
            EXPECT_EQ(rowOf(s, 6 + entries + 4), kRequest);
            EXPECT_EQ(findRow(s, "Put the old content back?"), 0);
        }
        EXPECT_EQ(pointerRow(m.at(2)), 5);
        EXPECT_EQ(pointerRow(m.at(4)), 7);  // two rows down, onto the first entry
        if (back) {
            EXPECT_EQ(m.list(), old);
        }
    }
}

TEST(FourthEditor, RemovingTheEntryUnderTheMarkPutsTheMarkOnTheNewLastRow) {
    Editor m;
    m.writeEntries(3);
    // Four Downs bring the mark from row 5 to row 9, entry 3's row. Enter there asks about
    // removing that entry, and y confirms it.
    m.keys.down().down().down().down().enter().type("y ").type("r");
    m.open();
    EXPECT_EQ(pointerRow(m.at(4)), 9);
    const Frame& redrawn = m.at(7);
    EXPECT_EQ(rowOf(redrawn, 8).substr(1), " (2) N2");
    // With entry 3 gone, row 9 is no longer a mark row, so the mark moves to the new last row, 8.
    EXPECT_EQ(pointerRow(redrawn), 8);
    EXPECT_EQ(m.list(), FourthMachine::entries({"C:\\P1", "N1", "C:\\P2", "N2"}) + kHeaderOnDisk);
}

TEST(FourthEditor, EnterOnRow6InstallsAndTheNewEntryIsListedFirst) {
    Editor m;
    m.writeEntries(1);
    const std::string script = m.existingScript();
    m.keys.down().enter().type(script).enter().type("y").type("`9Mine").enter().press(' ').type("r");
    m.open();
    // Wait 2 comes after Down and Enter, before the path's first key, while the dialogue stands
    // empty.
    const Frame& dialogue = m.at(2);
    EXPECT_EQ(rowOf(dialogue, 3), "Please enter the full path and name of the IGM...");
    EXPECT_TRUE(coloursAt(dialogue, 1, 3, 49, 2));
    EXPECT_EQ(rowOf(dialogue, 4), "i.e - C:\\MYIGM\\MYTXT.DAT     :");
    // The entry box starts in column 31 of row 4 and is 33 cells wide.
    EXPECT_TRUE(coloursAt(dialogue, 31, 4, 33, 15, 1));  // the entry box
    // Two keys from the end is the wait before the pause key, when the whole dialogue and Done!
    // stand.
    const Frame& done = m.at(m.keys.keysRead() - 2);
    EXPECT_EQ(rowOf(done, 5), "You entered: " + script);
    EXPECT_EQ(rowOf(done, 6), "Is this ok? (Y)es, (N)o, (C)ancel [N]: y");
    EXPECT_EQ(rowOf(done, 7), "Now enter the name to place in menu...using tarq color codes.");
    EXPECT_TRUE(coloursAt(done, 1, 7, 61, 5));
    EXPECT_EQ(rowOf(done, 8), " > `9Mine");
    EXPECT_EQ(rowOf(done, 9), " now!");
    EXPECT_EQ(rowOf(done, 11), "Done!");
    EXPECT_EQ(rowOf(done, 12), "<MORE>");
    const Frame& redrawn = m.at(m.keys.keysRead() - 1);
    EXPECT_EQ(rowOf(redrawn, 7), "  (1) Mine");
    EXPECT_TRUE(coloursAt(redrawn, 7, 7, 4, 9));
    EXPECT_EQ(rowOf(redrawn, 8), "  (2) N1");
    // After the install, the mark stays on row 6, where Enter was pressed.
    EXPECT_EQ(pointerRow(redrawn), 6);
    EXPECT_EQ(m.list(), FourthMachine::entries({script, "`9Mine", "C:\\P1", "N1"}) + kHeaderOnDisk);
}

TEST(FourthEditor, PathWarningsOnlyWarnAndTheTypedPathIsStored) {
    const struct {
        std::string path, warning;
    } cases[] = {
        {"", "FORMAT ERROR:  You did not enter anything!"},
        {"C:\\IGM\\", "FORMAT ERROR:  You did ended your path in a \\ (backslash)"},
        {"C:\\NOWHERE\\X.DAT", "NOT FOUND ERROR:  Could not find the file in that dir!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        Editor m;
        m.keys.type("I").type(c.path).enter().type("Y").type("Name").enter().press(' ').type("R");
        m.open();
        // This wait comes after I, the path's keys and Enter, just before Y, when the warning and
        // the question stand. For the empty path it is wait 2.
        const Frame& asked = m.at(c.path.size() + 2);
        EXPECT_EQ(rowOf(asked, 5), c.warning);
        EXPECT_TRUE(coloursAt(asked, 1, 5, c.warning.size(), 4));
        EXPECT_EQ(textAt(asked, 1, 6, 13 + c.path.size()), "You entered: " + c.path);
        // Each warning only warns: the typed path is stored as typed, empty or not.
        EXPECT_EQ(m.list(), FourthMachine::entries({c.path, "Name"}) + kHeaderOnDisk);
    }
}

TEST(FourthEditor, OtherAnswersAskAgainBelowAndCancelWritesNothing) {
    Editor m;
    m.writeEntries(1);
    m.keys.type("i").type("C:\\A.DAT").enter().enter();  // Enter asks again
    m.keys.type("C:\\B.DAT").enter().type("c").press(' ').type("R");
    m.open();
    // The frame before the pause key holds both rounds of the dialogue. An answer of Enter asks
    // for the path again three rows below.
    const Frame& s = m.at(m.keys.keysRead() - 2);
    EXPECT_EQ(rowOf(s, 6), "You entered: C:\\A.DAT");
    EXPECT_EQ(rowOf(s, 9), "Please enter the full path and name of the IGM...");
    EXPECT_EQ(rowOf(s, 12), "You entered: C:\\B.DAT");
    EXPECT_EQ(rowOf(s, 13), "Is this ok? (Y)es, (N)o, (C)ancel [N]: c");
    EXPECT_EQ(rowOf(s, 15), "WARNING:  Installation has been canceled!");
    EXPECT_TRUE(coloursAt(s, 1, 15, 7, 4));
    EXPECT_TRUE(coloursAt(s, 11, 15, 30, 15));
    EXPECT_EQ(rowOf(s, 16), "<MORE>");
    // Cancel leaves the list as it was and makes no side copy.
    EXPECT_EQ(m.list(), FourthMachine::entries({"C:\\P1", "N1"}) + kHeaderOnDisk);
    EXPECT_EQ(m.names(), (std::set<std::string>{"4THPARTY.DAT", "ZOLKVALS.CFG"}));
}

TEST(FourthEditor, TheMenuNameIsAskedForUntilSomethingIsTyped) {
    const struct {
        const char* what;
        std::string keys, stored;
        int prompts, bells;
    } cases[] = {
        {"blanks are something", "\r\r   \r", "   ", 3, 0},
        {"99 characters at most", std::string(120, 'n') + "\r", std::string(99, 'n'), 1, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Editor m;
        const std::string script = m.existingScript();
        m.keys.type("I").type(script).enter().type("Y").type(c.keys).press(' ').type("R");
        m.open();
        const std::string screen = screenText(m.at(m.keys.keysRead() - 2));
        // Prompts are counted on the frame before the pause key. Each Enter on an empty name adds
        // one prompt, so the first case shows three.
        int prompts = 0;
        for (std::size_t at = screen.find("Now enter the name"); at != std::string::npos;
             at = screen.find("Now enter the name", at + 1))
            ++prompts;
        EXPECT_EQ(prompts, c.prompts);
        // Each key past the 99th rings the bell and is dropped: 120 − 99 = 21 bells.
        EXPECT_EQ(m.con.bellsRung(), c.bells);
        EXPECT_EQ(m.list(), FourthMachine::entries({script, c.stored}) + kHeaderOnDisk);
    }
}

TEST(FourthEditor, AnEntryAddedWithAnEmptyPathIsRemovedAloneByItsNumber) {
    Editor m;
    m.writeEntries(2);
    m.keys.type("I").enter().type("Y").type("Blank").enter().press(' ');
    m.keys.type("1Y ").type("R");
    m.open();
    // Four keys from the end is the wait before 1, when the editor lists Blank first, above N1 and
    // N2.
    const Frame& listed = m.at(m.keys.keysRead() - 4);
    EXPECT_EQ(rowOf(listed, 7), "  (1) Blank");
    EXPECT_EQ(rowOf(listed, 9), "  (3) N2");
    // Digit 1 removes only the blank-path entry, since no other entry's path is blank.
    EXPECT_EQ(m.list(), FourthMachine::entries({"C:\\P1", "N1", "C:\\P2", "N2"}) + kHeaderOnDisk);
}

}  // namespace
}  // namespace zolk::test
