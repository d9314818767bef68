/*
 * Tests for the fourth-party list as the program reads and changes it: listing through
 * ShowOtherOptions, selection through GetNameOfOther, adding through Install4th and removal
 * through Remove4th. Each test runs on a fresh FourthMachine. It lays the list's bytes with
 * writeList, queues any keys the call reads, and runs the call. It then checks the bytes on disk,
 * the upper-cased names in the module directory, and the rows and colours left on the console.
 * Where a failure is wanted, a DosFs over the same directory is built on a FaultyIo that fails the
 * nth call of one kind, and the call runs on a Dos made from it.
 */
#include <gtest/gtest.h>

#include "fourth/fourth_machine.h"
#include "support/faulty_io.h"

namespace zolk::test {
namespace {

TEST(FourthListing, FirstCreatesTheHeaderAndShowsNothingThenTheListIsEmpty) {
    FourthMachine m;
    // With no list there, the first listing writes the six header lines, returns 0 and draws
    // nothing, so every row stays empty and the cursor stays at column 1, row 1.
    EXPECT_EQ(m.listing(), 0);
    EXPECT_EQ(m.list(), kHeaderOnDisk);
    for (int row = 1; row <= kScreenHeight; ++row) EXPECT_EQ(m.row(row), "") << "row " << row;
    EXPECT_EQ(m.con.cursorRow(), 1);
    EXPECT_EQ(m.con.cursorColumn(), 1);

    // The second listing finds only comment lines. It puts the message on row 2 in colour 2, 36
    // cells long, leaves the cursor on row 3 and does not write the list again.
    EXPECT_EQ(m.listing(), 0);
    EXPECT_EQ(m.row(2), "-=-=NO 4th PARTY FILES INSTALLED=-=-");
    EXPECT_TRUE(coloursAt(m.con.frame(), 1, 2, 36, 2));
    EXPECT_EQ(m.con.cursorRow(), 3);
    EXPECT_EQ(m.list(), kHeaderOnDisk);
}

TEST(FourthListing, AListThatCanBeNeitherReadNorCreatedEndsTheProgramWithStatus2) {
    FourthMachine m;
    // A directory under the list's name can be neither read as a list nor replaced by a new one.
    std::filesystem::create_directory(m.moduleDir / "4thparty.dat");
    // The run ends with status 2 after the message on row 1, 40 cells in colour 4.
    EXPECT_EQ(m.run([](Dos& dos) { ShowOtherOptions(dos, ""); }), 2);
    EXPECT_EQ(m.row(1), "ERROR!  Cannot create 4thparty.dat file!");
    EXPECT_TRUE(coloursAt(m.con.frame(), 1, 1, 40, 4));
    // The directory stays, and no side copy or other file is made beside it.
    EXPECT_EQ(m.names(), (std::set<std::string>{"4THPARTY.DAT", "ZOLKVALS.CFG"}));
}

TEST(FourthListing, AListThatIsThereButCannotBeReadIsNeverMadeAnew) {
    FourthMachine m;
    const std::string before = FourthMachine::entries({"C:\\P1", "N1"});
    m.writeList(before);
    // Only the first open through this io fails, and that open is the list's. The listing runs on
    // this dos rather than on the machine's own.
    FaultyIo io(m.moduleDir.path().string());
    io.failAt(FaultyIo::Call::open, 1);
    DosFs fs(m.moduleDir.path().string(), io);
    Dos dos{m.con, fs, m.clock};
    int listed = -1;
    m.run([&](Dos&) { listed = ShowOtherOptions(dos, ""); });
    // A list that is there but could not be opened counts 0 entries, and its bytes stay as they
    // were rather than being replaced by a new header.
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(m.list(), before);
}

TEST(FourthListing, AddsComeNewestFirstAndAreSelectedByNumber) {
    FourthMachine m;
    // This first listing lays the header, so both installs below add to a list that exists.
    m.listing();
    m.install("C:\\IGM\\A.DAT", "`9Alpha");
    m.install("C:\\IGM\\B.DAT", "`3Beta");
    // Each install puts its path and name lines above every line already there, the header
    // included, so the newest entry comes first.
    EXPECT_EQ(m.list(), FourthMachine::entries({"C:\\IGM\\B.DAT", "`3Beta", "C:\\IGM\\A.DAT", "`9Alpha"}) +
                            kHeaderOnDisk);
    // Neither install leaves a side copy behind.
    EXPECT_EQ(m.names(), (std::set<std::string>{"4THPARTY.DAT", "ZOLKVALS.CFG"}));

    m.con.clrscr();
    EXPECT_EQ(m.listing(), 2);
    EXPECT_EQ(m.row(1), "  (1) Beta");
    EXPECT_EQ(m.row(2), "  (2) Alpha");
    // In "  (1) Beta" the brackets are in colour 2 and the digit in colour 5. Each name takes the
    // colour its code gives, and the code itself is not drawn.
    EXPECT_TRUE(coloursAt(m.con.frame(), 3, 1, 1, 2));
    EXPECT_TRUE(coloursAt(m.con.frame(), 4, 1, 1, 5));
    EXPECT_TRUE(coloursAt(m.con.frame(), 5, 1, 2, 2));
    EXPECT_TRUE(coloursAt(m.con.frame(), 7, 1, 4, 3));
    EXPECT_TRUE(coloursAt(m.con.frame(), 7, 2, 5, 9));
    EXPECT_EQ(m.con.cursorRow(), 3);

    // A digit selects the path of the entry listed under it. A digit past the last entry, 0, or
    // any other key leaves the given start as it was.
    EXPECT_EQ(m.selection('1'), "C:\\IGM\\B.DAT");
    EXPECT_EQ(m.selection('2'), "C:\\IGM\\A.DAT");
    for (char none : {'3', '9', '0', 'x'}) EXPECT_EQ(m.selection(none), "unchanged") << none;
}

TEST(FourthListing, ShowsNineOfTwelveEntries) {
    FourthMachine m;
    std::string bytes;
    for (int i = 1; i <= 12; ++i) bytes += FourthMachine::entries({"C:\\P" + std::to_string(i), "N" + std::to_string(i)});
    m.writeList(bytes + kHeaderOnDisk);
    // Only entries 1 to 9 are listed and counted, one for each digit, and row 10 stays empty.
    // Digit 9 still selects the ninth path.
    EXPECT_EQ(m.listing(), 9);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(m.row(i), "  (" + std::to_string(i) + ") N" + std::to_string(i));
    EXPECT_EQ(m.row(10), "");
    EXPECT_EQ(m.selection('9'), "C:\\P9");
}

// A name is shown, never obeyed: every control byte that a text line can
// hold shows as its glyph in one cell, while colour codes still colour.
TEST(FourthListing, ANameShowsItsControlBytesAsGlyphs) {
    std::string controls;
    // Codes 1 to 31 less line feed, carriage return and 0x1A leave 28 control bytes.
    for (int code = 1; code < 32; ++code)
        if (code != '\n' && code != '\r' && code != 0x1A) controls.push_back(static_cast<char>(code));
    FourthMachine m;
    // Colour code 4 comes before the controls, and code % before End. The second entry checks that
    // the name's bytes do not spill into the next row.
    m.writeList(FourthMachine::entries({"C:\\P1", "`4" + controls + "`%End", "C:\\P2", "Next"}));
    EXPECT_EQ(m.listing(), 2);
    // Each control byte takes exactly one cell: 6 cells of prefix, then 28 glyphs, then 3 for End.
    EXPECT_EQ(textAt(m.con.frame(), 1, 1, 6 + controls.size() + 3), "  (1) " + controls + "End");
    EXPECT_TRUE(coloursAt(m.con.frame(), 7, 1, controls.size(), 4));
    EXPECT_TRUE(coloursAt(m.con.frame(), 7 + static_cast<int>(controls.size()), 1, 3, 15));
    EXPECT_EQ(m.row(2), "  (2) Next");
    // No bell rings, so byte 7 was drawn as a glyph rather than sent to the console as a command.
    EXPECT_EQ(m.con.bellsRung(), 0);
}

TEST(FourthListing, CommentAndBlankLinesBetweenPathAndName) {
    const struct {
        const char* what;
        std::string list;
        std::vector<std::string> rows;
        std::vector<std::string> selected;  // by "1", "2", ...
    } cases[] = {
        {"a comment between a path and its name is skipped",
         FourthMachine::entries({"//top", "C:\\P1", "//between", "N1", "C:\\P2", "N2"}), {"  (1) N1", "  (2) N2"},
         {"C:\\P1", "C:\\P2"}},
        // Entries are pairs of data lines for the listing as for the
        // selection: a name of blanks only is listed, blank.
        {"a blank name line", FourthMachine::entries({"C:\\P1", "   ", "C:\\P2", "N2"}), {"  (1)", "  (2) N2"},
         {"C:\\P1", "C:\\P2"}},
        {"an empty name line", FourthMachine::entries({"C:\\P1", "", "C:\\P2", "N2"}), {"  (1)", "  (2) N2"},
         {"C:\\P1", "C:\\P2"}},
        {"a blank path line", FourthMachine::entries({"", "N1", "C:\\P2", "N2"}), {"  (1) N1", "  (2) N2"},
         {"", "C:\\P2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FourthMachine m;
        m.writeList(c.list);
        // Each case counts one entry for each pair of data lines; comment lines are not counted.
        EXPECT_EQ(m.listing(), static_cast<int>(c.rows.size()));
        for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(m.row(static_cast<int>(i) + 1), c.rows[i]);
        // Digit '1' selects the first entry's path, '2' the second's. In the blank-path case that
        // first path is empty.
        for (std::size_t i = 0; i < c.selected.size(); ++i)
            EXPECT_EQ(m.selection(static_cast<char>('1' + i)), c.selected[i]);
    }
}

// The entry picked goes, and another only when its path line names the
// same file: the same path in any letter case and with any trailing blanks,
// never a path that merely begins with it, never another blank path.
TEST(FourthRemoval, TakesOutThePickedEntryAndOthersOfTheSamePathOnly) {
    const auto e = FourthMachine::entries;
    const struct {
        const char* what;
        std::string before;
        int picked;
        std::string after;
    } cases[] = {
        {"a longer path above", e({"C:\\P1.DAT2", "Two", "C:\\P1.DAT", "One"}) + kHeaderOnDisk, 2,
         e({"C:\\P1.DAT2", "Two"}) + kHeaderOnDisk},
        {"a longer path below", e({"C:\\P1.DAT", "One", "C:\\P1.DAT2", "Two"}) + kHeaderOnDisk, 1,
         e({"C:\\P1.DAT2", "Two"}) + kHeaderOnDisk},
        {"the same path in another case and with blanks behind",
         e({"C:\\GAME\\A.DAT", "A", "C:\\B", "B", "c:\\game\\a.dat  ", "A again"}) + kHeaderOnDisk, 3,
         e({"C:\\B", "B"}) + kHeaderOnDisk},
        {"two blank paths, the second picked", e({"", "Blank 1", "C:\\A", "A", "  ", "Blank 2"}), 3,
         e({"", "Blank 1", "C:\\A", "A"})},
        {"two blank paths, the first picked", e({"", "Blank 1", "C:\\A", "A", "  ", "Blank 2"}), 1,
         e({"C:\\A", "A", "  ", "Blank 2"})},
        {"a blank name", e({"C:\\A", "", "C:\\B", "B"}) + kHeaderOnDisk, 1, e({"C:\\B", "B"}) + kHeaderOnDisk},
        {"the entry after a blank name", e({"C:\\A", "  ", "C:\\B", "B"}), 2, e({"C:\\A", "  "})},
        {"a name that reads as the path is no path line", e({"C:\\A", "C:\\B", "C:\\B", "B"}), 2,
         e({"C:\\A", "C:\\B"})},
        {"the name goes whatever it holds", e({"C:\\P1", "C:\\P2", "C:\\P2", "N2"}), 1, e({"C:\\P2", "N2"})},
        {"comments are no entries", e({"//C:\\A", "C:\\A", "//between", "A", "C:\\B", "B"}), 2,
         e({"//C:\\A", "C:\\A", "//between", "A"})},
        {"the last entry of a list without a header", e({"C:\\P1", "N1", "C:\\P2", "N2"}), 2, e({"C:\\P1", "N1"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FourthMachine m;
        m.writeList(c.before);
        // remove first selects the entry's path by its digit, then queues Y and a key for the
        // pause before calling Remove4th.
        m.remove(c.picked);
        EXPECT_EQ(m.list(), c.after);
        // A removal that went through leaves no 4THPARTY.DAX beside the list.
        EXPECT_EQ(m.names(), (std::set<std::string>{"4THPARTY.DAT", "ZOLKVALS.CFG"}));
        // The question stands on row 3 with the Y typed after it, and Done! follows on row 4.
        EXPECT_EQ(m.row(3), "Are you sure you want to do REMOVE this one?(Y/N) [N]: Y");
        EXPECT_EQ(m.row(4), "Done!");
    }
}

// Comments between an entry's path and its name, and around entries, stay
// where they stand when any entry goes; each entry left lists its own name
// and selects its own path.
TEST(FourthRemoval, CommentsAnywhereStayAndTheEntriesKeepTheirPairs) {
    struct Line {
        std::string text;
        int entry;  // 0 for a comment
    };
    const std::vector<Line> lines = {
        {"//top", 0},        {"C:\\P\\E1.DAT", 1}, {"//between 1", 0}, {"Name 1", 1},
        {"//after 1", 0},    {"C:\\P\\E2.DAT", 2}, {"Name 2", 2},      {"//before 3", 0},
        {"//before 3 too", 0}, {"C:\\P\\E3.DAT", 3}, {"//between 3", 0}, {"//between 3 too", 0},
        {"Name 3", 3},       {"C:\\P\\E4.DAT", 4}, {"//between 4", 0}, {"Name 4", 4},
        {"//end", 0},
    };
    constexpr int kNone = -1;
    // listWithout(kNone) gives the whole list. listWithout(k) drops only entry k's path and name
    // lines and keeps every comment where it stands.
    auto listWithout = [&](int gone) {
        std::string bytes;
        for (const Line& l : lines)
            if (l.entry != gone) bytes += l.text + "\r\n";
        return bytes;
    };
    for (int picked = 1; picked <= 4; ++picked) {
        SCOPED_TRACE("entry " + std::to_string(picked));
        FourthMachine m;
        m.writeList(listWithout(kNone));
        m.remove(picked);
        EXPECT_EQ(m.list(), listWithout(picked));
        m.con.clrscr();
        // Three entries are left whichever one was picked.
        EXPECT_EQ(m.listing(), 3);
        int row = 1;
        for (int left = 1; left <= 4; ++left) {
            if (left == picked) continue;
            // Numbers close up after a removal: with entry 2 gone, entry 3 is listed as (2), and
            // digit 2 selects E3's path.
            const char number = static_cast<char>('0' + row);
            EXPECT_EQ(m.row(row), "  (" + std::string(1, number) + ") Name " + std::to_string(left));
            EXPECT_EQ(m.selection(number), "C:\\P\\E" + std::to_string(left) + ".DAT");
            ++row;
        }
    }
}

// The list may have changed since it was shown: the entry at the number
// picked goes only while it still holds the path selected.
TEST(FourthRemoval, AnEntryThatIsNoLongerThePathPickedStays) {
    const auto e = FourthMachine::entries;
    const struct {
        const char* what;
        std::string path;
        std::string after;
    } cases[] = {
        {"another path at the number", "C:\\GONE", e({"C:\\A", "A", "C:\\B", "B"})},
        {"a blank path picked, a path there now", "", e({"C:\\A", "A", "C:\\B", "B"})},
        {"the path picked moved to another number", "C:\\B", e({"C:\\A", "A"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FourthMachine m;
        m.writeList(e({"C:\\A", "A", "C:\\B", "B"}));
        m.keys.type("Y ");
        // Entry 1 holds C:\A in every case. Only an entry whose path matches the one given goes,
        // wherever it stands, so in the last case C:\B goes from number 2.
        m.run([&](Dos& dos) { Remove4th(dos, c.path, 1); });
        EXPECT_EQ(m.list(), c.after);
    }
}

TEST(FourthRemoval, AnswerOtherThanYesChangesNothingAndDoesNotPause) {
    for (const std::string answer : {"N", "\r", " "}) {
        SCOPED_TRACE("answer " + answer);
        FourthMachine m;
        const std::string before = FourthMachine::entries({"C:\\P1", "N1"}) + kHeaderOnDisk;
        m.writeList(before);
        m.remove(1, answer);
        // Only the answer is read; no key is taken for a pause.
        EXPECT_EQ(m.keys.keysRead(), 1u);
        EXPECT_EQ(m.list(), before);
        // A side copy under 4THPARTY.DAX holds the same bytes as the list.
        EXPECT_EQ(m.sideCopy(), before);
        // Row 4 stays empty because no Done! is shown.
        EXPECT_EQ(m.row(4), "");
    }
}

TEST(FourthRemoval, MissingConfigurationEndsTheProgramBeforeAnythingChanges) {
    FourthMachine m;
    // With ZOLKVALS.CFG gone, the removal ends the program with status 0 before the list is
    // touched. The list keeps its bytes and no side copy is made.
    std::filesystem::remove(m.moduleDir / "ZOLKVALS.CFG");
    m.writeList(FourthMachine::entries({"C:\\P1", "N1"}));
    m.keys.press(' ');
    EXPECT_EQ(m.run([](Dos& dos) { Remove4th(dos, "C:\\P1", 1); }), 0);
    EXPECT_EQ(m.list(), FourthMachine::entries({"C:\\P1", "N1"}));
    EXPECT_EQ(m.names(), std::set<std::string>{"4THPARTY.DAT"});
}

TEST(FourthLongLines, KeepEveryByteAndStayWithTheirEntry) {
    const std::string longName = "`2" + std::string(150, 'n');
    const std::string longPath = "C:\\" + std::string(120, 'p') + ".DAT";
    const std::string veryLong(300, 'v');
    FourthMachine m;
    m.writeList(FourthMachine::entries({"C:\\OTHER", veryLong, longPath, "Long path", "C:\\P1", longName}) +
                kHeaderOnDisk);
    // A long name shows its first 199 characters and stays one entry.
    EXPECT_EQ(m.listing(), 3);
    const std::string shown = screenText(m.con.frame());
    // The 199 v's are followed by a blank cell, not by the 200th v.
    EXPECT_NE(shown.find("  (1) " + std::string(199, 'v') + " "), std::string::npos);
    EXPECT_NE(shown.find("  (2) Long path"), std::string::npos);
    // The colour code is not drawn, and all 150 n's show, under the 199 limit.
    EXPECT_NE(shown.find("  (3) " + longName.substr(2)), std::string::npos);

    // The install keeps every long line whole, byte for byte, below the new entry.
    m.install("C:\\NEW", "New");
    EXPECT_EQ(m.list(), FourthMachine::entries({"C:\\NEW", "New", "C:\\OTHER", veryLong, longPath, "Long path",
                                                "C:\\P1", longName}) +
                            kHeaderOnDisk);
    // An entry whose name fills several pieces goes whole.
    m.remove(4);
    EXPECT_EQ(m.list(),
              FourthMachine::entries({"C:\\NEW", "New", "C:\\OTHER", veryLong, longPath, "Long path"}) + kHeaderOnDisk);
    // A path longer than the 99 characters of the install dialogue is
    // selected and taken out whole.
    EXPECT_EQ(m.selection('3'), longPath);
    // After the removal of entry 4, entry 3 is longPath's. At 3 + 120 + 4 = 127 characters it goes
    // past 99, yet it is selected and removed whole.
    m.remove(3);
    EXPECT_EQ(m.list(), FourthMachine::entries({"C:\\NEW", "New", "C:\\OTHER", veryLong}) + kHeaderOnDisk);
}

TEST(FourthFaults, AFailedChangeIsReportedAndLeavesTheListAsItWas) {
    using Call = FaultyIo::Call;
    const std::string before = FourthMachine::entries({"C:\\P1", "N1"}) + kHeaderOnDisk;
    const struct {
        const char* what;
        Call call;
        int nth;
        const char* named;
        void (*change)(FourthMachine&, Dos&);
    } cases[] = {
        {"add, the new list cannot be made safe", Call::fsync, 1, "4THPARTY.DAT",
         [](FourthMachine& m, Dos& dos) { m.install("C:\\P2", "N2", &dos); }},
        {"removal, the new list cannot take the old one's place", Call::rename, 1, "4THPARTY.DAT",
         [](FourthMachine& m, Dos& dos) { m.remove(1, "Y", &dos); }},
        // The first read is the configuration's, the second the list's.
        {"removal, the side copy is not whole", Call::read, 2, "4THPARTY.DAX",
         [](FourthMachine& m, Dos& dos) { m.remove(1, "Y", &dos); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FourthMachine m;
        m.writeList(before);
        // The io fails only the nth call of the chosen kind. The change runs on this dos, while
        // keys and screen stay the machine's.
        FaultyIo io(m.moduleDir.path().string());
        io.failAt(c.call, c.nth);
        DosFs fs(m.moduleDir.path().string(), io);
        Dos dos{m.con, fs, m.clock};
        c.change(m, dos);
        // The frame checked is the one before the last key read, which is the pause after the
        // error.
        const std::string screen = screenText(m.keys.screenAtWait(m.keys.keysRead() - 1));
        EXPECT_NE(screen.find(std::string("ERROR: Cannot open file: ") + c.named), std::string::npos) << screen;
        EXPECT_EQ(screen.find("Done!"), std::string::npos);
        EXPECT_NE(screen.find("<MORE>"), std::string::npos);
        // The list keeps its old bytes whichever call failed.
        EXPECT_EQ(m.list(), before);
        // The side copy goes with the failed change: the list stands as it was.
        EXPECT_EQ(m.names(), (std::set<std::string>{"4THPARTY.DAT", "ZOLKVALS.CFG"}));
    }
}

}  // namespace
}  // namespace zolk::test
