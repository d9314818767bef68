#include <gtest/gtest.h>

#include <string>

#include "fourth/fourth_machine.h"
#include "fourth/fourth_screen.h"
#include "hostlist/host_machine.h"
#include "hostlist/unreinst.h"
#include "support/module_setup.h"

// Lists that other programs wrote: lines of 10,000 characters holding every
// byte a text line can hold, and a last line without its line end. Adding
// and removing through the screens keeps every other byte where it was.
namespace zolk::test {
namespace {

constexpr std::size_t kLongLine = 10'000;

// Every byte but the three that text reading takes as line structure: the
// line feed, the carriage return and Ctrl-Z.
std::string everyLineByte(std::size_t size, int start) {
    std::string line;
    for (int i = start; line.size() < size; ++i) {
        const char c = static_cast<char>(i % 256);
        if (c != '\n' && c != '\r' && c != '\x1a') line.push_back(c);
    }
    return line;
}

// Bytes that a name line holds and shows as themselves, a bell and a
// backspace too: no zero byte, no colour code, nothing of the line
// structure.
std::string shownBytes(std::size_t size) {
    std::string text;
    for (int i = 0; text.size() < size; ++i) {
        const char c = static_cast<char>(1 + i % 255);
        if (c != '\n' && c != '\r' && c != '\x1a' && c != '`') text.push_back(c);
    }
    return text;
}

TEST(HostileHostList, ReinstallAndUninstallKeepLongLinesAndAMissingLastLineEnd) {
    const struct {
        const char* what;
        std::string before;
    } cases[] = {
        {"long lines, the last without its end",
         everyLineByte(kLongLine, 0) + "\r\n`2Other\r\n" + everyLineByte(kLongLine, 7)},
        {"the list's one line without its end", everyLineByte(kLongLine, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HostMachine m;
        m.writeList(c.before);
        m.keys.type("R ");
        EXPECT_EQ(m.run(UnReInst), std::nullopt);
        EXPECT_EQ(m.list(), m.entry() + c.before);
        m.keys.type("UY ");
        EXPECT_EQ(m.run(UnReInst), std::nullopt);
        EXPECT_EQ(m.list(), c.before);
        EXPECT_EQ(m.keys.keysLeft(), 0u);
        EXPECT_EQ(m.hostNames(), std::set<std::string>{"3RDPARTY.DAT"});
    }
}

// The module's entry at the very end, its title line without a line end:
// it goes whole, and the long line before it stays.
TEST(HostileHostList, AnEntryAtTheEndWithoutItsLineEndGoesWhole) {
    HostMachine m;
    const std::string others = everyLineByte(kLongLine, 11) + "\r\n";
    std::string entry = m.entry();
    entry.resize(entry.size() - 2);
    m.writeList(others + entry);
    m.keys.type("UY ");
    EXPECT_EQ(m.run(UnReInst), std::nullopt);
    EXPECT_EQ(m.list(), others);
}

struct FourthEditor : FourthMachine {
    void open() {
        run(FourthPart);
        EXPECT_EQ(keys.keysLeft(), 0u);
    }
};

// Through the editor: the listing shows a long name's first 199 bytes, each
// as one cell; an install copies every old byte behind the new entry; the
// long entry is removed by its number, and the others keep every byte, the
// last line's missing end included.
TEST(HostileFourthList, LongLinesAreListedInstalledBehindAndRemovedWhole) {
    FourthEditor m;
    const std::string longPath = "C:\\" + everyLineByte(kLongLine, 1);
    const std::string longName = "`2" + shownBytes(kLongLine);
    const std::string lastName = everyLineByte(kLongLine, 5);  // no line end behind it
    const std::string before = FourthMachine::entries({"C:\\A.DAT", "`2Alpha", longPath, longName}) +
                               kHeaderOnDisk + "C:\\LAST.DAT\r\n" + lastName;
    m.writeList(before);
    writeFile(m.moduleDir / "NEW.DAT", "script\r\n");
    const std::string newPath = m.moduleDir.dos() + "NEW.DAT";

    // Install: path, confirmation, name, the pause; then remove number 3
    // (the long entry, now third): confirmation, the pause; then return.
    m.keys.type("I").type(newPath).enter().type("Y").type("New").enter().press(' ');
    m.keys.type("3Y ").type("R");
    m.open();

    const std::string listed = screenText(m.keys.screenAtWait(0));
    EXPECT_NE(listed.find("  (1) Alpha"), std::string::npos);
    EXPECT_NE(listed.find("  (2) " + longName.substr(2, 197)), std::string::npos);
    EXPECT_EQ(listed.find(longName.substr(2, 198)), std::string::npos) << "more than 199 bytes shown";

    EXPECT_EQ(m.list(), FourthMachine::entries({newPath, "New", "C:\\A.DAT", "`2Alpha"}) + kHeaderOnDisk +
                            "C:\\LAST.DAT\r\n" + lastName);
    EXPECT_EQ(m.names(), (std::set<std::string>{"4THPARTY.DAT", "NEW.DAT", "ZOLKVALS.CFG"}));
}

// The same bytes through the add and the removal on their own: the add puts
// two lines on top of the old bytes, the removal gives the old bytes back.
TEST(HostileFourthList, AnAddAndItsRemovalGiveBackEveryByte) {
    FourthMachine m;
    const std::string before = everyLineByte(kLongLine, 2) + "\r\n" + everyLineByte(kLongLine, 9) + "\r\n" +
                               kHeaderOnDisk + everyLineByte(kLongLine, 4);
    m.writeList(before);
    m.install("C:\\MINE.DAT", "`2Mine");
    EXPECT_EQ(m.list(), FourthMachine::entries({"C:\\MINE.DAT", "`2Mine"}) + before);
    m.remove(1);
    EXPECT_EQ(m.list(), before);
    EXPECT_EQ(m.names(), (std::set<std::string>{"4THPARTY.DAT", "ZOLKVALS.CFG"}));
}

}  // namespace
}  // namespace zolk::test
