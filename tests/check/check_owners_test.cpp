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

TEST_F(CheckOwners, AKeptOldContentIsSaidToBeOfferedBackOnlyWhenItWouldBe) {
    // The check runs as root here, as zolkcfge would: a copy of root's, or of
    // the file's owner, is offered back; the game's copy beside root's file
    // is no copy zolkcfge left, and stays.
    const std::string offered = "keeps the old content of a write in place that was stopped (or is still running): "
                                "zolkcfge offers to put it back before it next uses the file\n";
    const std::string notOffered = "is not offered back: zolkcfge offers only a plain file of one name that root, the "
                                   "user running it, the file's owner or the board's account made, and only while "
                                   "the file is there; zolkcfge refuses every change of the file until it is "
                                   "removed\n";
    struct Case {
        std::filesystem::path file;
        std::string dosName;
        uid_t copyOwner;
        const std::string& said;
    };
    const Case cases[] = {
        {board.host / "player.dat", "C:\\TARQ\\player.dat", game.uid(), notOffered},
        {board.host / "player.dat", "C:\\TARQ\\player.dat", 0, offered},
        {board.module / "ZOLKPPL.DAT", "C:\\ZOLK\\ZOLKPPL.DAT", game.uid(), offered},
    };
    for (const Case& c : cases) {
        const std::filesystem::path kept = c.file.string() + ".zolkold";
        writeFile(kept, "old content");
        ASSERT_EQ(::chown(kept.c_str(), c.copyOwner, c.copyOwner == 0 ? 0 : game.gid()), 0);
        CheckBoard::age(kept, 3 * 3600 + 10);
        EXPECT_EQ(board.report(), "warning: " + c.dosName + ": " + kept.filename().string() + ", 3 hours old, " +
                                      c.said + rootsFile() + "0 errors, 2 warnings\n")
            << kept << " of user " << c.copyOwner;
        std::filesystem::remove(kept);
    }
}

}  // namespace
}  // namespace zolk::test
