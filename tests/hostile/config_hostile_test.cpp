#include <gtest/gtest.h>

#include <random>
#include <string>

#include "config/configfile.h"
#include "config/configure.h"
#include "hostlist/host_machine.h"
#include "hostlist/unreinst.h"
#include "menu.h"
#include "support/machine.h"
#include "support/module_setup.h"

// Configuration files that the program did not write: every length, and
// character fields that fill their whole width with no terminating zero.
namespace zolk::test {
namespace {

constexpr std::size_t kTarqsdir = 259, kZolksdir = 339, kDirWidth = 80;
const std::string kCorrupted = "ERROR!!! zolkvals.cfg file is corrupted! RE-BUILD IT";

std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// A stored record in which every character field is full to its last byte
// with no zero byte anywhere: the host directory all A, the module's all B.
std::string fullFieldsConfig() {
    std::string bytes(kMytempsSize, 'Z');
    bytes.replace(kTarqsdir, kDirWidth, std::string(kDirWidth, 'A'));
    bytes.replace(kZolksdir, kDirWidth, std::string(kDirWidth, 'B'));
    return bytes;
}

std::string padded(std::string text) {
    text.resize(kScreenWidth, ' ');
    return text;
}

// The whole program, from the menu into the configuration screen: a short
// file gets the message, the pause and the end with status 0 and is left as
// it was; a whole one shows the screen and is saved as its first 1112 bytes.
TEST(HostileConfig, EveryLengthFrom0To1113ThroughTheConfigurationScreen) {
    for (std::size_t length = 0; length <= kMytempsSize + 1 && !::testing::Test::HasFailure(); ++length) {
        SCOPED_TRACE("a file of " + std::to_string(length) + " bytes");
        Machine m;
        const std::string bytes = randomBytes(length, static_cast<unsigned>(length));
        writeFile(m.moduleDir / "ZOLKVALS.CFG", bytes);
        if (length < kMytempsSize) {
            m.keys.type("C ");
            EXPECT_EQ(m.run(runZolkcfge), 0);
            EXPECT_NE(findRow(m.keys.screenAtWait(1), kCorrupted), 0);
            EXPECT_EQ(readFile(m.moduleDir / "ZOLKVALS.CFG"), bytes);
        } else {
            m.keys.type("CQQ");
            EXPECT_EQ(m.run(runZolkcfge), std::nullopt);
            const Frame& screen = m.keys.screenAtWait(1);
            EXPECT_EQ(rowOf(screen, 3), "       Configuration...");
            EXPECT_EQ(rowOf(screen, 11).substr(0, 30), "  (Q)uit and save changes...");
            EXPECT_EQ(readFile(m.moduleDir / "ZOLKVALS.CFG"), bytes.substr(0, kMytempsSize));
        }
        EXPECT_EQ(m.keys.keysLeft(), 0u);
    }
}

// A value reaching past the right edge wraps onto the next row, where the
// next label is drawn over it; no byte from behind a field ever shows.
TEST(HostileConfig, DirectoriesWithoutTerminatorShowNothingFromBehindThem) {
    Machine m;
    const std::string stored = fullFieldsConfig();
    writeFile(m.moduleDir / "ZOLKVALS.CFG", stored);
    m.keys.type("Q");
    EXPECT_EQ(m.run(Configure), std::nullopt);
    const Frame& s = m.keys.screenAtWait(0);
    const std::string as(kDirWidth, 'A'), bs(kDirWidth, 'B');
    EXPECT_EQ(s.rowText(5), padded("\xFB (A)....Path to tarq:       " + as.substr(0, 51)));  // the pointer first
    EXPECT_EQ(s.rowText(6), "AA(B)....Path to tarq zolk:AA" + bs.substr(0, 51));
    EXPECT_EQ(s.rowText(7), padded("BB(C)....Delay file copy:BBBBYes"));
    EXPECT_EQ(s.rowText(8), padded("  (D)....Use BBS drop file:  Yes"));
    // Saved as it was read: no terminator is put into a full field.
    EXPECT_EQ(readFile(m.moduleDir / "ZOLKVALS.CFG"), stored);
}

// The host list screen builds its file names and its entry from the same
// full fields: the name is the 80 characters and "3RDPARTY.DAT", the entry's
// command line the 80 characters and "ZOLK.EXE *".
TEST(HostileConfig, FullDirectoryFieldsMakeNamesOfExactlyTheirCharacters) {
    Machine m;
    writeFile(m.moduleDir / "ZOLKVALS.CFG", fullFieldsConfig());
    m.keys.type("R ");
    EXPECT_EQ(m.run(UnReInst), std::nullopt);
    EXPECT_EQ(m.keys.keysLeft(), 0u);
    const std::string list = std::string(kDirWidth, 'A') + "3RDPARTY.DAT";
    EXPECT_EQ(readFile(m.moduleDir / list), std::string(kDirWidth, 'B') + "ZOLK.EXE *\r\n" + kTitleOnDisk);
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (std::vector<std::string>{list, "ZOLKVALS.CFG"}));
}

}  // namespace
}  // namespace zolk::test
