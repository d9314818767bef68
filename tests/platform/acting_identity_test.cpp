// Root works on a board as the board's account: every call of the
// system-call seam on a name in a directory that others can change is made as
// that directory's account, with its group and no other, and root is root
// again after it. Played as root against real users the test makes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pwd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/acting_identity.h"
#include "platform/sysio.h"
#include "platform/walked_path.h"
#include "support/machine.h"
#include "support/other_user.h"

namespace zolk::test {
namespace {

namespace fs = std::filesystem;

// The calling thread's file-system user and group, as the system reports them.
std::pair<std::string, std::string> fileSystemIds() {
    std::ifstream status("/proc/thread-self/status");
    std::string line, uid, gid;
    while (std::getline(status, line)) {
        std::istringstream words(line);
        std::string key, real, effective, saved, fsId;
        words >> key >> real >> effective >> saved >> fsId;
        if (key == "Uid:") uid = fsId;
        if (key == "Gid:") gid = fsId;
    }
    return {uid, gid};
}

class ActingAsTheBoard : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "acting as the board is root's";
        if (!game.made()) GTEST_SKIP() << game.whyNot();
        if (!member.made()) GTEST_SKIP() << member.whyNot();
        fs::permissions(dir.path(), fs::perms(0755));
    }
    void TearDown() override { acting::stopActing(); }

    // A directory of the given owner, group and mode under the test's own.
    fs::path directory(const std::string& name, uid_t owner, gid_t group, mode_t mode) const {
        const fs::path made = dir / name;
        fs::create_directory(made);
        EXPECT_EQ(::chown(made.c_str(), owner, group), 0);
        EXPECT_EQ(::chmod(made.c_str(), mode), 0);
        return made;
    }
    // Makes a file through the seam; its owner and group.
    std::pair<uid_t, gid_t> made(const fs::path& file) const {
        const int fd = SysIo::real().open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        EXPECT_GE(fd, 0) << file << ": " << std::strerror(errno);
        struct stat info {};
        if (fd >= 0) {
            ::fstat(fd, &info);
            ::close(fd);
        }
        EXPECT_EQ(fileSystemIds(), std::make_pair(std::string("0"), std::string("0"))) << "root did not come back";
        return {info.st_uid, info.st_gid};
    }

    OtherUser game{"bg"};
    OtherUser member{"bm", game.name()};
    TempDir dir;
};

TEST_F(ActingAsTheBoard, MakesEachFileAsTheAccountOfItsDirectory) {
    acting::actAsBoard();
    EXPECT_EQ(::getgroups(0, nullptr), 0) << "root's groups are kept";
    const fs::path games = directory("games", game.uid(), game.gid(), 02775);
    const fs::path rootsShared = directory("shared", 0, game.gid(), 02775);
    const fs::path rootsOwn = directory("roots", 0, 0, 0755);
    const fs::path everyones = directory("everyones", 0, 0, 01777);
    EXPECT_EQ(made(games / "a"), std::make_pair(game.uid(), game.gid()));
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    EXPECT_EQ(made(rootsShared / "a"), std::make_pair(nobody->pw_uid, game.gid()));
    EXPECT_EQ(made(rootsOwn / "a"), std::make_pair(uid_t{0}, gid_t{0}));
    EXPECT_EQ(made(everyones / "a").first, nobody->pw_uid);

    // Named with --user, the account is the one named wherever others can
    // change the directory, and root stays root where only root can.
    acting::actAsBoard(acting::Identity{member.uid(), game.gid()});
    EXPECT_EQ(made(rootsShared / "b"), std::make_pair(member.uid(), game.gid()));
    EXPECT_EQ(made(rootsOwn / "b"), std::make_pair(uid_t{0}, gid_t{0}));
    // Without the directory's group, the member's own is no way in: it has
    // no other group to borrow.
    acting::actAsBoard(acting::Identity{member.uid(), member.gid()});
    EXPECT_LT(SysIo::real().open((rootsShared / "c").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644), 0);
    EXPECT_EQ(errno, EACCES);
}

TEST_F(ActingAsTheBoard, RootDoesNothingTheAccountCouldNot) {
    const fs::path games = directory("games", game.uid(), game.gid(), 02775);
    // Root's file in the board's directory, and a secret of root's that a
    // member linked there (as a system without protected hard links lets
    // anyone).
    const fs::path rootsFile = games / "roots";
    writeFile(rootsFile, "root's own");
    writeFile(games / "secret", "root's secret");
    ASSERT_EQ(::chmod((games / "secret").c_str(), 0600), 0);
    acting::actAsBoard();

    SysIo& io = SysIo::real();
    EXPECT_LT(io.open(rootsFile.c_str(), O_WRONLY, 0), 0);
    EXPECT_EQ(errno, EACCES);
    EXPECT_LT(io.open((games / "secret").c_str(), O_RDONLY, 0), 0) << "root's secret was read for the board";
    EXPECT_EQ(errno, EACCES);
    // Root's file may still be renamed and removed in the board's directory,
    // as the board's account could.
    EXPECT_EQ(io.rename(rootsFile.c_str(), (games / "moved").c_str()), 0);
    EXPECT_EQ(io.unlink((games / "moved").c_str()), 0);
    // But not in one where the sticky bit keeps others' files theirs.
    const fs::path everyones = directory("everyones", 0, 0, 01777);
    writeFile(everyones / "roots", "root's own");
    EXPECT_NE(io.unlink((everyones / "roots").c_str()), 0);
    EXPECT_TRUE(fs::exists(everyones / "roots"));
    EXPECT_EQ(fileSystemIds(), std::make_pair(std::string("0"), std::string("0")));
}

TEST_F(ActingAsTheBoard, WithoutRootNothingChanges) {
    acting::actAsBoard();
    acting::stopActing();
    EXPECT_FALSE(acting::actingAsBoard());
    const fs::path games = directory("games", game.uid(), game.gid(), 02775);
    EXPECT_EQ(made(games / "a"), std::make_pair(uid_t{0}, game.gid()));
}

// A path is walked one part at a time: a link on the way is followed only by
// the rule of links, so whoever can rename in a directory on the way cannot
// lead the program into a directory they could not write.
TEST_F(ActingAsTheBoard, ALinkOnTheWayIsFollowedOnlyByTheRule) {
    const fs::path games = directory("games", game.uid(), game.gid(), 02775);
    const fs::path roots = directory("roots", 0, 0, 0700);
    writeFile(roots / "file", "root's");
    const fs::path membersLink = games / "ev", rootsLink = games / "root";
    fs::create_directory_symlink(roots, membersLink);
    ASSERT_EQ(::lchown(membersLink.c_str(), member.uid(), member.gid()), 0);
    fs::create_directory_symlink(roots, rootsLink);
    std::string last;
    EXPECT_LT(openDirectoryOf((membersLink / "file").c_str(), last), 0);
    EXPECT_EQ(errno, kUnsafeLink);
    EXPECT_LT(SysIo::real().open((membersLink / "file").c_str(), O_RDONLY, 0), 0);
    const int held = openDirectoryOf((rootsLink / "file").c_str(), last);
    EXPECT_GE(held, 0);
    EXPECT_EQ(last, "file");
    struct stat there, expected;
    ASSERT_EQ(::fstat(held, &there), 0);
    ASSERT_EQ(::stat(roots.c_str(), &expected), 0);
    EXPECT_EQ(there.st_ino, expected.st_ino);
    ::close(held);
}

}  // namespace
}  // namespace zolk::test
