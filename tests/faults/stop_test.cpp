// A stop (SIGTERM, SIGHUP, Ctrl-C) removes the locks and side copies that
// the run holds, through the registry its signal handler empties
// (platform/held_files.h), and the program dies. Played here at every
// system call of every change, on both ways of writing: the registry is
// emptied just before the call, and the call never comes. The file is left
// old or new, or, stopped while written in place, its old content is whole
// in "<file>.zolkold" and the side copy stays as its lock; no lock or side
// copy is left otherwise, and nothing else but a staging name, which the
// next change of the file clears.
#include <gtest/gtest.h>

#include "faults/outcome_checks.h"
#include "platform/held_files.h"
#include "support/faulty_io.h"
#include "support/machine.h"

namespace zolk::faults {
namespace {

using test::FaultyIo;

constexpr std::size_t kFileBytes = 3000;

struct StopCase {
    const char* operation;
    Way way;
};

class Stopped : public ::testing::TestWithParam<StopCase> {};

TEST_P(Stopped, AtAnyCallLeavesTheFileWholeAndNoLockBehind) {
    const Operation& op = *operationNamed(GetParam().operation);
    const Way way = GetParam().way;
    int total = 0;
    {
        test::TempDir module, host;
        const World w{module.path(), host.path()};
        prepare(w, op, kFileBytes, way);
        FaultyIo io;
        NoWaitClock clock;
        runOperation(op, w, io, clock);
        total = static_cast<int>(io.calls().size());
    }
    ASSERT_GT(total, 0);
    for (int n = 1; n <= total; ++n) {
        SCOPED_TRACE("stopped before call " + std::to_string(n) + " of " + std::to_string(total));
        test::TempDir module, host;
        const World w{module.path(), host.path()};
        prepare(w, op, kFileBytes, way);
        const std::set<std::string> filesBefore = filesOf(w);
        const std::string before = op.before(w, kFileBytes), after = op.after(w, kFileBytes);
        FaultyIo io;
        int made = 0;
        bool stopped = false;
        // A close can come from a destructor, where nothing may be thrown:
        // the stop comes at the next call after it.
        io.beforeCall = [&](const FaultyIo::Made& call) {
            if (++made >= n && !stopped && call.call != FaultyIo::Call::close) {
                stopped = true;
                held::removeAll();
                throw FaultyIo::Stopped{};
            }
        };
        NoWaitClock clock;
        try {
            runOperation(op, w, io, clock);
        } catch (const FaultyIo::Stopped&) {
        }

        const std::filesystem::path dir = fileOf(w, op).parent_path();
        const std::optional<std::string> bytes = readIgnoringCase(dir, op.file);
        const std::optional<std::string> kept = readIgnoringCase(dir, keptName(op));
        if (kept) {
            EXPECT_EQ(kept, before) << keptName(op) << " does not hold the whole old file";
        } else {
            EXPECT_TRUE(bytes == before || bytes == after) << op.file << " holds neither its old nor its new bytes";
        }
        std::set<std::string> left = filesOf(w);
        const std::string mark = op.inHostDir ? "H:" : "M:";
        left.erase(mark + upper(keptName(op)));
        std::erase_if(left, [](const std::string& name) { return name.find(".ZOLKNEW-") != std::string::npos; });
        if (op.sideCopy && kept) {
            EXPECT_TRUE(left.erase(mark + upper(op.sideCopy))) << "the lock of a file written in place went";
        }
        EXPECT_EQ(left, filesBefore) << "a lock, a side copy or another file was left";
    }
}

std::vector<StopCase> allCases() {
    std::vector<StopCase> cases;
    for (const char* operation : {"HostListAdd", "HostListRemoval", "FourthPartyAdd", "FourthPartyRemoval", "PlayerDelete",
                                  "ConfigurationSave", "InstallerWrite", "EditorSave"})
        for (const Way way : {Way::replacement, Way::inPlace}) cases.push_back({operation, way});
    cases.push_back({"HostPlayerLookup", Way::replacement});  // a lock without a change
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Changes, Stopped, ::testing::ValuesIn(allCases()), [](const auto& info) {
    return std::string(info.param.operation) + wayName(info.param.way);
});

}  // namespace
}  // namespace zolk::faults
