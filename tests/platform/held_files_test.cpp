/*
 * Tests the held-file list. held::note records a path together with its lstat result and returns a
 * slot number, or -1 when every slot is full. held::keep and held::forget mark a slot so that
 * held::removeAll leaves its file alone. held::removeAll also leaves a file that has been replaced
 * under the same name.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/held_files.h"
#include "scratch/scratch_dir.h"

namespace zolk::test {
namespace {

namespace fs = std::filesystem;

// The file is created before lstat, so the note carries the identity of the file that actually
// stands at the path.
int noteFile(const fs::path& path) {
    std::ofstream(path) << "lock";
    struct stat info;
    EXPECT_EQ(::lstat(path.c_str(), &info), 0);
    return held::note(path.c_str(), info);
}

TEST(HeldFiles, AStopRemovesWhatIsHeldButNotWhatIsKeptForgottenOrNoLongerOurs) {
    ScratchDir dir;
    const int lock = noteFile(dir / "A.DAX");
    const int sideCopy = noteFile(dir / "B.DAX");
    const int released = noteFile(dir / "C.DAX");
    const int takenOver = noteFile(dir / "D.DAX");
    ASSERT_GE(lock, 0);
    held::keep(sideCopy, true);
    held::forget(released);
    // Another holder's lock stands under the same name now (made while ours
    // still stood, so that it cannot reuse our inode).
    std::ofstream(dir / "D.NEW") << "theirs";
    fs::rename(dir / "D.NEW", dir / "D.DAX");

    held::removeAll();
    EXPECT_FALSE(fs::exists(dir / "A.DAX"));
    EXPECT_TRUE(fs::exists(dir / "B.DAX"));
    EXPECT_TRUE(fs::exists(dir / "C.DAX"));
    EXPECT_TRUE(fs::exists(dir / "D.DAX"));
    held::forget(sideCopy);
    (void)takenOver;
}

TEST(HeldFiles, SlotsAreReusedAndAFullListRefusesQuietly) {
    ScratchDir dir;
    int slots[held::kMostHeld];
    for (int i = 0; i < held::kMostHeld; ++i) slots[i] = noteFile(dir / ("F" + std::to_string(i)));
    // Every slot is taken, so this note is refused with -1 and the file is never recorded.
    EXPECT_EQ(noteFile(dir / "ONEMORE"), -1);
    held::forget(slots[3]);
    // Forgetting slot 3 frees it, and the next note is given that same slot number.
    EXPECT_EQ(noteFile(dir / "AGAIN"), slots[3]);
    held::removeAll();
    EXPECT_TRUE(fs::exists(dir / "ONEMORE"));  // never noted, so never ours to remove
    EXPECT_FALSE(fs::exists(dir / "AGAIN"));
    EXPECT_FALSE(fs::exists(dir / "F0"));
    held::forget(-1);  // ignored
}

}  // namespace
}  // namespace zolk::test
