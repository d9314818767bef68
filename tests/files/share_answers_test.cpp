// What a share's client may answer where a local disk would not, played
// through the system-call seam: attribute calls that fail, mode changes
// that answer 0 and change nothing, a lock creation that fails once for no
// lasting reason. The file keeps its bytes' new content and its mode
// whichever way the change takes, and nothing is left beside it.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "files/file_changes.h"
#include "players/zolk_file.h"
#include "support/faulty_io.h"
#include "support/machine.h"

namespace zolk {
namespace {

using test::FaultyIo;
using test::Machine;

struct AttributeCase {
    const char* name;
    int attributeError;       // every attribute call fails with it; 0 for none
    bool ignoresModeChanges;  // fchmod and fchown answer 0 and do nothing
    bool inPlace;             // the new content goes into the file itself
};

class AttributeAnswers : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(AttributeAnswers, TheFileKeepsItsModeAndGetsItsNewContent) {
    FaultyIo io;
    io.attributeError = GetParam().attributeError;
    io.ignoresModeChanges = GetParam().ignoresModeChanges;
    Machine m(io);
    const auto file = m.moduleDir / "4THPARTY.DAT";
    test::writeFile(file, "old content\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    struct stat before;
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    const Failure failure = putNewContent(m.fs, "4THPARTY.DAT", nullptr, [](DosFile& out) {
        return out.write("new content\r\n", 13);
    });

    EXPECT_EQ(failure, std::nullopt);
    EXPECT_EQ(test::readFile(file), "new content\r\n");
    struct stat after;
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_ino == before.st_ino, GetParam().inPlace);
    EXPECT_EQ(test::entriesOf(m.moduleDir.path()), std::vector<std::string>{"4THPARTY.DAT"});
}

INSTANTIATE_TEST_SUITE_P(Shares, AttributeAnswers,
                         ::testing::Values(AttributeCase{"AsOnALocalDisk", 0, false, false},
                                           // No attributes to give: the mode is set all the same.
                                           AttributeCase{"NoAttributes", ENOTSUP, false, false},
                                           AttributeCase{"AttributesFailWithEio", EIO, false, true},
                                           AttributeCase{"ModeChangesDoNotTake", 0, true, true}),
                         [](const ::testing::TestParamInfo<AttributeCase>& info) { return info.param.name; });

// The lock is the first file the change opens.
TEST(LockCreation, AFailureOtherThanItExistsIsTriedOnceMore) {
    FaultyIo io;
    io.openError = EPERM;
    io.failAt(FaultyIo::Call::open, 1);
    Machine m(io);
    EXPECT_EQ(lockFile(m.work, "ZOLKPPL.DAT"), std::nullopt);
    EXPECT_EQ(io.count(FaultyIo::Call::open), 2);
    EXPECT_TRUE(std::filesystem::exists(m.moduleDir / "ZOLKPPL.DAX"));
    unlockFile(m.fs, "ZOLKPPL.DAT");
    EXPECT_FALSE(std::filesystem::exists(m.moduleDir / "ZOLKPPL.DAX"));
}

struct LockFailure {
    const char* name;
    int error;
    bool goesOnWithout;  // no file can be made here at all
};

class LockNotMade : public ::testing::TestWithParam<LockFailure> {};

TEST_P(LockNotMade, IsDoneWithoutOnlyWhereNoFileCanBeMadeElseToldInRed) {
    FaultyIo io;
    io.openError = GetParam().error;
    io.failFrom(FaultyIo::Call::open, 1);
    Machine m(io);
    const Failure failure = lockFile(m.work, "ZOLKPPL.DAT");
    EXPECT_EQ(io.count(FaultyIo::Call::open), 2);
    if (GetParam().goesOnWithout) {
        EXPECT_EQ(failure, std::nullopt);
        return;
    }
    ASSERT_NE(failure, std::nullopt);
    EXPECT_TRUE(isRefusal(*failure));

    // As the player editor's save meets it: in red, with the reason, and
    // the program ends. The module's directory is the current one.
    mytemps cfg{};
    const zolkUser player{};
    m.keys.type(" ");
    EXPECT_EQ(m.run([&](Dos& dos) { saveChangedFields(dos, &cfg, player, player, 0); }), 0);
    const std::string said = "The lock ZOLKPPL.DAX could not be made: " + reasonText(GetParam().error) + ".";
    const int row = test::findRow(m.con.frame(), said);
    ASSERT_NE(row, 0) << said;
    EXPECT_TRUE(test::coloursAt(m.con.frame(), 1, row, said.size(), 4));
}

INSTANTIATE_TEST_SUITE_P(Shares, LockNotMade,
                         ::testing::Values(LockFailure{"ReadOnlyBoard", EROFS, true},
                                           LockFailure{"NoWritePermission", EACCES, true},
                                           LockFailure{"NotPermitted", EPERM, false},
                                           LockFailure{"InputOutputError", EIO, false}),
                         [](const ::testing::TestParamInfo<LockFailure>& info) { return info.param.name; });

}  // namespace
}  // namespace zolk
