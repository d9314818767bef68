/*
 * Tests the uninstall/reinstall screen run through HostMachine with scripted keys: the heading and
 * the U/R/C question, which keys choose, what is echoed and what the list holds afterwards. The
 * screen is recorded each time a key is awaited, and screenAtWait(n) counts these waits from 0.
 */
#include <gtest/gtest.h>

#include "hostlist/host_machine.h"
#include "hostlist/unreinst.h"

namespace zolk::test {
namespace {

// The question as it appears on row 5 after two spaces; its length sets how much of the row
// expectHeadingAndChoice reads.
const std::string kChoice = "Select (U)ninstall, (R)einstall, or (C)ancel? (U/R/C): ";

// Checks what both branches show: the heading on row 3 in three colour runs, and the question on
// row 5 with its U highlighted.
void expectHeadingAndChoice(const Frame& s) {
    EXPECT_EQ(rowOf(s, 3), "                          ** CHANGING 3RDPARTY.DAT! **");
    // coloursAt takes a column, a row, a run length and a colour: here the stars and a space at
    // column 27 in 15, the 23 characters from column 30 in 10, and the closing stars at 53 in 15.
    EXPECT_TRUE(coloursAt(s, 27, 3, 3, 15));
    EXPECT_TRUE(coloursAt(s, 30, 3, 23, 10));
    EXPECT_TRUE(coloursAt(s, 53, 3, 2, 15));
    EXPECT_EQ(textAt(s, 1, 5, 2 + kChoice.size()), "  " + kChoice);
    // "Select " from column 3 is in colour 2; the U at column 11 stands out in 5, and the bracket
    // after it is back in 2.
    EXPECT_TRUE(coloursAt(s, 3, 5, 7, 2));
    EXPECT_TRUE(coloursAt(s, 11, 5, 1, 5));  // the U
    EXPECT_TRUE(coloursAt(s, 12, 5, 1, 2));
}

// R is echoed after the question, then the adding message, a blank row, Done! on row 8 and the
// <MORE> pause on row 9; wait 1 is that pause.
TEST(HostListScreen, ReinstallAddsTheEntryAndPausesOnRow9) {
    HostMachine m;
    m.writeList("OTHER\r\nTitle\r\n");
    m.keys.type("R").press(' ');
    m.run(UnReInst);
    const Frame& s = m.keys.screenAtWait(1);
    expectHeadingAndChoice(s);
    EXPECT_EQ(rowOf(s, 5), "  " + kChoice + "R");
    EXPECT_EQ(rowOf(s, 6), "Adding to dat file now!");
    EXPECT_TRUE(coloursAt(s, 1, 6, 23, 10));
    EXPECT_EQ(rowOf(s, 7), "");
    EXPECT_EQ(rowOf(s, 8), "Done!");
    EXPECT_TRUE(coloursAt(s, 1, 8, 5, 10));
    EXPECT_EQ(rowOf(s, 9), "<MORE>");
    EXPECT_TRUE(coloursAt(s, 1, 9, 6, 2));
    EXPECT_EQ(m.list(), m.entry() + "OTHER\r\nTitle\r\n");
}

TEST(HostListScreen, UninstallAsksOnRow7AndPausesOnRow9) {
    HostMachine m;
    m.writeList(m.entry());
    m.keys.type("U").type("Y").press(' ');
    m.run(UnReInst);
    // Wait 1 is the screen while the Y/N answer is awaited, and wait 2 is the pause after the
    // removal.
    const Frame& question = m.keys.screenAtWait(1);
    EXPECT_EQ(rowOf(question, 7), "Are you sure you want to take zolk out of tarq?(Y/N) [N]:");
    EXPECT_TRUE(coloursAt(question, 1, 7, 54, 10));
    // Columns 1 to 54, up to the opening bracket, are in colour 10; the default N at column 55 is
    // in 5.
    EXPECT_TRUE(coloursAt(question, 55, 7, 1, 5));
    const Frame& s = m.keys.screenAtWait(2);
    expectHeadingAndChoice(s);
    EXPECT_EQ(rowOf(s, 7), "Are you sure you want to take zolk out of tarq?(Y/N) [N]: Y");
    EXPECT_EQ(rowOf(s, 8), "Done!");
    EXPECT_EQ(rowOf(s, 9), "<MORE>");
    EXPECT_EQ(m.list(), "");
}

TEST(HostListScreen, SmallLettersChooseAndOtherKeysAreEchoedAndIgnored) {
    const struct {
        const char* keys;
        const char* onRow5;
        bool added, askedToRemove;
    } cases[] = {
        {"r ", "r", true, false},
        {"xq1r ", "xq1r", true, false},
        {"un", "u", false, true},
        {"zc", "zc", false, false},
        {"C", "C", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        HostMachine m;
        m.writeList("OTHER\r\n");
        m.keys.type(c.keys);
        m.run(UnReInst);
        // No key is left over, so the run read every key, the trailing space for the pause
        // included.
        EXPECT_EQ(m.keys.keysLeft(), 0u);
        EXPECT_TRUE(m.row(5).starts_with("  " + kChoice + c.onRow5)) << m.row(5);
        EXPECT_EQ(m.list(), c.added ? m.entry() + "OTHER\r\n" : "OTHER\r\n");
        EXPECT_EQ(m.row(7).starts_with("Are you sure"), c.askedToRemove);
        // Only the declined removal leaves its side copy.
        const std::set<std::string> left =
            c.askedToRemove ? std::set<std::string>{"3RDPARTY.DAT", "3RDPARTY.DAX"} : std::set<std::string>{"3RDPARTY.DAT"};
        EXPECT_EQ(m.hostNames(), left);
    }
}

}  // namespace
}  // namespace zolk::test
