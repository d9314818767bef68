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
#include "support/machine.h"

namespace zolk::faults {
namespace {

constexpr std::size_t kFileBytes = 20 * 1024;

// In the namespace: every change on both ways, one line each, "1" when the
// file holds its new bytes and no file came or went.
std::string runEveryChange() {
    std::ostringstream report;
    for (const char* name : {"HostListAdd", "HostListRemoval", "FourthPartyAdd", "FourthPartyRemoval", "PlayerDelete",
                             "ConfigurationSave", "InstallerWrite"}) {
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
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        std::string report;
        if (::unshare(CLONE_NEWNS) != 0) {
            report = "skip unshare: " + std::string(std::strerror(errno));
        } else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                   ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0) {
            report = "skip mount: " + std::string(std::strerror(errno));
        } else if (::access("/proc/self", F_OK) == 0) {
            report = "fail /proc/self is still there";
        } else {
            report = runEveryChange();
        }
        for (std::size_t done = 0; done < report.size();) {
            const ssize_t put = ::write(fds[1], report.data() + done, report.size() - done);
            if (put <= 0) ::_exit(2);
            done += static_cast<std::size_t>(put);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char block[4096];
    for (ssize_t got; (got = ::read(fds[0], block, sizeof block)) > 0;) report.append(block, static_cast<std::size_t>(got));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
    if (report.starts_with("skip ")) GTEST_SKIP() << "the machine gives no mount namespace: " << report.substr(5);
    ASSERT_FALSE(report.starts_with("fail ")) << report;
    std::istringstream lines(report);
    int changes = 0;
    for (std::string change, made; lines >> change >> made; ++changes) EXPECT_EQ(made, "1") << change;
    EXPECT_EQ(changes, 14) << report;
}

}  // namespace
}  // namespace zolk::faults
