// Changes of large files killed with SIGKILL at increasing points: the
// change runs in a program of its own (rewrite_driver) that kills itself
// just before its Nth system call on the files, for N from the first call to
// past the last. After each kill:
// - the file holds its old bytes while the new content's rename has not
//   been made, and its new bytes from then on;
// - the side copy, the lock, is there from its making until its removal,
//   holding the start of the old file: a kill leaves it stale, as the rules
//   expect of a program that did not end, and the next change of the file
//   waits for it, takes it over and removes it;
// - the new content gets a name of its own (the file's name, ".zolknew-"
//   and the process number) only between its naming and its rename, so a
//   kill there leaves that name; the next replacement of the file clears it;
// - nothing else is left.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
DriverRun runDriver(const char* operation, const World& w, long killAt, bool named,
                    const std::filesystem::path& log) {
    DriverRun run;
    run.pid = ::fork();
    if (run.pid == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::setenv("ZOLK_KILL_AT_CALL", std::to_string(killAt).c_str(), 1);
        ::setenv("ZOLK_NAMED_STAGING", named ? "1" : "0", 1);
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
    bool named;  // on a file system without nameless files
};

class KilledChange : public ::testing::TestWithParam<KillCase> {};

TEST_P(KilledChange, LeavesTheOldOrTheNewFileAndNothingTheNextChangeDoesNotClear) {
    const KillCase& c = GetParam();
    const Operation& op = *operationNamed(c.operation);
    test::TempDir module, host, logs;
    const World w{module.path(), host.path()};
    const std::filesystem::path log = logs / "calls";
    prepare(w, op, c.fileBytes);
    const Snapshot pristine = snapshot(w);
    const std::string before = op.before(w, c.fileBytes), after = op.after(w, c.fileBytes);
    const std::set<std::string> filesBefore = filesOf(w);
    const std::filesystem::path file = fileOf(w, op);
    const std::filesystem::path side = (op.inHostDir ? w.host : w.module) / (op.sideCopy ? op.sideCopy : "");

    const DriverRun clean = runDriver(c.operation, w, 0, c.named, log);
    ASSERT_TRUE(WIFEXITED(clean.status) && WEXITSTATUS(clean.status) == 0);
    ASSERT_EQ(readIgnoringCase(file.parent_path(), op.file), after);
    const long total = static_cast<long>(clean.calls.size());
    const long renamed = firstCall(clean.calls, [&](const Traced& t) { return t.kind == "rename" && samePath(t.path, file); });
    const long named = firstCall(clean.calls, [&](const Traced& t) {
        return (t.kind == "linkat" || t.kind == "open") && t.path.find(".zolknew-") != std::string::npos;
    });
    const long sideMade = op.sideCopy ? firstCall(clean.calls, [&](const Traced& t) {
        return t.kind == "open" && samePath(t.path, side);
    }) : 0;
    const long sideGone = op.sideCopy ? firstCall(clean.calls, [&](const Traced& t) {
        return t.kind == "unlink" && samePath(t.path, side);
    }) : 0;
    ASSERT_GT(renamed, 0);
    ASSERT_GT(named, 0);
    ASSERT_LT(named, renamed);
    if (op.sideCopy) {
        ASSERT_LT(sideMade, sideGone);
    }

    int staleNamesCleared = 0;
    bool staleLockTakenOver = false;
    for (const long n : killPoints(total)) {
        SCOPED_TRACE("killed before call " + std::to_string(n) + " of " + std::to_string(total));
        restore(w, pristine);
        const DriverRun killed = runDriver(c.operation, w, n, c.named, log);
        if (n <= total)
            ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGKILL);
        else
            ASSERT_TRUE(WIFEXITED(killed.status) && WEXITSTATUS(killed.status) == 0);

        EXPECT_EQ(readIgnoringCase(file.parent_path(), op.file), n <= renamed ? before : after);
        std::set<std::string> left = filesOf(w);
        bool sideCopyLeft = false;
        if (op.sideCopy) {
            const std::optional<std::string> copy = readIgnoringCase(side.parent_path(), op.sideCopy);
            EXPECT_EQ(copy.has_value(), sideMade < n && n <= sideGone);
            if (copy) {
                EXPECT_TRUE(before.starts_with(*copy)) << "the side copy is no copy of the old file";
            }
            sideCopyLeft = copy.has_value();
            left.erase((op.inHostDir ? "H:" : "M:") + upper(op.sideCopy));
        }
        const std::string stagingName = std::string(op.file) + ".zolknew-" + std::to_string(killed.pid);
        const std::optional<std::string> staging = readIgnoringCase(file.parent_path(), stagingName);
        EXPECT_EQ(staging.has_value(), named < n && n <= renamed);
        if (staging) {
            // Named early, it may hold part of the new content; a nameless
            // file is named only once it is complete.
            EXPECT_TRUE(c.named ? after.starts_with(*staging) : *staging == after);
            left.erase((op.inHostDir ? "H:" : "M:") + upper(stagingName));
        }
        EXPECT_EQ(left, filesBefore) << "a file the rules do not allow was left";

        if (staging || (sideCopyLeft && !staleLockTakenOver)) {
            // The next change of the file clears what the killed one left.
            staleLockTakenOver = staleLockTakenOver || sideCopyLeft;
            const DriverRun next = runDriver(c.operation, w, 0, c.named, log);
            EXPECT_TRUE(WIFEXITED(next.status) && WEXITSTATUS(next.status) == 0);
            if (n <= renamed) {
                EXPECT_EQ(readIgnoringCase(file.parent_path(), op.file), after);
            }
            EXPECT_EQ(filesOf(w), filesBefore) << "what the killed change left is still there";
            if (staging) ++staleNamesCleared;
        }
    }
    EXPECT_GT(staleNamesCleared, 0) << "no kill fell between the naming and the rename";
}

INSTANTIATE_TEST_SUITE_P(Changes, KilledChange,
                         ::testing::Values(KillCase{"HostListAdd", 2 << 20, false},
                                           KillCase{"HostListAdd", 1 << 19, true},
                                           KillCase{"HostListRemoval", 2 << 20, false},
                                           KillCase{"FourthPartyAdd", 1 << 20, false},
                                           KillCase{"FourthPartyRemoval", 1 << 20, false},
                                           KillCase{"PlayerDelete", 2 << 20, false},
                                           KillCase{"PlayerDelete", 1 << 19, true},
                                           KillCase{"ConfigurationSave", 0, false},
                                           KillCase{"InstallerWrite", 0, false}),
                         [](const auto& info) {
                             return std::string(info.param.operation) + (info.param.named ? "Named" : "Nameless");
                         });

}  // namespace
}  // namespace zolk::faults
