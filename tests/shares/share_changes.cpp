// Boards on network shares, against servers of this run's own on the
// loopback address (tests/shares/servers.sh): an SSH server mounted with
// sshfs as it comes, and an SMB server mounted with smbnetfs. Every change
// the screens make to a file is made on a board on each share and on a local
// board: both give the same bytes, the share's file keeps its mode and owner
// as the server holds them (the share's own, where it keeps none), and
// nothing is left beside the files. A lock made on the server in any letter
// case is waited for, and the check names the share in one warning.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "faults/fault_world.h"
#include "console/screen_talk.h"
#include "files/file_changes.h"
#include "platform/text_fields.h"
#include "scratch/scratch_dir.h"

namespace zolk::shares {
namespace {

namespace fs = std::filesystem;
using faults::Operation;
using faults::World;

constexpr std::size_t kFileBytes = 6000;

// Where the servers of the run live; why there are none where the machine
// cannot have them; whether they started.
fs::path gServers;
std::string gNoServers;
bool gStarted = false;

class Servers : public ::testing::Environment {
public:
    void SetUp() override {
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            gNoServers = "this machine has no FUSE (/dev/fuse)";
            return;
        }
        // A short DOS 8.3 name, unique to the run, for the board's paths.
        gServers = fs::temp_directory_path() / ("zs" + std::to_string(::getpid() % 1000000));
        gStarted = std::system(command("start").c_str()) == 0;
    }
    void TearDown() override {
        if (!gServers.empty() && std::system(command("stop").c_str()) != 0)
            std::fprintf(stderr, "The servers in %s did not stop.\n", gServers.c_str());
    }

private:
    static std::string command(const char* what) {
        return std::string("bash ") + ZOLK_SHARE_SERVERS + " " + what + " '" + gServers.string() + "'";
    }
};

// Cases that need the servers: skipped only where the machine has no FUSE.
template <typename Param>
class OnTheServers : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override {
        if (!gNoServers.empty()) GTEST_SKIP() << gNoServers;
        ASSERT_TRUE(gStarted) << "the servers did not start (see above)";
    }
};

struct Share {
    const char* name;
    const char* mount;     // below the servers' directory, as the board's nodes see it
    const char* exported;  // the directory the server serves, as the server holds it
    bool keepsModes;       // the server takes modes and owners from the client
};

const Share kShares[] = {{"Sshfs", "sshfs", "ssh-export", true}, {"Smb", "smb", "smb-export", false}};

// The same place as the server holds it.
fs::path onServer(const Share& share, const fs::path& throughShare) {
    return gServers / share.exported / fs::relative(throughShare, fs::canonical(gServers / share.mount));
}

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// The names the server holds once the FUSE client has let go of every file
// the change closed: it hears of a close a moment later, and until then
// keeps a file removed meanwhile under a hidden name (five seconds at most,
// on a busy machine).
std::set<std::string> settledNamesIn(const fs::path& dir) {
    for (int tries = 0;; ++tries) {
        const std::set<std::string> names = namesIn(dir);
        const bool hidden = std::any_of(names.begin(), names.end(),
                                        [](const std::string& name) { return name.starts_with(".fuse_hidden"); });
        if (!hidden || tries == 50) return names;
        ::usleep(100 * 1000);
    }
}

// A module and a host directory side by side.
struct Board {
    explicit Board(const fs::path& under) : root(under) {
        fs::create_directory(root.path() / "ZOLK");
        fs::create_directory(root.path() / "TARQ");
    }
    ScratchDir root;
    World world{root.path() / "ZOLK", root.path() / "TARQ"};
};

// The board's files as a change leaves them; the local board's modes are
// those a share that keeps modes holds.
void laidOut(const Board& board, const Operation& op) {
    faults::prepare(board.world, op, kFileBytes);
    for (const fs::path& dir : {board.world.module, board.world.host})
        for (const auto& entry : fs::directory_iterator(dir))
            fs::permissions(entry.path(), fs::perms(0644), fs::perm_options::replace);
}

faults::Outcome changed(const Board& board, const Operation& op) {
    faults::NoWaitClock clock;
    return faults::runOperation(op, board.world, SysIo::real(), clock);
}

struct ShareCase {
    const Share* share;
    const Operation* op;
};

class EveryChange : public OnTheServers<ShareCase> {};

TEST_P(EveryChange, GivesTheLocalBytesModeAndOwnerAndLeavesNothing) {
    const Share& share = *GetParam().share;
    const Operation& op = *GetParam().op;
    Board local(fs::temp_directory_path()), remote(gServers / share.mount);
    laidOut(local, op);
    laidOut(remote, op);
    const fs::path file = faults::fileOf(remote.world, op);
    struct stat before;
    ASSERT_EQ(::stat(onServer(share, file).c_str(), &before), 0);

    const faults::Outcome here = changed(local, op), there = changed(remote, op);

    EXPECT_EQ(there.endStatus, here.endStatus);
    EXPECT_FALSE(there.ranOutOfKeys);
    if (op.success) {
        EXPECT_NE(there.screens.find(op.success), std::string::npos) << there.screens;
    }
    for (const char* error : op.errors) EXPECT_EQ(there.screens.find(error), std::string::npos) << there.screens;
    EXPECT_EQ(faults::slurp(faults::fileOf(local.world, op)), op.after(local.world, kFileBytes));
    EXPECT_EQ(faults::slurp(onServer(share, file)), op.after(remote.world, kFileBytes));

    struct stat mine, theirs;
    ASSERT_EQ(::stat(faults::fileOf(local.world, op).c_str(), &mine), 0);
    ASSERT_EQ(::stat(onServer(share, file).c_str(), &theirs), 0);
    const struct stat& expected = share.keepsModes ? mine : before;
    EXPECT_EQ(theirs.st_mode & 07777, expected.st_mode & 07777);
    EXPECT_EQ(theirs.st_uid, expected.st_uid);
    EXPECT_EQ(theirs.st_gid, expected.st_gid);

    EXPECT_EQ(settledNamesIn(onServer(share, remote.world.module)), namesIn(local.world.module));
    EXPECT_EQ(settledNamesIn(onServer(share, remote.world.host)), namesIn(local.world.host));
}

std::vector<ShareCase> everyCase() {
    std::vector<ShareCase> cases;
    for (const Share& share : kShares)
        for (const Operation& op : faults::operations()) cases.push_back({&share, &op});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Shares, EveryChange, ::testing::ValuesIn(everyCase()),
                         [](const ::testing::TestParamInfo<ShareCase>& info) {
                             return std::string(info.param.share->name) + info.param.op->name;
                         });

// The lock wait: another node's lock stands on the server, and goes during
// the first second waited, which passes as it does for the program.
class GoneAfterOneWait : public Clock {
public:
    explicit GoneAfterOneWait(fs::path lock) : lock_(std::move(lock)) {}
    void sleepSeconds(int seconds) override {
        slept += seconds;
        fs::remove(lock_);
        ::sleep(static_cast<unsigned>(seconds));
    }
    int slept = 0;

private:
    fs::path lock_;
};

struct LockCase {
    const Share* share;
    const char* spelling;  // the other node's lock, as the server holds it
};

class ServerLock : public OnTheServers<LockCase> {};

TEST_P(ServerLock, IsWaitedForThenOursIsMade) {
    const Share& share = *GetParam().share;
    Board remote(gServers / share.mount);
    faults::prepare(remote.world, faults::operations().front(), kFileBytes);
    // The directory is listed first, as a share's cache then holds it.
    namesIn(remote.world.module);
    const fs::path lock = onServer(share, remote.world.module) / GetParam().spelling;
    faults::spill(lock, "");

    ScriptedKeyboard keys;
    Console con(keys);
    DosFs dosFs(remote.world.module.string());
    GoneAfterOneWait clock(lock);
    Dos dos{con, dosFs, clock};
    const auto locks = [&] {
        std::vector<std::string> found;
        for (const std::string& name : namesIn(onServer(share, remote.world.module)))
            if (equalIgnoringCase(name, "ZOLKPPL.DAX")) found.push_back(name);
        return found;
    };
    EXPECT_EQ(get_access_hard(ScreenWork(dos), "ZOLKPPL.DAT"), std::nullopt);
    EXPECT_EQ(clock.slept, 1);
    // Ours, in the spelling the directory held when the wait began.
    EXPECT_EQ(locks().size(), 1u);
    unlock_file(dos.fs, "ZOLKPPL.DAT");
    EXPECT_TRUE(locks().empty());
}

// A client of a case-sensitive server (sshfs) sees the capital and small
// spellings by their names at once; a listing in another mix of cases may
// come late unless the mount lists afresh (dir_cache=no). A case-insensitive
// server (SMB) finds any spelling by any name.
const LockCase kLockCases[] = {
    {&kShares[0], "zolkppl.dax"}, {&kShares[0], "ZOLKPPL.DAX"},
    {&kShares[1], "zolkppl.dax"}, {&kShares[1], "ZOLKPPL.DAX"}, {&kShares[1], "ZolkPpl.dAx"},
};

INSTANTIATE_TEST_SUITE_P(Shares, ServerLock, ::testing::ValuesIn(kLockCases),
                         [](const ::testing::TestParamInfo<LockCase>& info) {
                             std::string name = std::string(info.param.share->name) + "_";
                             for (const char c : std::string_view(info.param.spelling))
                                 name += c == '.' ? '_' : c;
                             return name;
                         });

class ShareCheck : public OnTheServers<const Share*> {};

std::vector<std::string> checkLines(const fs::path& module) {
    const std::string command = "cd '" + module.string() + "' && " + ZOLKCFGE_PROGRAM + " --check 2>&1";
    std::vector<std::string> lines;
    FILE* out = ::popen(command.c_str(), "r");
    char line[4096];
    while (out && std::fgets(line, sizeof line, out)) lines.emplace_back(line);
    if (out) ::pclose(out);
    return lines;
}

TEST_P(ShareCheck, NamesTheShareInOneWarningAndNothingElse) {
    const Share& share = *GetParam();
    Board local(fs::temp_directory_path()), remote(gServers / share.mount);
    const Operation& op = *faults::operationNamed("ConfigurationSave");
    laidOut(local, op);
    laidOut(remote, op);
    const std::vector<std::string> here = checkLines(local.world.module), there = checkLines(remote.world.module);
    ASSERT_FALSE(here.empty());
    ASSERT_EQ(there.size(), here.size() + 1) << ::testing::PrintToString(there);
    const auto warning = std::find_if(there.begin(), there.end(), [](const std::string& line) {
        return line.find("lies on a network file system") != std::string::npos;
    });
    ASSERT_NE(warning, there.end());
    EXPECT_EQ(warning->rfind("warning: ", 0), 0u) << *warning;
    EXPECT_NE(warning->find(share.keepsModes ? "sshfs" : "smbnetfs"), std::string::npos) << *warning;
    // The counts: the local board's errors, and one warning more.
    const std::string localCount = here.back();
    EXPECT_EQ(there.back().substr(0, there.back().find(',')), localCount.substr(0, localCount.find(',')));
}

INSTANTIATE_TEST_SUITE_P(Shares, ShareCheck, ::testing::Values(&kShares[0], &kShares[1]),
                         [](const ::testing::TestParamInfo<const Share*>& info) { return info.param->name; });

}  // namespace
}  // namespace zolk::shares

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new zolk::shares::Servers);
    return RUN_ALL_TESTS();
}
