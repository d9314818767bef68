// What an add or a removal does not touch stays byte for byte, wherever the
// odd bytes stand (on the edges of the 64 KB blocks the copy reads in too):
// a Ctrl-Z inside another module's title, a lone carriage return, lines
// that end in a line feed alone, a last line without its line end, a Ctrl-Z
// at the very end where DOS editors put one.
#include <gtest/gtest.h>

#include "fourth/fourth_machine.h"
#include "hostlist/host_machine.h"
#include "platform/dosfile.h"

namespace zolk::test {
namespace {

// Other modules' entries, about the given number of bytes, each with the odd
// bytes of its kind.
std::string oddEntries(std::size_t bytes, const std::string& odd) {
    std::string list;
    for (int i = 0; list.size() < bytes; ++i)
        list += "C:\\DOORS\\IGM" + std::to_string(i) + "\\IGM.EXE *\r\n`2Title" + odd + std::to_string(i) + "\r\n";
    return list;
}

struct OddBytes {
    const char* what;
    std::string inside;  // in every other module's title
    std::string atEnd;   // after the last entry
};

const OddBytes kOddBytes[] = {
    {"a Ctrl-Z inside the titles", "\x1a arrow ", ""},
    {"a lone carriage return", " lone\rreturn ", ""},
    {"lines ending in a line feed alone", "\n`3Second line ", ""},
    {"a last line without its end", "", "C:\\LAST\\LAST.EXE *\r\n`2No end"},
    {"a Ctrl-Z at the very end", "", "\x1a"},
    {"all of them", "\x1a\r\n\r\r", "\r\x1a"},
};

TEST(ListBytes, AHostListKeepsEveryOtherByteThroughAnAddAndARemoval) {
    for (const OddBytes& c : kOddBytes) {
        for (const std::size_t size : {std::size_t{300}, DosFile::kBufferSize + 500}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(size) + " bytes");
            HostMachine m;
            const std::string before = oddEntries(size, c.inside) + c.atEnd;
            m.writeList(before);
            m.add();
            EXPECT_EQ(m.list(), m.entry() + before);
            m.takeOut();
            EXPECT_EQ(m.list(), before);
            // The entry in the middle, between odd bytes, goes whole.
            const std::string half = oddEntries(size / 2, c.inside);
            m.writeList(half + m.entry() + before);
            m.takeOut();
            EXPECT_EQ(m.list(), half + before);
        }
    }
}

TEST(ListBytes, AFourthPartyListKeepsEveryOtherByteThroughAnAddAndARemoval) {
    for (const OddBytes& c : kOddBytes) {
        for (const std::size_t size : {std::size_t{300}, DosFile::kBufferSize + 500}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(size) + " bytes");
            FourthMachine m;
            const std::string before = oddEntries(size, c.inside) + kHeaderOnDisk + c.atEnd;
            m.writeList(before);
            m.install("C:\\MINE.DAT", "`2Mine");
            EXPECT_EQ(m.list(), FourthMachine::entries({"C:\\MINE.DAT", "`2Mine"}) + before);
            m.remove(1);
            EXPECT_EQ(m.list(), before);
        }
    }
}

}  // namespace
}  // namespace zolk::test
