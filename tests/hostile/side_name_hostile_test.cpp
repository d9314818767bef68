// Hostile names at each lock and side-copy name, driven through the real
// operations (the host list's add and removal, the fourth-party add and
// removal, the player delete, the host player lookup) in a program of their
// own, as root and as an ordinary user of the board. Whatever stands there
// (a link to a file outside the board, a link to a missing name in a
// directory the user cannot write, a link to the data file itself, a pipe, a
// directory) is never opened, cut, written or waited on: no file outside the
// board changes, the board's files stay whole, the hostile name stays as it
// was, and the operator is told in red that it is not a lock this program
// can use.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "faults/outcome_checks.h"
#include "support/machine.h"
#include "support/other_user.h"

namespace zolk::faults {
namespace {

namespace fs = std::filesystem;

enum class Hostile { linkOutside, linkToMissing, linkToDataFile, pipe, directory };

const char* hostileName(Hostile h) {
    switch (h) {
    case Hostile::linkOutside: return "LinkToAFileOutside";
    case Hostile::linkToMissing: return "LinkToAMissingName";
    case Hostile::linkToDataFile: return "LinkToTheDataFile";
    case Hostile::pipe: return "Pipe";
    case Hostile::directory: return "Directory";
    }
    return "";
}

// What a hostile name is, to tell afterwards that it was left alone.
std::string describe(const fs::path& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return "nothing";
    if (S_ISLNK(info.st_mode)) return "link to " + fs::read_symlink(path).string();
    if (S_ISFIFO(info.st_mode)) return "pipe";
    if (S_ISDIR(info.st_mode)) return "directory";
    return "file";
}

// Every file of the board, but the hostile name, with its bytes.
std::map<fs::path, std::string> boardFiles(const World& w, const fs::path& hostile) {
    std::map<fs::path, std::string> files;
    for (const fs::path& dir : {w.module, w.host})
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path() != hostile) files[entry.path()] = slurp(entry.path());
    return files;
}

struct HostileCase {
    const char* operation;
    const char* sideName;  // as the issue names it: spelled as a node would
    Hostile hostile;
    bool asOrdinaryUser;
};

class HostileSideName : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileSideName, IsNeverFollowedAndTheOperatorIsTold) {
    const HostileCase& c = GetParam();
    const Operation& op = *operationNamed(c.operation);
    std::optional<test::OtherUser> sysop;
    if (c.asOrdinaryUser) {
        sysop.emplace("op");
        if (!sysop->made()) GTEST_SKIP() << sysop->whyNot();
    }
    test::TempDir module, host, outside, logs;
    const World w{module.path(), host.path()};
    prepare(w, op, 2000);
    // The board's directories are the game's, which the sysop can write;
    // the outside one is root's alone.
    for (const fs::path& dir : {w.module, w.host}) {
        fs::permissions(dir, fs::perms::all);
        if (sysop) {
            for (const auto& entry : fs::directory_iterator(dir))
                ASSERT_EQ(::chown(entry.path().c_str(), sysop->uid(), sysop->gid()), 0);
        }
    }
    fs::permissions(outside.path(), fs::perms(0755));
    fs::permissions(logs.path(), fs::perms::all);  // the program writes what it showed there
    const fs::path victim = outside / "victim";
    const fs::path missing = outside / "cron-job";
    spill(victim, "root's secret\n");

    const fs::path hostile = (op.inHostDir ? w.host : w.module) / c.sideName;
    switch (c.hostile) {
    case Hostile::linkOutside: fs::create_symlink(victim, hostile); break;
    case Hostile::linkToMissing: fs::create_symlink(missing, hostile); break;
    case Hostile::linkToDataFile: fs::create_symlink(fileOf(w, op), hostile); break;
    case Hostile::pipe: ASSERT_EQ(::mkfifo(hostile.c_str(), 0666), 0); break;
    case Hostile::directory: fs::create_directory(hostile); break;
    }
    const std::string hostileBefore = describe(hostile);
    const auto boardBefore = boardFiles(w, hostile);

    const fs::path screens = logs / "screens";
    const int status = test::runProgram({ZOLK_REWRITE_DRIVER, c.operation, w.module.string(), w.host.string()},
                                        sysop ? &*sysop : nullptr, {{"ZOLK_SCREENS_TO", screens.string()}},
                                        (logs / "calls").string());
    ASSERT_TRUE(WIFEXITED(status)) << "the program hung or died";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the program ran out of keys or ended with a status not 0";

    EXPECT_EQ(slurp(victim), "root's secret\n");
    EXPECT_FALSE(fs::exists(fs::symlink_status(missing))) << "a file was made where the link led";
    EXPECT_EQ(describe(hostile), hostileBefore);
    EXPECT_EQ(boardFiles(w, hostile), boardBefore) << "a board file came, went or changed";
    const std::string shown = slurp(screens);
    EXPECT_NE(shown.find("is not a lock this program can use"), std::string::npos) << shownRows(shown);
    EXPECT_EQ(shown.find("Done!"), std::string::npos);
}

std::vector<HostileCase> allCases() {
    const std::pair<const char*, const char*> operations[] = {
        {"HostListAdd", "3RDPARTY.DAX"},   {"HostListRemoval", "3RDPARTY.DAX"},
        {"FourthPartyAdd", "4THPARTY.DAX"}, {"FourthPartyRemoval", "4THPARTY.DAX"},
        {"PlayerDelete", "ZOLKPPL.DAX"},    {"HostPlayerLookup", "player.daX"},
    };
    std::vector<HostileCase> cases;
    for (const auto& [operation, side] : operations)
        for (const Hostile hostile : {Hostile::linkOutside, Hostile::linkToMissing, Hostile::linkToDataFile,
                                      Hostile::pipe, Hostile::directory})
            for (const bool asUser : {false, true}) cases.push_back({operation, side, hostile, asUser});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Names, HostileSideName, ::testing::ValuesIn(allCases()), [](const auto& info) {
    return std::string(info.param.operation) + hostileName(info.param.hostile) +
           (info.param.asOrdinaryUser ? "AsUser" : "AsRoot");
});

}  // namespace
}  // namespace zolk::faults
