// Changes of large files killed with SIGKILL at increasing points, on both
// ways of writing the new content: the change runs in a program of its own
// (rewrite_driver) that kills itself just before its Nth system call on the
// files, for N from the first call to past the last. After each kill:
// - the file holds its old bytes until its new content takes its place (the
//   rename, or the first write into the file itself) and its new bytes once
//   that is done (renamed, or written and synced); in between, on the way in
//   place, it may hold anything, but then its old bytes are whole in
//   "<file>.zolkold", which is there only from its making until its removal
//   and never holds less than the whole old file;
// - the side copy, the lock, is there from its making until its removal,
//   holding the start of the old file: a kill leaves it stale, as the rules
//   expect of a program that did not end, and the next change of the file
//   waits for it, takes it over and removes it;
// - a staging name (the file's name, ".zolknew-" and the process number) is
//   there only between its making and its rename or removal; the next
//   change of the file clears it;
// - a change of one record, written where it lies on both ways, holds its
//   old record until its write and its new one from then on, never a piece
//   of either; it keeps no copy, and a kill leaves only its lock;
// - nothing else is left, and the next change, told to put back the old
//   content a kill left aside, makes its change whole.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "faults/outcome_checks.h"
#include "support/machine.h"

namespace zolk::faults {
namespace {

struct Traced {
    long number;
    std::string kind, path;
};

struct DriverRun {
    pid_t pid = 0;
    int status = 0;
    std::vector<Traced> calls;
};

// Runs the driver on the world; killAt 0 lets it run to its end.
DriverRun runDriver(const char* operation, const World& w, long killAt, bool afterStop,
                    const std::filesystem::path& log) {
    DriverRun run;
    run.pid = ::fork();
    if (run.pid == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::setenv("ZOLK_KILL_AT_CALL", std::to_string(killAt).c_str(), 1);
        ::setenv("ZOLK_ASKED", afterStop ? "afterStop" : "", 1);
        ::execl(ZOLK_REWRITE_DRIVER, ZOLK_REWRITE_DRIVER, operation, w.module.c_str(), w.host.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::waitpid(run.pid, &run.status, 0);
    std::istringstream lines(slurp(log));
    for (Traced call; lines >> call.number >> call.kind && std::getline(lines >> std::ws, call.path);)
        run.calls.push_back(call);
    return run;
}

// The number of the first call (from 1) that fits, or 0.
template <typename Pred>
long firstCall(const std::vector<Traced>& calls, Pred fits) {
    for (const Traced& call : calls)
        if (fits(call)) return call.number;
    return 0;
}

bool samePath(const std::string& path, const std::filesystem::path& file) { return upper(path) == upper(file.string()); }

// The files of both directories with their bytes, to lay them out again.
using Snapshot = std::map<std::filesystem::path, std::string>;

Snapshot snapshot(const World& w) {
    Snapshot files;
    for (const auto& dir : {w.module, w.host})
        for (const auto& entry : std::filesystem::directory_iterator(dir)) files[entry.path()] = slurp(entry.path());
    return files;
}

void restore(const World& w, const Snapshot& files) {
    for (const auto& dir : {w.module, w.host})
        for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove(entry.path());
    for (const auto& [path, bytes] : files) spill(path, bytes);
}

// Every call of a short run; of a long one, the first ones, the last ones
// (the side copy's end, the new content's naming, rename and the removals)
// and evenly spaced ones between.
std::vector<long> killPoints(long calls) {
    std::vector<long> points;
    constexpr long kEnds = 12, kBetween = 12;
    for (long n = 1; n <= calls + 1; ++n)
        if (calls <= 2 * kEnds + kBetween || n <= kEnds || n > calls + 1 - kEnds ||
            (n - kEnds) % ((calls - 2 * kEnds) / kBetween + 1) == 0)
            points.push_back(n);
    return points;
}

struct KillCase {
    const char* operation;
    std::size_t fileBytes;
    Way way;
};

class KilledChange : public ::testing::TestWithParam<KillCase> {};

TEST_P(KilledChange, LeavesTheOldOrTheNewFileAndNothingTheNextChangeDoesNotClear) {
    const KillCase& c = GetParam();
    const Operation& op = *operationNamed(c.operation);
    test::TempDir module, host, logs;
    const World w{module.path(), host.path()};
    const std::filesystem::path log = logs / "calls";
    prepare(w, op, c.fileBytes, c.way);
    const Snapshot pristine = snapshot(w);
    const std::string before = op.before(w, c.fileBytes), after = op.after(w, c.fileBytes);
    const std::set<std::string> filesBefore = filesOf(w);
    const std::filesystem::path file = fileOf(w, op);
    const std::filesystem::path dir = file.parent_path();
    const std::filesystem::path side = dir / (op.sideCopy ? op.sideCopy : "");
    const std::string kept = keptName(op);
    const bool inPlace = c.way == Way::inPlace;
    // Written into the file itself, and with its old content kept aside
    // meanwhile.
    const bool writtenInPlace = inPlace || op.oneRecord;
    const bool keepsOld = inPlace && !op.oneRecord;

    const DriverRun clean = runDriver(c.operation, w, 0, false, log);
    ASSERT_TRUE(WIFEXITED(clean.status) && WEXITSTATUS(clean.status) == 0);
    ASSERT_EQ(readIgnoringCase(dir, op.file), after);
    const long total = static_cast<long>(clean.calls.size());
    const auto first = [&](const char* kind, const std::filesystem::path& path) {
        return firstCall(clean.calls, [&](const Traced& t) { return t.kind == kind && samePath(t.path, path); });
    };
    const auto firstOnName = [&](std::initializer_list<const char*> kinds, const std::string& part) {
        return firstCall(clean.calls, [&](const Traced& t) {
            return t.path.find(part) != std::string::npos &&
                   std::any_of(kinds.begin(), kinds.end(), [&](const char* kind) { return t.kind == kind; });
        });
    };
    // Where the file stops holding its old bytes, and where it holds its new.
    const long oldUntil = writtenInPlace ? first("write", file) : first("rename", file);
    const long newFrom = writtenInPlace ? firstCall(clean.calls, [&](const Traced& t) {
        return t.kind == "fsync" && samePath(t.path, file) && t.number > oldUntil;
    }) : oldUntil;
    const long keptMade = keepsOld ? firstOnName({"linkat"}, ".zolkold") : 0;
    const long keptGone = keepsOld ? firstOnName({"unlink"}, ".zolkold") : 0;
    const long sideMade = op.sideCopy ? first("open", side) : 0;
    const long sideGone = op.sideCopy ? first("unlink", side) : 0;
    ASSERT_GT(oldUntil, 0);
    ASSERT_GE(newFrom, oldUntil);
    if (keepsOld) {
        ASSERT_GT(keptMade, 0);
        ASSERT_LT(keptMade, oldUntil);
        ASSERT_GT(keptGone, newFrom);
    }
    if (op.sideCopy) {
        ASSERT_LT(sideMade, sideGone);
    }

    int stagingCleared = 0, keptPutBack = 0;
    bool staleLockTakenOver = false;
    for (const long n : killPoints(total)) {
        SCOPED_TRACE("killed before call " + std::to_string(n) + " of " + std::to_string(total));
        restore(w, pristine);
        if (inPlace) {
            std::filesystem::remove(dir / kSecondName);
            std::filesystem::create_hard_link(file, dir / kSecondName);
        }
        const DriverRun killed = runDriver(c.operation, w, n, false, log);
        if (n <= total)
            ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGKILL);
        else
            ASSERT_TRUE(WIFEXITED(killed.status) && WEXITSTATUS(killed.status) == 0);

        const std::optional<std::string> bytes = readIgnoringCase(dir, op.file);
        const std::optional<std::string> keptCopy = readIgnoringCase(dir, kept);
        EXPECT_EQ(keptCopy.has_value(), keptMade < n && n <= keptGone && keepsOld);
        if (keptCopy) {
            EXPECT_EQ(*keptCopy, before) << kept << " does not hold the whole old file";
        }
        if (n <= oldUntil) {
            EXPECT_EQ(bytes, before);
        } else if (n > newFrom) {
            EXPECT_EQ(bytes, after);
        } else if (op.oneRecord) {
            EXPECT_TRUE(bytes == before || bytes == after) << op.file << " holds a torn record";
        }
        if (inPlace) {
            EXPECT_EQ(readIgnoringCase(dir, kSecondName), bytes) << "the file's other name shows other bytes";
        }
        std::set<std::string> left = filesOf(w);
        const std::string mark = op.inHostDir ? "H:" : "M:";
        left.erase(mark + upper(kept));
        bool sideCopyLeft = false;
        if (op.sideCopy) {
            const std::optional<std::string> copy = readIgnoringCase(dir, op.sideCopy);
            EXPECT_EQ(copy.has_value(), sideMade < n && n <= sideGone);
            if (copy) {
                EXPECT_TRUE(before.starts_with(*copy)) << "the side copy is no copy of the old file";
            }
            sideCopyLeft = copy.has_value();
            left.erase(mark + upper(op.sideCopy));
        }
        const std::string stagingName = std::string(op.file) + ".zolknew-" + std::to_string(killed.pid);
        const std::optional<std::string> staging = readIgnoringCase(dir, stagingName);
        if (staging) {
            // The new content, or on the way in place the old one on its
            // way to being kept; either may be cut short.
            EXPECT_TRUE(after.starts_with(*staging) || before.starts_with(*staging));
            left.erase(mark + upper(stagingName));
        }
        EXPECT_EQ(left, filesBefore) << "a file the rules do not allow was left";

        if (staging || keptCopy || (sideCopyLeft && !staleLockTakenOver)) {
            // The next change of the file clears what the killed one left,
            // putting back the old content where it was kept aside.
            staleLockTakenOver = staleLockTakenOver || sideCopyLeft;
            const DriverRun next = runDriver(c.operation, w, 0, keptCopy.has_value(), log);
            EXPECT_TRUE(WIFEXITED(next.status) && WEXITSTATUS(next.status) == 0);
            if (n <= oldUntil || keptCopy || op.oneRecord) {
                EXPECT_EQ(readIgnoringCase(dir, op.file), after);
            }
            EXPECT_EQ(filesOf(w), filesBefore) << "what the killed change left is still there";
            if (staging) ++stagingCleared;
            if (keptCopy) ++keptPutBack;
        }
    }
    if (op.oneRecord) {
        EXPECT_TRUE(staleLockTakenOver) << "no kill fell while the lock was held";
    } else if (inPlace) {
        EXPECT_GT(keptPutBack, 0) << "no kill fell while the old content was kept aside";
    } else {
        EXPECT_GT(stagingCleared, 0) << "no kill fell between the staging name's making and its rename";
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, KilledChange,
                         ::testing::Values(KillCase{"HostListAdd", 2 << 20, Way::replacement},
                                           KillCase{"HostListAdd", 1 << 19, Way::inPlace},
                                           KillCase{"HostListRemoval", 2 << 20, Way::replacement},
                                           KillCase{"HostListRemoval", 1 << 19, Way::inPlace},
                                           KillCase{"FourthPartyAdd", 1 << 20, Way::replacement},
                                           KillCase{"FourthPartyRemoval", 1 << 20, Way::replacement},
                                           KillCase{"FourthPartyRemoval", 1 << 19, Way::inPlace},
                                           KillCase{"PlayerDelete", 2 << 20, Way::replacement},
                                           KillCase{"PlayerDelete", 1 << 19, Way::inPlace},
                                           KillCase{"ConfigurationSave", 0, Way::replacement},
                                           KillCase{"ConfigurationSave", 0, Way::inPlace},
                                           KillCase{"InstallerWrite", 0, Way::replacement},
                                           KillCase{"InstallerWrite", 0, Way::inPlace},
                                           KillCase{"EditorSave", 1 << 16, Way::replacement},
                                           KillCase{"EditorSave", 1 << 16, Way::inPlace}),
                         [](const auto& info) {
                             return std::string(info.param.operation) + wayName(info.param.way);
                         });

}  // namespace
}  // namespace zolk::faults
