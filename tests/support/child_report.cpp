/*
 * Runs body in a forked child that writes its returned text into a pipe, while the parent reads
 * until end-of-file and then waits for the child. If pipe or fork fails, an empty, unfinished
 * report comes back.
 */
#include "support/child_report.h"

#include <sys/wait.h>
#include <unistd.h>

namespace zolk::test {

ChildReport reportFromChild(const std::function<std::string()>& body) {
    ChildReport report;
    int fds[2];
    if (::pipe(fds) != 0) return report;
    const pid_t child = ::fork();
    if (child < 0) return report;
    if (child == 0) {
        ::close(fds[0]);
        const std::string text = body();
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t put = ::write(fds[1], text.data() + done, text.size() - done);
            // _exit skips the destructors and exit handlers of the copied test program, and the
            // nonzero status leaves finished false.
            if (put <= 0) ::_exit(2);
            done += static_cast<std::size_t>(put);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent's write end is already closed, so read sees end-of-file once the child's end
    // closes.
    char block[4096];
    for (ssize_t got; (got = ::read(fds[0], block, sizeof block)) > 0;)
        report.text.append(block, static_cast<std::size_t>(got));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal or exiting nonzero leaves finished false, even though text keeps
    // whatever arrived.
    report.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return report;
}

}  // namespace zolk::test
