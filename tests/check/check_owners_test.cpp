// Whose files the check finds, with files of a real other user: the game's
// account that owns the board, and the sysop who runs the check as that
// account or as root.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/check_board.h"
#include "support/other_user.h"

namespace zolk::test {
namespace {

void giveTo(const std::filesystem::path& root, uid_t uid, gid_t gid) {
    ASSERT_EQ(::lchown(root.c_str(), uid, gid), 0) << root;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        ASSERT_EQ(::lchown(entry.path().c_str(), uid, gid), 0) << entry.path();
}

class CheckOwners : public ::testing::Test {
protected:
    void SetUp() override {
        if (!game.made()) GTEST_SKIP() << game.whyNot();
        // The game's account owns the board; root's player.dat is its own.
        std::filesystem::permissions(board.root.path(), std::filesystem::perms(0755));
        giveTo(board.root.path(), game.uid(), game.gid());
        ASSERT_EQ(::chown((board.host / "player.dat").c_str(), 0, 0), 0);
        std::filesystem::permissions(board.host / "player.dat", std::filesystem::perms(0600));
    }
    std::string rootsFile() const {
        // useradd gives the user a group of the same name.
        return "warning: C:\\TARQ\\player.dat: owner root, group root, mode 600, where the board's other files "
               "have owner " +
               game.name() + ", group " + game.name() + "\n";
    }

    OtherUser game{"ck"};
    CheckBoard board;
};

TEST_F(CheckOwners, AFileOfAnotherOwnerIsNamedWithOwnerGroupAndMode) {
    int status = -1;
    EXPECT_EQ(board.report(&status), rootsFile() + "0 errors, 1 warning\n");
    EXPECT_EQ(status, 0);
}

TEST_F(CheckOwners, TheGamesAccountThatCannotReadAFileIsToldSoWithStatusOne) {
    const std::string output = (board.root / "REPORT").string();
    const int wait = runProgram({ZOLKCFGE_PROGRAM, "--check", "--drive", "C:=" + board.root.path().string(), "-C",
                                 board.module.string()},
                                &game, {}, output);
    ASSERT_TRUE(WIFEXITED(wait)) << wait;
    EXPECT_EQ(WEXITSTATUS(wait), 1);
    EXPECT_EQ(readFile(output), "error: C:\\TARQ\\player.dat: cannot be read: Permission denied\n" + rootsFile() +
                                    "1 error, 1 warning\n");
}

TEST_F(CheckOwners, ALinkOfAnotherUserToRootsFileIsNotFollowed) {
    // A link the game's account made, to a file it could not write itself.
    const std::filesystem::path players = board.module / "ZOLKPPL.DAT";
    std::filesystem::rename(players, board.root / "ROOTS.DAT");
    ASSERT_EQ(::chown((board.root / "ROOTS.DAT").c_str(), 0, 0), 0);
    std::filesystem::create_symlink(board.root / "ROOTS.DAT", players);
    ASSERT_EQ(::lchown(players.c_str(), game.uid(), game.gid()), 0);
    int status = -1;
    EXPECT_EQ(board.report(&status), "error: C:\\ZOLK\\ZOLKPPL.DAT: cannot be read: It is a link that this program "
                                     "does not follow\n" +
                                         rootsFile() + "1 error, 1 warning\n");
    EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace zolk::test
