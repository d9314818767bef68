// The program itself, as a script or cron runs it: an answer that cannot be
// written (a pipe whose reader has gone, a full disk) ends with status 1 and
// a line on standard error, never by SIGPIPE; and a line on standard error
// that quotes the environment never carries its control bytes raw.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/check_board.h"

namespace zolk::test {
namespace {

struct Ran {
    int wait = -1;
    std::string err;
};

// Runs zolkcfge with the given standard input and output and a terminal
// type, its standard error read back. The child starts with SIGPIPE and
// SIGXFSZ at their default actions, whatever the test runner had, so that
// the program must see to them itself.
Ran runZolkcfge(const std::vector<std::string>& args, int in, int out, const std::string& term = "xterm") {
    int err[2];
    if (::pipe(err) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGPIPE, SIG_DFL);
        ::signal(SIGXFSZ, SIG_DFL);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err[1], 2);
        ::setenv("TERM", term.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(ZOLKCFGE_PROGRAM)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(err[1]);
    Ran ran;
    char bytes[512];
    for (ssize_t got; (got = ::read(err[0], bytes, sizeof bytes)) > 0;) ran.err.append(bytes, static_cast<std::size_t>(got));
    ::close(err[0]);
    ::waitpid(child, &ran.wait, 0);
    return ran;
}

::testing::AssertionResult exitedWith(int wait, int status) {
    if (WIFSIGNALED(wait)) return ::testing::AssertionFailure() << "it ended by " << ::strsignal(WTERMSIG(wait));
    if (!WIFEXITED(wait) || WEXITSTATUS(wait) != status)
        return ::testing::AssertionFailure() << "it exited with status " << WEXITSTATUS(wait);
    return ::testing::AssertionSuccess();
}

// The write end of a pipe whose reader has gone: every write fails (EPIPE,
// and SIGPIPE unless the writer ignores it).
struct PipeWithoutReader {
    PipeWithoutReader() {
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        ::close(ends[0]);
        fd = ends[1];
    }
    ~PipeWithoutReader() { ::close(fd); }
    int fd = -1;
};

class AnswerNotWritten : public ::testing::Test {
protected:
    std::vector<std::string> checkArgs() const {
        return {"--check", "--drive", "C:=" + board.root.path().string(), "-C", board.module.string()};
    }
    CheckBoard board;
    const int nothing = ::open("/dev/null", O_RDONLY);
    ~AnswerNotWritten() override { ::close(nothing); }
};

TEST_F(AnswerNotWritten, EndsWithStatusOneAndALineOnStandardError) {
    // The board is healthy: written out, the check's status is 0.
    const int devNull = ::open("/dev/null", O_WRONLY);
    EXPECT_TRUE(exitedWith(runZolkcfge(checkArgs(), nothing, devNull).wait, 0));
    ::close(devNull);

    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool toAFullDisk;
    };
    const Case cases[] = {
        {"the check into a closed pipe", checkArgs(), false},
        {"the check onto a full disk", checkArgs(), true},
        {"the usage into a closed pipe", {"--help"}, false},
        {"the version into a closed pipe", {"--version"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PipeWithoutReader closed;
        const int full = c.toAFullDisk ? ::open("/dev/full", O_WRONLY) : -1;
        const Ran ran = runZolkcfge(c.args, nothing, c.toAFullDisk ? full : closed.fd);
        if (full >= 0) ::close(full);
        EXPECT_TRUE(exitedWith(ran.wait, 1));
        EXPECT_EQ(ran.err, "zolkcfge: cannot write to standard output\n");
    }
}

// A terminal type is quoted when it is refused; its control bytes stand as
// \xNN, so they cannot retitle or clear the operator's terminal.
TEST(StandardError, QuotesTheTerminalTypeWithoutItsControlBytes) {
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const int side = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY);
    ASSERT_GE(side, 0);
    const Ran ran = runZolkcfge({}, side, side, "x\x1b]0;PWN\a\r");
    ::close(side);
    ::close(terminal);
    EXPECT_TRUE(exitedWith(ran.wait, 1));
    EXPECT_EQ(ran.err, "zolkcfge: cannot drive a terminal of type \"x\\x1B]0;PWN\\x07\\x0D\"\n");
}

}  // namespace
}  // namespace zolk::test
