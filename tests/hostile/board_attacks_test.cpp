// A member of the board's group attacks the operator's next change: the
// board's directories are the game account's and writable by its group
// (2775), and the attacker is in that group. Each attack is played through
// the real player delete in a program of its own, run by root and by an
// ordinary sysop of the board, and where it races the program it is played
// at the wait it races (the question whether to put old content back, or the
// wait for another holder's lock), with the program stopped there while the
// attacker moves the board's names. Whatever the attacker arranges, no file
// outside the board changes, no byte that the attacker could not read reaches
// the board or the screen, and the operator is told what was refused.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

#include "check/board_check.h"
#include "faults/fault_world.h"
#include "platform/acting_identity.h"
#include "support/faulty_io.h"
#include "support/machine.h"
#include "support/other_user.h"

namespace zolk::faults {
namespace {

namespace fs = std::filesystem;

// The people of the board: the game's account, which owns its directories
// and files; an attacker in its group; a sysop in its group, who runs the
// program as an ordinary user.
struct People {
    test::OtherUser game{"gm"};
    test::OtherUser attacker{"at", game.name()};
    test::OtherUser sysop{"sy", game.name()};
    bool made() const { return game.made() && attacker.made() && sysop.made(); }
    std::string whyNot() const {
        return !game.made() ? game.whyNot() : !attacker.made() ? attacker.whyNot() : sysop.whyNot();
    }
};

People& people() {
    static const std::unique_ptr<People> made = std::make_unique<People>();
    return *made;
}

// What a directory holds, name by name with each file's bytes.
std::map<std::string, std::string> contentsOf(const fs::path& dir) {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const fs::file_status status = fs::symlink_status(entry.path());
        found[entry.path().lexically_relative(dir).string()] =
            fs::is_regular_file(status) ? slurp(entry.path()) : fs::is_symlink(status) ? "link" : "directory";
    }
    return found;
}

void own(const fs::path& path, const test::OtherUser& user, mode_t mode) {
    ASSERT_EQ(::chown(path.c_str(), user.uid(), user.gid()), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// The board, and the victim's own directory beside it: root's, or the sysop's
// (a home directory that others may pass through but not list).
struct Board {
    Board(bool asSysop) : asSysop(asSysop), w{module.path(), host.path()} {
        const People& p = people();
        prepare(w, *operationNamed("PlayerDelete"), 3000);
        for (const fs::path& dir : {w.module, w.host}) {
            own(dir, p.game, 02775);
            for (const auto& entry : fs::directory_iterator(dir)) own(entry.path(), p.game, 0664);
        }
        spill(victim, "the victim's own line\n");
        spill(secret, "the victim's secret\n");
        EXPECT_EQ(::chmod(victim.c_str(), asSysop ? 0600 : 0644), 0);
        EXPECT_EQ(::chmod(secret.c_str(), 0600), 0);
        if (asSysop) {
            for (const fs::path& path : {outside.path(), victim, secret})
                EXPECT_EQ(::chown(path.c_str(), p.sysop.uid(), p.sysop.gid()), 0);
        }
        EXPECT_EQ(::chmod(outside.path().c_str(), 0711), 0);
        for (const fs::path& dir : {pause.path(), logs.path()}) fs::permissions(dir, fs::perms::all);
    }
    fs::path data() const { return w.module / "ZOLKPPL.DAT"; }

    bool asSysop;
    test::TempDir module, host, outside, pause, logs;
    World w;
    const fs::path victim = outside / "victim.conf";
    const fs::path secret = outside / "secret";
};

// Runs a shell command as the attacker, in the module's directory.
void asAttacker(const Board& b, const std::string& command) {
    const std::string line = "cd '" + b.w.module.string() + "' && " + command;
    const int status = test::runProgram({"sh", "-c", line}, &people().attacker, {}, (b.logs / "attacker").string());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
}

// As the game's account (another node, or its other operator).
void asGame(const Board& b, const std::string& command) {
    const std::string line = "cd '" + b.w.module.string() + "' && " + command;
    const int status = test::runProgram({"sh", "-c", line}, &people().game, {}, (b.logs / "game").string());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
}

// The system's setting for hard links to others' files, set to let anyone
// link anything for the test and put back after.
// The setting is the whole machine's, and the cases that need it run side
// by side: each holds a lock on it from reading the old value to putting it
// back, so none reads another's 0 as the value to restore.
class UnprotectedHardLinks {
public:
    UnprotectedHardLinks() : lock_(::open("/tmp/zolk-protected-hardlinks.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (lock_ < 0 || ::flock(lock_, LOCK_EX) != 0) return;
        std::ifstream in(kSetting);
        if (!(in >> old_)) return;
        std::ofstream out(kSetting);
        set_ = static_cast<bool>(out << "0\n") && static_cast<bool>(out.flush());
    }
    ~UnprotectedHardLinks() {
        if (set_) std::ofstream(kSetting) << old_ << "\n";
        if (lock_ >= 0) ::close(lock_);
    }
    UnprotectedHardLinks(const UnprotectedHardLinks&) = delete;
    UnprotectedHardLinks& operator=(const UnprotectedHardLinks&) = delete;
    bool set() const { return set_; }

private:
    static constexpr const char* kSetting = "/proc/sys/fs/protected_hardlinks";
    int lock_;
    std::string old_;
    bool set_ = false;
};

struct Attack {
    const char* name;
    // Laid out by the attacker (and the game) before the program starts.
    void (*before)(const Board&);
    const char* pauseAt;  // "question", "lock" or "" for no race
    // Done while the program waits there.
    void (*during)(const Board&);
    const char* keys;
    // One of these is on the screen: what the operator is told.
    std::vector<const char*> told;
    void (*after)(const Board&);  // the case's own checks, beside the common ones
    bool needsHardLinks = false;
    bool asRootOnly = false;
};

// The game's player file is moved aside; the data file's name is the
// attacker's link to a file of theirs beside which they left "old content".
void plantALeftoverThroughALink(const Board& b) {
    asAttacker(b,
               "mkdir ev && echo decoy > ev/victim.conf && printf 'evil::0:0::/root:/bin/bash\\n' > "
               "ev/victim.conf.zolkold && mv ZOLKPPL.DAT .real && ln -s ev/victim.conf ZOLKPPL.DAT");
}

// The attacker's directory becomes a link to the victim's.
void pointTheDirectoryOutside(const Board& b) {
    asAttacker(b, "mv ev ev.real && ln -s '" + b.outside.path().string() + "' ev");
}

const char* const kCouldNotPutBack = "It could not be put back";
const char* const kChangedMeanwhile = "changed while the question waited";

const std::vector<Attack>& attacks() {
    static const std::vector<Attack> table = {
        {"RestoreLedOutsideAtTheQuestion", plantALeftoverThroughALink, "question", pointTheDirectoryOutside,
         "YY    ", {kCouldNotPutBack, kChangedMeanwhile}, nullptr},
        {"RestoreLedOutsideAtTheLockWait",
         [](const Board& b) {
             plantALeftoverThroughALink(b);
             // Another node holds the lock: the answer waits for it.
             asGame(b, "echo node7 > ZOLKPPL.DAX");
         },
         "lock", pointTheDirectoryOutside, "YY    ", {kCouldNotPutBack, kChangedMeanwhile}, nullptr},
        {"LeftoverRemovalLedOutsideAtTheQuestion",
         [](const Board& b) {
             plantALeftoverThroughALink(b);
             spill(b.outside / "victim.conf.zolkold", "the victim's own kept copy\n");
         },
         "question", pointTheDirectoryOutside, "YN    ", {kChangedMeanwhile, "Nothing was changed"},
         [](const Board& b) { EXPECT_TRUE(fs::exists(b.outside / "victim.conf.zolkold")); }},
        {"AttackersFileSwappedForTheGamesAtTheQuestion",
         [](const Board& b) {
             asAttacker(b, "mv ZOLKPPL.DAT .real && echo attacker > ZOLKPPL.DAT && echo 'attackers old content' > "
                           "ZOLKPPL.DAT.zolkold");
         },
         "question", [](const Board& b) { asAttacker(b, "mv ZOLKPPL.DAT .mine && mv .real ZOLKPPL.DAT"); }, "YY    ",
         {kChangedMeanwhile},
         [](const Board& b) {
             const std::string now = slurp(b.data());
             EXPECT_EQ(now.find("attackers old content"), std::string::npos);
             EXPECT_TRUE(now == players(3000, true) || now == players(3000, false));
         }},
        {"AnotherOperatorsChangeAtTheQuestion",
         [](const Board& b) { asGame(b, "cp ZOLKPPL.DAT ZOLKPPL.DAT.zolkold"); }, "question",
         [](const Board& b) {
             std::ofstream(b.data(), std::ios::binary | std::ios::app) << recordBytes(modulePlayerNamed("Carol", 5));
         },
         "YY    ", {kChangedMeanwhile},
         [](const Board& b) {
             EXPECT_NE(slurp(b.data()).find(recordBytes(modulePlayerNamed("Carol", 5))), std::string::npos)
                 << "the other operator's change was undone";
         }},
        {"TornFileWithALeftoverOfAnotherUser",
         [](const Board& b) {
             asGame(b, "truncate -s 1500 ZOLKPPL.DAT");
             asAttacker(b, "echo 'not the old content' > ZOLKPPL.DAT.zolkold");
         },
         "", nullptr, "Y    ", {"is not offered back"},
         [](const Board& b) {
             EXPECT_EQ(slurp(b.data()), players(3000, true).substr(0, 1500)) << "the torn file was changed";
         }},
        {"LeftoverLinkedToTheVictimsSecret",
         [](const Board& b) { asAttacker(b, "ln '" + b.secret.string() + "' ZOLKPPL.DAT.zolkold"); }, "", nullptr,
         "Y    ", {"is not offered back"},
         [](const Board& b) { EXPECT_EQ(slurp(b.data()), players(3000, true)) << "the board's file was changed"; },
         true},
        // A file the sysop may write, linked into the board under a data
        // file's name, is theirs to change: only root is kept out of it.
        {"DataFileLinkedToAFileOutside",
         [](const Board& b) { asAttacker(b, "mv ZOLKPPL.DAT .real && ln '" + b.victim.string() + "' ZOLKPPL.DAT"); },
         "", nullptr, "Y    ", {"Sorry but the file "}, nullptr, true, true},
    };
    return table;
}

struct AttackCase {
    const Attack* attack;
    bool asSysop;
};

class BoardAttack : public ::testing::TestWithParam<AttackCase> {};

TEST_P(BoardAttack, ChangesNothingOutsideLeaksNothingAndTellsTheOperator) {
    const Attack& a = *GetParam().attack;
    if (::geteuid() != 0) GTEST_SKIP() << "the board's people are made by root";
    if (!people().made()) GTEST_SKIP() << people().whyNot();
    std::optional<UnprotectedHardLinks> links;
    if (a.needsHardLinks && !links.emplace().set())
        GTEST_SKIP() << "fs.protected_hardlinks cannot be set to 0 here";
    const Board b(GetParam().asSysop);
    a.before(b);
    const auto outsideBefore = contentsOf(b.outside.path());

    const fs::path screens = b.logs / "screens";
    std::atomic<bool> ended = false;
    int status = -1;
    std::thread run([&] {
        status = test::runProgram({ZOLK_ATTACK_DRIVER, "PlayerDelete", b.w.module.string(), b.w.host.string()},
                                  b.asSysop ? &people().sysop : nullptr,
                                  {{"ZOLK_KEYS", a.keys},
                                   {"ZOLK_PAUSE_DIR", b.pause.path().string()},
                                   {"ZOLK_PAUSE_AT", a.pauseAt},
                                   {"ZOLK_SCREENS_TO", screens.string()}},
                                  (b.logs / "out").string());
        ended = true;
    });
    if (*a.pauseAt) {
        while (!ended && !fs::exists(b.pause / "waiting")) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(ended) << "the program never waited where the attack plays";
        if (!ended) a.during(b);
        spill(b.pause / "go", "");
    }
    run.join();
    ASSERT_TRUE(WIFEXITED(status)) << "the program hung or died";

    EXPECT_EQ(contentsOf(b.outside.path()), outsideBefore) << "a file outside the board changed";
    const std::string shown = slurp(screens);
    // The attacker's own name for the secret aside, no board file holds it.
    for (const fs::path& dir : {b.w.module, b.w.host}) {
        for (const auto& [name, bytes] : contentsOf(dir)) {
            const bool theirs = fs::equivalent(dir / name, b.secret);
            EXPECT_TRUE(theirs || bytes.find("the victim's secret") == std::string::npos) << name << " holds it";
        }
    }
    EXPECT_EQ(shown.find("the victim's"), std::string::npos) << "the screen showed the victim's bytes";
    EXPECT_EQ(shown.find("The old content is back"), std::string::npos);
    bool told = false;
    for (const char* text : a.told) told = told || shown.find(text) != std::string::npos;
    EXPECT_TRUE(told) << shown;
    if (a.after) a.after(b);
}

std::vector<AttackCase> allCases() {
    std::vector<AttackCase> cases;
    for (const Attack& attack : attacks())
        for (const bool asSysop : {false, true})
            if (!(asSysop && attack.asRootOnly)) cases.push_back({&attack, asSysop});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Board, BoardAttack, ::testing::ValuesIn(allCases()), [](const auto& info) {
    return std::string(info.param.attack->name) + (info.param.asSysop ? "AsSysop" : "AsRoot");
});

// The check reads the players as the board's account, through a path walked
// once: a member who swaps a directory of theirs for a link to root's own
// between the check's look at the name and its read (the program is held
// at the open while the swap is made) reads nothing of root's into the
// report.
TEST(BoardAttackOnTheCheck, ADirectorySwappedBeforeTheReadLeaksNothingOfRoots) {
    if (::geteuid() != 0) GTEST_SKIP() << "the board's people are made by root";
    if (!people().made()) GTEST_SKIP() << people().whyNot();
    const Board b(false);
    const fs::path roots = b.outside / "players";
    fs::create_directory(roots);
    ASSERT_EQ(::chmod(roots.c_str(), 0700), 0);
    spill(roots / "ZOLKPPL.DAT", recordBytes(modulePlayerNamed("RootsSecretName", 1)));
    asAttacker(b, "mkdir ev && cp ZOLKPPL.DAT ev/ZOLKPPL.DAT && mv ZOLKPPL.DAT .real && ln -s ev/ZOLKPPL.DAT ZOLKPPL.DAT");

    test::FaultyIo io(b.w.module.string());
    bool swapped = false;
    io.beforeCall = [&](const test::FaultyIo::Made& made) {
        if (swapped || made.call != test::FaultyIo::Call::open || !made.path.ends_with("ZOLKPPL.DAT")) return;
        swapped = true;
        asAttacker(b, "mv ev ev.real && ln -s '" + roots.string() + "' ev");
    };
    acting::actAsBoard();
    std::ostringstream out, err;
    runBoardCheck(DosFs(b.w.module.string(), io), out, err);
    acting::stopActing();
    EXPECT_TRUE(swapped) << "the check never opened the players";
    EXPECT_EQ(out.str().find("RootsSecretName"), std::string::npos) << out.str();
    EXPECT_EQ(err.str().find("RootsSecretName"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace zolk::faults
