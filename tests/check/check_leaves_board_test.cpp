// The check changes nothing: every file, directory listing and time stamp of
// the board (access times included) stands after it as before. The board
// lies on a file system of its own that notes every access (strictatime),
// in a mount namespace, so that a read that touched an access time shows.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <sstream>

#include "platform/dosfs.h"
#include "support/check_board.h"
#include "support/child_report.h"

namespace zolk::test {
namespace {

long long nanoseconds(const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; }

// Everything about an entry that a look could change, and a file's bytes.
std::string describe(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return "gone";
    std::ostringstream text;
    text << "ino " << info.st_ino << " mode " << std::oct << info.st_mode << std::dec << " owner " << info.st_uid
         << ":" << info.st_gid << " links " << info.st_nlink << " size " << info.st_size << " atime "
         << nanoseconds(info.st_atim) << " mtime " << nanoseconds(info.st_mtim) << " ctime "
         << nanoseconds(info.st_ctim);
    if (S_ISREG(info.st_mode)) {
        // Read without touching its access time, as root may.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOATIME | O_NOFOLLOW);
        char block[4096];
        std::string bytes;
        for (ssize_t got; fd >= 0 && (got = ::read(fd, block, sizeof block)) > 0;)
            bytes.append(block, static_cast<std::size_t>(got));
        if (fd >= 0) ::close(fd);
        text << " bytes " << std::hash<std::string>()(bytes);
    }
    return text.str();
}

// Every entry below a directory, the directory included, by its path.
void snapshot(const std::string& path, std::map<std::string, std::string>& into) {
    into[path] = describe(path);
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
    for (const std::string& name : directoryEntries(path))
        if (name != "." && name != "..") snapshot(path + "/" + name, into);
}

std::map<std::string, std::string> snapshotOf(const std::filesystem::path& root) {
    std::map<std::string, std::string> entries;
    snapshot(root.string(), entries);
    return entries;
}

std::string differences(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after) {
    std::string text;
    for (const auto& [path, was] : before) {
        const auto now = after.find(path);
        if (now == after.end()) text += path + ": gone\n";
        else if (now->second != was) text += path + ":\n  was " + was + "\n  now " + now->second + "\n";
    }
    for (const auto& [path, is] : after)
        if (!before.contains(path)) text += path + ": new\n";
    return text;
}

// Puts every access time of the board an hour back, so that any access
// would move it.
void putAccessTimesBack(const std::map<std::string, std::string>& entries) {
    const timespec times[2] = {{std::time(nullptr) - 3600, 0}, {0, UTIME_OMIT}};
    for (const auto& [path, description] : entries) ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// A board with something beside each kind of file, so that every look of
// the check has something to look at.
void giveTheCheckEverythingToLookAt(CheckBoard& board) {
    writeFile(board.module / "ZOLKPPL.DAX", "");
    writeFile(board.host / "3RDPARTY.DAX", readFile(board.host / "3RDPARTY.DAT"));
    writeFile(board.module / "4THPARTY.DAT.zolkold", "old");
    writeFile(board.module / "ZOLKVALS.CFG.zolknew-999999999", "");
    writeFile(board.host / "Player.dat", readFile(board.host / "player.dat"));
    board.writeModulePlayers({"Ann Lee", "Dee Nobody", "ann lee"});
    board.writeFourthList({"C:\\ZOLK\\PLACES\\MINES.DAT", "Mines", "C:\\ZOLK\\PLACES\\GONE.DAT", ""});
}

std::string lookAtTheBoard() {
    if (::unshare(CLONE_NEWNS) != 0) return "skip unshare: " + std::string(std::strerror(errno));
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return "skip mount: " + std::string(std::strerror(errno));
    const TempDir place;
    if (::mount("zolkcheck", place.path().c_str(), "tmpfs", MS_STRICTATIME, "mode=0755") != 0)
        return "skip mount: " + std::string(std::strerror(errno));
    ::setenv("TMPDIR", place.path().c_str(), 1);
    std::ostringstream report;
    {
        CheckBoard board;
        giveTheCheckEverythingToLookAt(board);
        putAccessTimesBack(snapshotOf(board.root.path()));

        // The file system shows a plain read and a plain listing, and the
        // snapshots themselves touch nothing.
        const auto before = snapshotOf(board.root.path());
        if (!differences(before, snapshotOf(board.root.path())).empty()) return "fail a snapshot changed the board";
        std::filesystem::create_directory(board.root / "CONTROL");
        writeFile(board.root / "CONTROL" / "FILE", "x");
        putAccessTimesBack(snapshotOf(board.root / "CONTROL"));
        const auto control = snapshotOf(board.root / "CONTROL");
        readFile(board.root / "CONTROL" / "FILE");
        entriesOf(board.root / "CONTROL");
        const std::string touched = differences(control, snapshotOf(board.root / "CONTROL"));
        for (const std::filesystem::path& path : {board.root / "CONTROL", board.root / "CONTROL" / "FILE"})
            if (touched.find(path.string() + ":\n") == std::string::npos)
                return "fail the file system does not show that " + path.string() + " was read";
        std::filesystem::remove_all(board.root / "CONTROL");

        const auto unchanged = snapshotOf(board.root.path());
        const Findings findings = board.check();
        report << findings.all().size() << " findings\n" << differences(unchanged, snapshotOf(board.root.path()));
    }
    ::umount(place.path().c_str());
    return report.str();
}

TEST(CheckLeavesTheBoard, EveryFileListingAndTimeStampAsItFoundThem) {
    const ChildReport child = reportFromChild(lookAtTheBoard);
    ASSERT_TRUE(child.finished) << child.text;
    if (child.text.starts_with("skip ")) GTEST_SKIP() << "the machine gives no mount namespace: " << child.text;
    ASSERT_FALSE(child.text.starts_with("fail ")) << child.text;
    // It looked (the board has findings), and changed nothing.
    EXPECT_EQ(child.text.substr(child.text.find(' ')), " findings\n") << child.text;
    EXPECT_NE(child.text.substr(0, 2), "0 ") << child.text;
}

}  // namespace
}  // namespace zolk::test
