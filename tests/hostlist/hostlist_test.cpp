/*
 * Tests adding and removing the program's two-line entry in the host's 3RDPARTY.DAT through
 * HostMachine, which writes the list, runs the add or take-out step and reads the file back.
 * Adding must put the entry first and keep the old bytes exactly, whatever line endings, blank
 * lines, long lines or Ctrl-Z they hold. Removal must drop the entry wherever it stands, match the
 * module directory in any letter case, and change nothing unless the answer is yes. Most tests
 * also use hostNames to check which files the host directory holds afterwards.
 */
#include <gtest/gtest.h>

#include "hostlist/host_machine.h"

namespace zolk::test {
namespace {

TEST(HostListAdd, PutsTheEntryOnTopOfTheOldLinesUnchanged) {
    // This line is for the case of a line longer than a piece, so the copy has to carry one line
    // across more than one piece.
    const std::string longLine(250, 'L');
    const struct {
        const char* what;
        std::string before, after;
    } cases[] = {
        {"empty list", "", ""},
        {"lines and a blank one", "OTHER.EXE\r\nOther title\r\n\r\nLAST\r\n", "OTHER.EXE\r\nOther title\r\n\r\nLAST\r\n"},
        {"last line without its end", "A\r\nB", "A\r\nB"},
        {"a line longer than a piece", "A\r\n" + longLine + "\r\nB\r\n", "A\r\n" + longLine + "\r\nB\r\n"},
        {"line feeds alone", "A\nB\n", "A\nB\n"},
        {"a Ctrl-Z and what follows it", "A\r\n\x1a" "more\r\n", "A\r\n\x1a" "more\r\n"},
        {"a lone carriage return", "A\rB\r\n", "A\rB\r\n"},
    };
    // Each case gets a fresh HostMachine, so no list or side copy carries over from the case
    // before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HostMachine m;
        m.writeList(c.before);
        m.add();
        // The expected list is the entry followed by the old bytes verbatim; with an empty list,
        // that is the entry alone.
        EXPECT_EQ(m.list(), m.entry() + c.after);
        // After an add, 3RDPARTY.DAT must be the only file in the host directory, so nothing
        // written along the way is left behind.
        EXPECT_EQ(m.hostNames(), std::set<std::string>{"3RDPARTY.DAT"});
    }
}

// With no list file at all, the add creates one that holds just the entry.
TEST(HostListAdd, MissingListGetsTheEntryAlone) {
    HostMachine m;
    m.add();
    EXPECT_EQ(readFile(m.host / "3RDPARTY.DAT"), m.entry());
    EXPECT_EQ(m.hostNames(), std::set<std::string>{"3RDPARTY.DAT"});
}

TEST(HostListRemoval, TwoAddsAreTakenOutOneRemovalEach) {
    HostMachine m;
    const std::string others = "C:\\DOORS\\IGM\\IGM.EXE *\r\n`2Other IGM\r\n";
    m.writeList(others);
    m.add();
    m.add();
    // The second add goes on top of the first, and both stand above the other module's pair.
    EXPECT_EQ(m.list(), m.entry() + m.entry() + others);
    // The line after a removed pair is kept without being compared, so the
    // second entry outlives the first removal.
    m.takeOut();
    EXPECT_EQ(m.list(), m.entry() + others);
    m.takeOut();
    EXPECT_EQ(m.list(), others);
    // Once both removals are done, only the list is left in the host directory.
    EXPECT_EQ(m.hostNames(), std::set<std::string>{"3RDPARTY.DAT"});
}

TEST(HostListRemoval, LeavesNothingOfTheEntryWhereverItStands) {
    HostMachine m;
    // The entry's command line is the module directory in DOS form, then ZOLK.EXE and a star,
    // ended by CRLF; the title line follows it.
    const std::string command = m.moduleDir.dos() + "ZOLK.EXE *\r\n";
    const struct {
        const char* what;
        std::string before, after;
    } cases[] = {
        {"the whole file", m.entry(), ""},
        {"its last two lines", "A\r\nB\r\n" + m.entry(), "A\r\nB\r\n"},
        {"a file ending after the command line", "A\r\nB\r\n" + command, "A\r\nB\r\n"},
        {"the title goes whatever it holds", command + "Not the title\r\nC\r\nD\r\n", "C\r\nD\r\n"},
        {"blank lines around it stay", "\r\n" + m.entry() + "\r\n", "\r\n\r\n"},
        {"anything behind the star keeps a line", command.substr(0, command.size() - 2) + " /N\r\nT\r\n",
         command.substr(0, command.size() - 2) + " /N\r\nT\r\n"},
        {"another directory is another module", "C:\\OTHER\\ZOLK.EXE *\r\nT\r\n", "C:\\OTHER\\ZOLK.EXE *\r\nT\r\n"},
    };
    // Unlike the add test, one machine serves every case here; writeList replaces the whole list
    // each time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m.writeList(c.before);
        m.takeOut();
        EXPECT_EQ(m.list(), c.after);
        EXPECT_EQ(m.hostNames(), std::set<std::string>{"3RDPARTY.DAT"});
    }
}

TEST(HostListRemoval, DirectoriesMatchInAnyLetterCase) {
    HostMachine m;
    const std::string dir = m.moduleDir.dos();
    std::string mixed = dir;
    // Lowers every other character, starting with the first, so the two spellings differ in case
    // at alternating positions.
    for (std::size_t i = 0; i < mixed.size(); i += 2) mixed[i] = static_cast<char>(std::tolower(mixed[i]));
    const struct {
        std::string inConfig, inList;
    } cases[] = {{dir, upperCase(dir)}, {upperCase(dir), dir}, {mixed, upperCase(dir)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inConfig + " finds " + c.inList);
        // The configuration holds the spelling that the removal compares against, and the list
        // entry is written with the other spelling.
        writeModuleConfig(m, m.host.dos(), c.inConfig);
        m.writeList(HostMachine::entryOf(c.inList) + "KEPT\r\n");
        m.takeOut("y");
        EXPECT_EQ(m.list(), "KEPT\r\n");
    }
}

TEST(HostListRemoval, AnswerOtherThanYesChangesNothingAndDoesNotPause) {
    // A small n, a bare carriage return and an unrelated letter must all count as no.
    for (const std::string answer : {"N", "n", "\r", "x"}) {
        SCOPED_TRACE("answer " + answer);
        HostMachine m;
        const std::string before = m.entry() + "OTHER\r\n";
        m.writeList(before);
        m.takeOut(answer);
        EXPECT_EQ(m.keys.keysRead(), 1u);  // no pause after the answer
        EXPECT_EQ(m.list(), before);
        // The side copy, made before the question, stays on disk.
        EXPECT_EQ(m.sideCopy(), before);
        // Row 8 is where Done! shows after a removal, so it stays blank here.
        EXPECT_EQ(m.row(8), "");
    }
}

// A missing list becomes an empty file whether the removal is confirmed or declined; the declined
// run's side copy is empty too.
TEST(HostListRemoval, MissingListIsCreatedEmpty) {
    HostMachine confirmed;
    confirmed.takeOut("Y");
    EXPECT_EQ(confirmed.list(), "");
    EXPECT_EQ(confirmed.hostNames(), std::set<std::string>{"3RDPARTY.DAT"});

    HostMachine declined;
    declined.takeOut("N");
    EXPECT_EQ(declined.list(), "");
    EXPECT_EQ(declined.sideCopy(), "");
}

TEST(HostListRemoval, MissingConfigurationEndsTheProgram) {
    HostMachine m;
    // Without the module's configuration, the take-out run ends with status 0 and leaves the list
    // and the host directory as they were.
    std::filesystem::remove(m.moduleDir / "ZOLKVALS.CFG");
    m.writeList(m.entry());
    m.keys.press(' ');
    EXPECT_EQ(m.run(TakeOut), 0);
    EXPECT_EQ(m.list(), m.entry());
    EXPECT_EQ(m.hostNames(), std::set<std::string>{"3RDPARTY.DAT"});
}

}  // namespace
}  // namespace zolk::test
