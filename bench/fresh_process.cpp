/*
 * Runs commands of the benchmark's own binary in fresh processes through a launcher forked once by
 * startLauncher. runFresh sends the launcher an argument list over one pipe and reads a ChildPeak
 * back over the other. For each request the launcher forks, re-executes its own binary with those
 * arguments, and waits with wait4. It answers with whether the child exited with status 0, and
 * with the child's peak resident size. The caller's pipe ends are file-scope state, so
 * startLauncher must run before runFresh.
 */
#include "fresh_process.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace zolk::bench {

namespace {

// These stay -1 until startLauncher stores the caller's pipe ends.
int toLauncher = -1;
int fromLauncher = -1;

// Requests are the arguments, each ending in a zero byte, then an empty one.
bool readRequest(int fd, std::vector<std::string>& arguments) {
    arguments.clear();
    std::string current;
    for (char c;;) {
        if (::read(fd, &c, 1) != 1) return false;
        if (c != '\0') {
            current += c;
        } else if (current.empty()) {
            return true;
        } else {
            arguments.push_back(std::move(current));
            current.clear();
        }
    }
}

[[noreturn]] void serve(const char* self, int requests, int answers) {
    std::vector<std::string> arguments;
    while (readRequest(requests, arguments)) {
        ChildPeak peak;
        const pid_t child = ::fork();
        if (child == 0) {
            // Arguments are appended after the launcher's own argv[0]. /proc/self/exe is Linux's
            // link to the running binary, and 127 is the exit status when the exec fails.
            std::vector<char*> argv{const_cast<char*>(self)};
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            ::execv("/proc/self/exe", argv.data());
            ::_exit(127);
        }
        int status = 0;
        rusage usage{};
        // A failed fork or wait leaves peak as default-constructed. ru_maxrss is the child's peak
        // resident set, in kilobytes on Linux.
        if (child > 0 && ::wait4(child, &status, 0, &usage) == child)
            peak = {WIFEXITED(status) && WEXITSTATUS(status) == 0, usage.ru_maxrss};
        // The launcher exits once an answer can no longer be written.
        if (::write(answers, &peak, sizeof peak) != sizeof peak) break;
    }
    ::_exit(0);
}

}  // namespace

void startLauncher(char** argv) {
    int requests[2], answers[2];
    if (::pipe(requests) != 0 || ::pipe(answers) != 0) throw std::runtime_error("no pipe for the launcher");
    const pid_t launcher = ::fork();
    if (launcher < 0) throw std::runtime_error("cannot fork the launcher");
    if (launcher == 0) {
        ::close(requests[1]);
        ::close(answers[0]);
        // serve never returns, so the launcher child never runs the parent's code after this
        // branch.
        serve(argv[0], requests[0], answers[1]);
    }
    ::close(requests[0]);
    ::close(answers[1]);
    toLauncher = requests[1];
    fromLauncher = answers[0];
}

ChildPeak runFresh(const std::vector<std::string>& arguments) {
    std::string request;
    // Each argument is followed by a zero byte, and an extra zero byte ends the request, as
    // readRequest expects.
    for (const std::string& argument : arguments) request.append(argument).push_back('\0');
    request.push_back('\0');
    ChildPeak peak;
    // Each call writes one request, then blocks for its one answer. A short write or read throws.
    if (::write(toLauncher, request.data(), request.size()) != static_cast<ssize_t>(request.size()) ||
        ::read(fromLauncher, &peak, sizeof peak) != sizeof peak)
        throw std::runtime_error("the launcher of fresh children is gone");
    return peak;
}

}  // namespace zolk::bench
