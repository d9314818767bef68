// Changes that run out of room for real: a child process runs the change
// under a file-size limit (RLIMIT_FSIZE, with SIGXFSZ ignored), so a write
// that would grow a file past the limit writes what fits and the next one
// fails with EFBIG, part-way through the file, as on a full disk. The files
// and the screens are judged by the same rules as the fault sweep, and must
// give the system's reason.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "faults/outcome_checks.h"
#include "support/child_report.h"
#include "support/machine.h"

namespace zolk::faults {
namespace {

// Runs the change in a child whose files may not grow past limit bytes; the
// outcome comes back through a pipe.
Outcome runWithFileSizeLimit(const Operation& op, const World& w, rlim_t limit) {
    const test::ChildReport child = test::reportFromChild([&] {
        const rlimit small{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::signal(SIGXFSZ, SIG_IGN);
        NoWaitClock clock;
        const Outcome outcome = runOperation(op, w, SysIo::real(), clock);
        return std::to_string(outcome.endStatus.value_or(-1)) + " " + (outcome.ranOutOfKeys ? "1" : "0") + "\n" +
               outcome.screens;
    });
    EXPECT_TRUE(child.finished) << "the child did not finish its report";
    const std::string& report = child.text;

    Outcome outcome;
    const std::size_t lineEnd = report.find('\n');
    if (lineEnd == std::string::npos) return outcome;
    const int endStatus = std::stoi(report.substr(0, lineEnd));
    if (endStatus >= 0) outcome.endStatus = endStatus;
    outcome.ranOutOfKeys = report[lineEnd - 1] == '1';
    outcome.screens = report.substr(lineEnd + 1);
    return outcome;
}

struct FullDisk {
    const char* operation;
    std::size_t fileBytes;
    // The limit, from the old file's length: above it, for a change whose
    // side copy fits and whose new content does not; below it, for one whose
    // side copy runs out of room.
    std::size_t (*limit)(std::size_t oldBytes);
};

class OutOfRoom : public ::testing::TestWithParam<FullDisk> {};

TEST_P(OutOfRoom, AWriteThatRunsOutOfRoomPartWayLeavesTheOldFileAndIsReported) {
    const Operation& op = *operationNamed(GetParam().operation);
    test::TempDir module, host;
    const World w{module.path(), host.path()};
    prepare(w, op, GetParam().fileBytes);
    const Expected expected{op.before(w, GetParam().fileBytes), op.after(w, GetParam().fileBytes), filesOf(w)};
    const Outcome outcome =
        runWithFileSizeLimit(op, w, static_cast<rlim_t>(GetParam().limit(expected.before.size())));
    EXPECT_EQ(judge(op, w, expected, outcome, false), Went::unchanged);
    // The screen gives the system's reason after its own error line.
    EXPECT_NE(outcome.screens.find(reasonText(EFBIG)), std::string::npos) << shownRows(outcome.screens);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OutOfRoom,
    ::testing::Values(
        // The side copy fits; the new list, one entry longer, does not.
        FullDisk{"HostListAdd", 300 * 1024, [](std::size_t old) { return old + 10; }},
        FullDisk{"FourthPartyAdd", 100 * 1024, [](std::size_t old) { return old + 10; }},
        // The side copy runs out of room half-way.
        FullDisk{"HostListRemoval", 300 * 1024, [](std::size_t old) { return old / 2; }},
        FullDisk{"PlayerDelete", 500 * 1024, [](std::size_t old) { return old / 2; }},
        // The configuration's one record does not fit.
        FullDisk{"ConfigurationSave", 0, [](std::size_t old) { return old - 112; }},
        FullDisk{"InstallerWrite", 0, [](std::size_t old) { return old - 112; }}),
    [](const auto& info) { return std::string(info.param.operation); });

}  // namespace
}  // namespace zolk::faults
