// One record changed where it lies: the record the update is given is the
// one the file holds under the lock, only its bytes change, in the file
// itself (every name of it sees them), and a write or sync that fails puts
// the old bytes back. Nothing is created, and the lock goes either way.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "files/record_change.h"
#include "support/faulty_io.h"
#include "support/machine.h"
#include "support/recording_talk.h"

namespace zolk::test {
namespace {

namespace fs = std::filesystem;

const std::string kFile = "0123456789ABCDEFGHIJ";  // four records of five bytes
constexpr std::size_t kRecord = 5;

struct Asked {
    bool called = false;
    std::string now;
};

// A machine whose file layer talks to a recording operator.
struct Board {
    explicit Board(SysIo& io = SysIo::real()) : m(io) {}
    Machine m;
    RecordingTalk talk;
    FileWork work{m.fs, m.clock, talk};
};

// An update that notes what it was given and gives the new bytes, or none.
RecordUpdate noting(Asked& asked, std::optional<std::string> next) {
    return [&asked, next](std::string_view now) {
        asked.called = true;
        asked.now = std::string(now);
        return next;
    };
}

TEST(RecordChange, WritesOnlyTheRecordAndOnlyWhenTheUpdateGivesOne) {
    const struct {
        const char* what;
        std::uint64_t offset;
        std::optional<std::string> next;
        RecordChanged went;
        const char* given;  // what the update was given; null when it was not asked
        std::string after;
    } cases[] = {
        {"a record in the middle", 5, "vwxyz", RecordChanged::written, "56789", "01234vwxyzABCDEFGHIJ"},
        {"the last record", 15, "vwxyz", RecordChanged::written, "FGHIJ", "0123456789ABCDEvwxyz"},
        {"one the update declines", 5, std::nullopt, RecordChanged::leftAlone, "56789", kFile},
        {"one cut short by the file's end", 17, "vwxyz", RecordChanged::leftAlone, nullptr, kFile},
        {"one past the file's end", 40, "vwxyz", RecordChanged::leftAlone, nullptr, kFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        const Machine& m = board.m;
        writeFile(m.moduleDir / "ZOLKPPL.DAT", kFile);
        fs::create_hard_link(m.moduleDir / "ZOLKPPL.DAT", m.moduleDir / "OTHER.NAM");
        struct stat was;
        ASSERT_EQ(::stat((m.moduleDir / "ZOLKPPL.DAT").c_str(), &was), 0);
        Asked asked;
        const RecordChange change = changeRecord(board.work, "zolkppl.dat", c.offset, kRecord, noting(asked, c.next));
        EXPECT_EQ(change.went, c.went);
        EXPECT_EQ(change.failure, std::nullopt);
        EXPECT_EQ(asked.called, c.given != nullptr);
        if (c.given) {
            EXPECT_EQ(asked.now, c.given);
        }
        EXPECT_EQ(readFile(m.moduleDir / "ZOLKPPL.DAT"), c.after);
        EXPECT_EQ(readFile(m.moduleDir / "OTHER.NAM"), c.after) << "the record went elsewhere than the file itself";
        struct stat now;
        ASSERT_EQ(::stat((m.moduleDir / "ZOLKPPL.DAT").c_str(), &now), 0);
        EXPECT_EQ(now.st_ino, was.st_ino);
        EXPECT_EQ(entriesOf(m.moduleDir.path()), (std::vector<std::string>{"OTHER.NAM", "ZOLKPPL.DAT"}));
        EXPECT_EQ(board.talk.told(), std::vector<std::string>{});
    }
}

// What stands under the name is not a file that may be changed where it
// lies: nothing opens, nothing is made, the reason comes back, and the lock
// is gone. A link this program does not follow is told as refused.
TEST(RecordChange, OpensOnlyAPlainFileThatIsThere) {
    const struct {
        const char* what;
        void (*lay)(const fs::path& dir);
        int error;
    } cases[] = {
        {"no file", [](const fs::path&) {}, ENOENT},
        {"a link that leads nowhere",
         [](const fs::path& dir) { fs::create_symlink(dir / "GONE.DAT", dir / "ZOLKPPL.DAT"); }, ENOENT},
        {"a pipe", [](const fs::path& dir) { ASSERT_EQ(::mkfifo((dir / "ZOLKPPL.DAT").c_str(), 0666), 0); },
         kNotAPlainFile},
        {"a directory", [](const fs::path& dir) { fs::create_directory(dir / "ZOLKPPL.DAT"); }, kNotAPlainFile},
        {"another user's link to a file not theirs",
         [](const fs::path& dir) {
             writeFile(dir / "REAL.DAT", kFile);
             fs::create_symlink(dir / "REAL.DAT", dir / "ZOLKPPL.DAT");
             ASSERT_EQ(::lchown((dir / "ZOLKPPL.DAT").c_str(), 4242, 4242), 0);
         },
         kUnsafeLink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        const Machine& m = board.m;
        c.lay(m.moduleDir.path());
        const std::vector<std::string> before = entriesOf(m.moduleDir.path());
        Asked asked;
        const RecordChange change = changeRecord(board.work, "ZOLKPPL.DAT", 0, kRecord, noting(asked, "vwxyz"));
        EXPECT_EQ(change.went, RecordChanged::notOpened);
        ASSERT_NE(change.failure, std::nullopt);
        EXPECT_EQ(change.failure->error, c.error);
        EXPECT_FALSE(asked.called);
        EXPECT_EQ(entriesOf(m.moduleDir.path()), before) << "a file or the lock was left";
        if (fs::exists(m.moduleDir / "REAL.DAT")) {
            EXPECT_EQ(readFile(m.moduleDir / "REAL.DAT"), kFile);
        }
        const std::vector<std::string> refusal{"refused: unsafe link " + m.moduleDir.dos() + "ZOLKPPL.DAT"};
        EXPECT_EQ(board.talk.told(), c.error == kUnsafeLink ? refusal : std::vector<std::string>{});
    }
}

// A write or a sync of the record that fails, once or from then on: the
// failure names the file with the system's reason, and the file reads its
// old bytes, the old record written back where the first write went out.
TEST(RecordChange, AFailedWriteOrSyncLeavesTheOldRecord) {
    using Call = FaultyIo::Call;
    const struct {
        Call call;
        bool forGood;
        int error;
    } cases[] = {
        {Call::write, false, ENOSPC},
        {Call::write, true, ENOSPC},
        {Call::fsync, false, EIO},
        {Call::fsync, true, EIO},
        {Call::read, false, EIO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(FaultyIo::nameOf(c.call)) + (c.forGood ? " for good" : " once"));
        FaultyIo io;
        Board board(io);
        const Machine& m = board.m;
        writeFile(m.moduleDir / "ZOLKPPL.DAT", kFile);
        if (c.forGood)
            io.failFrom(c.call, 1);
        else
            io.failAt(c.call, 1);
        Asked asked;
        const RecordChange change = changeRecord(board.work, "ZOLKPPL.DAT", 5, kRecord, noting(asked, "vwxyz"));
        EXPECT_EQ(change.went, RecordChanged::failed);
        ASSERT_NE(change.failure, std::nullopt);
        EXPECT_EQ(change.failure->kind, FileFailure::Kind::failed);
        EXPECT_EQ(change.failure->file, "ZOLKPPL.DAT");
        EXPECT_EQ(change.failure->error, c.error);
        EXPECT_EQ(readFile(m.moduleDir / "ZOLKPPL.DAT"), kFile);
        EXPECT_EQ(entriesOf(m.moduleDir.path()), std::vector<std::string>{"ZOLKPPL.DAT"}) << "the lock was left";
    }
}

}  // namespace
}  // namespace zolk::test
