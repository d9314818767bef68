// A chroot jail, a common home of door games, has no /proc. Every change
// runs, on both ways of writing, in a mount namespace whose /proc is an
// empty file system, and each must be made whole with nothing left beside
// the file.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "faults/outcome_checks.h"
#include "support/child_report.h"
#include "support/machine.h"

namespace zolk::faults {
namespace {

constexpr std::size_t kFileBytes = 20 * 1024;

// In the namespace: every change on both ways, one line each, "1" when the
// file holds its new bytes and no file came or went.
std::string runEveryChange() {
    std::ostringstream report;
    for (const char* name : {"HostListAdd", "HostListRemoval", "FourthPartyAdd", "FourthPartyRemoval", "PlayerDelete",
                             "ConfigurationSave", "InstallerWrite", "EditorSave"}) {
        for (const Way way : {Way::replacement, Way::inPlace}) {
            const Operation& op = *operationNamed(name);
            test::TempDir module, host;
            const World w{module.path(), host.path()};
            prepare(w, op, kFileBytes, way);
            const std::set<std::string> before = filesOf(w);
            NoWaitClock clock;
            const Outcome outcome = runOperation(op, w, SysIo::real(), clock);
            const bool made = readIgnoringCase(fileOf(w, op).parent_path(), op.file) == op.after(w, kFileBytes);
            report << name << wayName(way) << ' ' << (made && filesOf(w) == before && !outcome.ranOutOfKeys) << '\n';
        }
    }
    return report.str();
}

TEST(NoProc, EveryChangeIsMadeWithoutIt) {
    const test::ChildReport child = test::reportFromChild([]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0) return "skip unshare: " + std::string(std::strerror(errno));
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
            return "skip mount: " + std::string(std::strerror(errno));
        if (::access("/proc/self", F_OK) == 0) return "fail /proc/self is still there";
        return runEveryChange();
    });
    const std::string& report = child.text;
    ASSERT_TRUE(child.finished) << report;
    if (report.starts_with("skip ")) GTEST_SKIP() << "the machine gives no mount namespace: " << report.substr(5);
    ASSERT_FALSE(report.starts_with("fail ")) << report;
    std::istringstream lines(report);
    int changes = 0;
    for (std::string change, made; lines >> change >> made; ++changes) EXPECT_EQ(made, "1") << change;
    EXPECT_EQ(changes, 16) << report;
}

}  // namespace
}  // namespace zolk::faults
