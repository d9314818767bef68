// Every change the program makes to a file, on both ways of writing the new
// content, run once cleanly to count its system calls, then once for every
// call it makes, with that call failing once, and once more with it and
// every later call of its kind failing for good, as on a disk that filled up
// or went bad. Each run is judged by the rules in outcome_checks.h; besides,
// a failure after the new content took the file's place (its rename, or the
// sync of the file written in place) cannot take it back, and a failed
// write, fsync, truncation, link or rename before that leaves the old bytes,
// or, where putting them back failed too, keeps them whole beside the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "faults/outcome_checks.h"
#include "support/faulty_io.h"
#include "support/machine.h"

namespace zolk::faults {
namespace {

using test::FaultyIo;
using test::TempDir;
using Call = FaultyIo::Call;

// More than one 64 KB block, so that copies and rewrites take several reads
// and writes.
constexpr std::size_t kFileBytes = 70 * 1024;

struct Sandbox {
    TempDir module, host;
    World world{module.path(), host.path()};
};

struct Sweep : ::testing::TestWithParam<std::tuple<const char*, Way>> {
    const Operation& op = *operationNamed(std::get<0>(GetParam()));
    const Way way = std::get<1>(GetParam());

    // A fresh sandbox, the change run in it through io.
    Outcome run(Sandbox& box, FaultyIo& io, Expected& expected) {
        prepare(box.world, op, kFileBytes, way);
        expected = {op.before(box.world, kFileBytes), op.after(box.world, kFileBytes), filesOf(box.world), way};
        NoWaitClock clock;
        return runOperation(op, box.world, io, clock);
    }
};

// Where in the run the new content took the file's place: the rename onto
// it, or the sync of the file written in place, as one record always is.
std::size_t commitIndex(const std::vector<FaultyIo::Made>& calls, const std::filesystem::path& file, Way way,
                        bool oneRecord) {
    const Call commit = way == Way::replacement && !oneRecord ? Call::rename : Call::fsync;
    const auto found = std::find_if(calls.begin(), calls.end(), [&](const FaultyIo::Made& made) {
        return made.call == commit && upper(made.path) == upper(file.string());
    });
    return static_cast<std::size_t>(found - calls.begin());
}

std::size_t indexOf(const std::vector<FaultyIo::Made>& calls, Call call, int number) {
    const auto found = std::find_if(calls.begin(), calls.end(),
                                    [&](const FaultyIo::Made& made) { return made.call == call && made.number == number; });
    return static_cast<std::size_t>(found - calls.begin());
}

// A call that writes the new content: on the file itself or on its staging
// name, or the rename onto the file. Steps with a way round them (a side
// copy that cannot be linked is copied instead) are not among them.
bool writesTheContent(const FaultyIo::Made& made, const std::filesystem::path& file) {
    const bool onFile = upper(made.path) == upper(file.string());
    const bool onStaging = made.path.find(".zolknew-") != std::string::npos;
    switch (made.call) {
    case Call::write:
    case Call::fsync:
    case Call::truncate: return onFile || onStaging;
    case Call::rename: return onFile;
    default: return false;
    }
}

TEST_P(Sweep, EveryCallFailingOnceOrForGoodLeavesTheOldOrTheNewFileAndTellsTheOperator) {
    FaultyIo clean;
    std::vector<FaultyIo::Made> calls;
    std::size_t commit = 0;
    {
        Sandbox box;
        Expected expected;
        const Outcome outcome = run(box, clean, expected);
        ASSERT_EQ(judge(op, box.world, expected, outcome, false), Went::changed) << shownRows(outcome.screens);
        calls = clean.calls();
        commit = commitIndex(calls, fileOf(box.world, op), way, op.oneRecord);
        ASSERT_LT(commit, calls.size()) << "the new content never took the file's place as " << wayName(way);
    }

    int unchanged = 0;
    for (const Call call : FaultyIo::kEveryCall) {
        for (int n = 1; n <= clean.count(call); ++n) {
            for (const bool forGood : {false, true}) {
                SCOPED_TRACE(std::string(FaultyIo::nameOf(call)) + " call " + std::to_string(n) +
                             (forGood ? " and every later one fail" : " fails once"));
                Sandbox box;
                FaultyIo io;
                if (forGood)
                    io.failFrom(call, n);
                else
                    io.failAt(call, n);
                Expected expected;
                const Outcome outcome = run(box, io, expected);
                const Went went = judge(op, box.world, expected, outcome, call == Call::unlink);
                const std::size_t at = indexOf(calls, call, n);
                if (at > commit) {
                    EXPECT_EQ(went, Went::changed) << "a failure after the rename undid the change";
                }
                if (at < commit && writesTheContent(calls[at], fileOf(box.world, op))) {
                    EXPECT_NE(went, Went::changed) << "the change went through a failed " << FaultyIo::nameOf(call);
                    if (!forGood) {
                        EXPECT_EQ(went, Went::unchanged) << "the old bytes were not put back";
                    }
                }
                if (went == Went::unchanged) ++unchanged;
            }
        }
    }
    EXPECT_GT(unchanged, 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, Sweep,
                         ::testing::Combine(::testing::Values("HostListAdd", "HostListRemoval", "FourthPartyAdd",
                                                              "FourthPartyRemoval", "PlayerDelete",
                                                              "ConfigurationSave", "InstallerWrite", "EditorSave"),
                                            ::testing::Values(Way::replacement, Way::inPlace)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + wayName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace zolk::faults
