#include <gtest/gtest.h>

#include <string>

#include "files/board_files.h"

namespace zolk::test {
namespace {

// Every file of the board under the names the DOS programs give it and the
// screens show: its path in a directory, in both spellings, and the lock and
// side copy beside it. The side name's X stays a capital in the lower-case
// spelling too, as the removal from the host's list names its side copy.
TEST(BoardFiles, EachFileIsNamedAsTheBoardNamesIt) {
    struct Case {
        BoardFile file;
        BoardDir dir;
        bool locked;
        const char* path;
        const char* lowerPath;
        const char* side;
        const char* lowerSide;
    };
    const Case cases[] = {
        {kConfigFile, BoardDir::current, false, "C:\\Z\\ZOLKVALS.CFG", "C:\\Z\\zolkvals.cfg", "C:\\Z\\ZOLKVALS.CFX",
         "C:\\Z\\zolkvals.cfx"},
        {kFourthList, BoardDir::current, true, "C:\\Z\\4THPARTY.DAT", "C:\\Z\\4thparty.dat", "C:\\Z\\4THPARTY.DAX",
         "C:\\Z\\4thparty.dax"},
        {kModulePlayers, BoardDir::module, true, "C:\\Z\\ZOLKPPL.DAT", "C:\\Z\\zolkppl.dat", "C:\\Z\\ZOLKPPL.DAX",
         "C:\\Z\\zolkppl.dax"},
        {kHostList, BoardDir::host, true, "C:\\Z\\3RDPARTY.DAT", "C:\\Z\\3rdparty.dat", "C:\\Z\\3RDPARTY.DAX",
         "C:\\Z\\3rdparty.dax"},
        {kHostPlayers, BoardDir::host, true, "C:\\Z\\player.dat", "C:\\Z\\player.dat", "C:\\Z\\player.daX",
         "C:\\Z\\player.dax"},
    };
    ASSERT_EQ(std::size(cases), std::size(kBoardFiles));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.path);
        EXPECT_EQ(std::string(kBoardFiles[i].name), c.file.name) << "the table lists the configuration first";
        EXPECT_EQ(c.file.dir, c.dir);
        EXPECT_EQ(c.file.locked, c.locked);
        EXPECT_EQ(c.file.in("C:\\Z\\"), c.path);
        EXPECT_EQ(c.file.in("C:\\Z\\", Spelling::lowerCase), c.lowerPath);
        EXPECT_EQ(c.file.sideIn("C:\\Z\\"), c.side);
        EXPECT_EQ(c.file.sideIn("C:\\Z\\", Spelling::lowerCase), c.lowerSide);
        EXPECT_EQ(c.file.in(kCurrentDirectory), c.file.name) << "the current directory puts nothing in front";
    }
}

// The host game and the module's game program build the host list's path
// in an 80-byte buffer.
TEST(BoardFiles, TheLongestHostDirectoryLeavesRoomForTheListBehindIt) {
    EXPECT_EQ(kHostDirLimit.maxChars, 67u);
    EXPECT_EQ(std::string(kHostDirLimit.followedBy), "3RDPARTY.DAT");
    EXPECT_EQ(kHostList.in(std::string(kHostDirLimit.maxChars, 'D')).size() + 1, 80u);
}

}  // namespace
}  // namespace zolk::test
