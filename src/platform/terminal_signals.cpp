#include "platform/terminal_signals.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/held_files.h"

namespace zolk::terminal_signals {

namespace {

constexpr int kStops[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
constexpr std::size_t kLongestSequence = 256;

struct Sequence {
    char bytes[kLongestSequence] = {};
    std::size_t length = 0;

    void set(std::string_view text) {
        length = std::min(text.size(), kLongestSequence);
        std::memcpy(bytes, text.data(), length);
    }
};

// Written only while the signals wait (Deferred), read only by handlers.
struct Terminal {
    volatile sig_atomic_t held = 0;
    int fd = -1;
    termios shellModes{};
    termios programModes{};
    Sequence enter;
    Sequence leave;
};

Terminal terminal;
volatile sig_atomic_t resumed = 0;

void writeAll(int fd, const Sequence& sequence) {
    const char* at = sequence.bytes;
    std::size_t left = sequence.length;
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        at += written;
        left -= static_cast<std::size_t>(written);
    }
}

void handBack() {
    if (!terminal.held) return;
    writeAll(terminal.fd, terminal.leave);
    ::tcsetattr(terminal.fd, TCSADRAIN, &terminal.shellModes);
}

void takeBack() {
    if (!terminal.held) return;
    ::tcsetattr(terminal.fd, TCSADRAIN, &terminal.programModes);
    writeAll(terminal.fd, terminal.enter);
}

sigset_t handledSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int stop : kStops) sigaddset(&set, stop);
    sigaddset(&set, SIGTSTP);
    return set;
}

void setAction(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    // No other of these signals runs in the middle of a handler. Without
    // SA_RESTART a key read that a suspension interrupted returns, so the
    // screen is drawn again at once after the resume.
    action.sa_mask = handledSignals();
    action.sa_flags = 0;
    ::sigaction(signal, &action, nullptr);
}

// Lets the signal's default action happen to this process now.
void raiseByDefault(int signal) {
    setAction(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
}

void onStop(int signal) {
    held::removeAll();
    handBack();
    raiseByDefault(signal);
    // Every stop signal's default action ends the process; should it not.
    ::_exit(128 + signal);
}

void onSuspend(int) {
    const int savedErrno = errno;
    handBack();
    raiseByDefault(SIGTSTP);
    // Here the process has been continued.
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, SIGTSTP);
    ::sigprocmask(SIG_BLOCK, &only, nullptr);
    setAction(SIGTSTP, onSuspend);
    takeBack();
    resumed = 1;
    errno = savedErrno;
}

bool ignored(int signal) {
    struct sigaction current {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void install() {
    for (int stop : kStops)
        if (!ignored(stop)) setAction(stop, onStop);
    if (!ignored(SIGTSTP)) setAction(SIGTSTP, onSuspend);
}

void takeTerminal(int fd, const termios& shellModes, const termios& programModes, std::string_view enter,
                  std::string_view leave) {
    const Deferred wait;
    terminal.fd = fd;
    terminal.shellModes = shellModes;
    terminal.programModes = programModes;
    terminal.enter.set(enter);
    terminal.leave.set(leave);
    terminal.held = 1;
}

void setLeaveSequence(std::string_view leave) {
    const Deferred wait;
    terminal.leave.set(leave);
}

void releaseTerminal() {
    const Deferred wait;
    terminal.held = 0;
}

bool takeResume() {
    if (!resumed) return false;
    resumed = 0;
    return true;
}

Deferred::Deferred() {
    const sigset_t handled = handledSignals();
    ::sigprocmask(SIG_BLOCK, &handled, &before_);
}

Deferred::~Deferred() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace zolk::terminal_signals
