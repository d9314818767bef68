#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/held_files.h"
#include "scratch/scratch_dir.h"

namespace zolk::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEnter = "<keypad on>";
constexpr const char* kLeave = "<attributes off, cursor shown, keypad off>";

// A pseudo-terminal: the program's side (the terminal it takes) and the
// side that watches what reaches the screen. Termios calls on either side
// act on the program's side.
struct PseudoTerminal {
    PseudoTerminal() {
        watcher = ::posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(watcher, 0);
        EXPECT_EQ(::grantpt(watcher), 0);
        EXPECT_EQ(::unlockpt(watcher), 0);
        terminal = ::open(::ptsname(watcher), O_RDWR | O_NOCTTY);
        EXPECT_GE(terminal, 0);
        ::tcgetattr(terminal, &shellModes);
        programModes = shellModes;
        programModes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        programModes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    }
    ~PseudoTerminal() {
        ::close(terminal);
        ::close(watcher);
    }

    // What reaches the screen until the text has come, or 5 seconds pass.
    std::string readUntil(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::string seen;
        while (seen.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) readSome(seen);
        return seen;
    }
    // What a child that has ended left on the screen.
    std::string readRest() {
        std::string seen;
        while (readSome(seen)) {
        }
        return seen;
    }

    bool inModes(const termios& expected) const {
        termios now{};
        ::tcgetattr(terminal, &now);
        return now.c_iflag == expected.c_iflag && now.c_lflag == expected.c_lflag;
    }

    int watcher = -1;
    int terminal = -1;
    termios shellModes{};
    termios programModes{};

private:
    bool readSome(std::string& seen) const {
        pollfd ready{watcher, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) return false;
        char bytes[256];
        const ssize_t got = ::read(watcher, bytes, sizeof bytes);
        if (got <= 0) return false;
        seen.append(bytes, static_cast<std::size_t>(got));
        return true;
    }
};

// A file that the child notes as held, as the file layer notes its locks;
// its slot.
int noteHeld(const fs::path& path) {
    std::ofstream(path) << "lock";
    struct stat info;
    const int slot = ::lstat(path.c_str(), &info) == 0 ? held::note(path.c_str(), info) : -1;
    if (slot < 0) ::_exit(90);
    return slot;
}

// Runs the body in a child process with the handlers installed, whatever
// the test runner ignores; the child ends with status 0 if the body
// returns. It has a process group of its own, which a suspension may stop.
pid_t inChild(const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP}) ::signal(signal, SIG_DFL);
        terminal_signals::install();
        body();
        ::_exit(0);
    }
    return pid;
}

// Waits for the child to end, and tells whether the signal ended it.
::testing::AssertionResult endedBy(pid_t child, int signal) {
    int status = 0;
    if (child <= 0 || ::waitpid(child, &status, 0) != child) return ::testing::AssertionFailure() << "no child";
    if (WIFEXITED(status)) return ::testing::AssertionFailure() << "it exited with status " << WEXITSTATUS(status);
    if (WTERMSIG(status) != signal)
        return ::testing::AssertionFailure() << "it ended by " << ::strsignal(WTERMSIG(status));
    return ::testing::AssertionSuccess();
}

TEST(TerminalSignals, EachStopRemovesTheHeldFilesHandsTheTerminalBackAndEndsByTheSignal) {
    for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        ScratchDir dir;
        PseudoTerminal pty;
        const fs::path lock = dir / "ZOLKPPL.DAX";
        const fs::path kept = dir / "3RDPARTY.DAX";
        const pid_t child = inChild([&] {
            // No core file from SIGQUIT.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            noteHeld(lock);
            held::keep(noteHeld(kept), true);
            ::tcsetattr(pty.terminal, TCSANOW, &pty.programModes);
            terminal_signals::takeTerminal(pty.terminal, pty.shellModes, pty.programModes, kEnter, kLeave);
            ::raise(signal);
            ::_exit(91);
        });
        ASSERT_TRUE(endedBy(child, signal));
        EXPECT_FALSE(fs::exists(lock));
        EXPECT_TRUE(fs::exists(kept));  // the only whole copy of a file's old content
        EXPECT_EQ(pty.readUntil(kLeave), kLeave);
        EXPECT_TRUE(pty.inModes(pty.shellModes));
    }
}

TEST(TerminalSignals, ASuspensionHandsTheTerminalBackAndAResumeTakesItAgain) {
    ScratchDir dir;
    PseudoTerminal pty;
    const fs::path lock = dir / "ZOLKPPL.DAX";
    const pid_t child = inChild([&] {
        noteHeld(lock);
        ::tcsetattr(pty.terminal, TCSANOW, &pty.programModes);
        terminal_signals::takeTerminal(pty.terminal, pty.shellModes, pty.programModes, kEnter, kLeave);
        if (terminal_signals::takeResume()) ::_exit(92);
        ::raise(SIGTSTP);
        // Resumed: noted once, and the terminal in the program's modes.
        if (!terminal_signals::takeResume() || terminal_signals::takeResume()) ::_exit(93);
        // After the terminal is released, a stop leaves it alone.
        terminal_signals::releaseTerminal();
        ::raise(SIGTERM);
    });
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
    EXPECT_EQ(pty.readUntil(kLeave), kLeave);
    EXPECT_TRUE(pty.inModes(pty.shellModes));
    EXPECT_TRUE(fs::exists(lock));  // a suspension is no stop

    ::kill(child, SIGCONT);
    EXPECT_EQ(pty.readUntil(kEnter), kEnter);
    ASSERT_TRUE(endedBy(child, SIGTERM));
    EXPECT_TRUE(pty.inModes(pty.programModes));  // released: not handed back again
    EXPECT_EQ(pty.readRest(), "");
    EXPECT_FALSE(fs::exists(lock));
}

TEST(TerminalSignals, ASignalIgnoredAtTheStartStaysIgnored) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGHUP, SIG_IGN);  // as under nohup
        terminal_signals::install();
        ::raise(SIGHUP);
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(TerminalSignals, AStopThatComesWhileDeferredWaitsForTheEndOfTheDeferral) {
    ScratchDir dir;
    const fs::path mark = dir / "deferral ended";
    const pid_t child = inChild([&] {
        {
            const terminal_signals::Deferred wait;
            ::raise(SIGTERM);
            std::ofstream(mark) << "still running";
        }
        ::_exit(94);
    });
    ASSERT_TRUE(endedBy(child, SIGTERM));
    EXPECT_TRUE(fs::exists(mark));
}

// How the name of a held lock stands when SIGHUP comes: still as this run
// left it, or taken over by another holder.
struct LockAtTheStop {
    const char* name;
    // Done in the stopped process after it noted the lock: another holder's
    // doing, or the run's own write, which it restamps.
    void (*meanwhile)(const fs::path& lock, int slot);
    bool removedByTheStop;
    bool sameInode;  // the lock that stands after the stop is the inode noted
};

void PrintTo(const LockAtTheStop& c, std::ostream* os) { *os << c.name; }

void writeFile(const fs::path& path, const char* text) { std::ofstream(path, std::ios::trunc) << text; }

class HeldLockAtAStop : public ::testing::TestWithParam<LockAtTheStop> {};

TEST_P(HeldLockAtAStop, TheStopRemovesTheLockOnlyWhileItIsAsThisRunLeftIt) {
    ScratchDir dir;
    const fs::path lock = dir / "PLAYER.DAX";
    writeFile(lock, "");
    struct stat noted;
    ASSERT_EQ(::lstat(lock.c_str(), &noted), 0);
    const pid_t child = inChild([&] {
        const int slot = held::note(lock.c_str(), noted);
        if (slot < 0) ::_exit(90);
        GetParam().meanwhile(lock, slot);
        ::raise(SIGHUP);
        ::_exit(91);
    });
    ASSERT_TRUE(endedBy(child, SIGHUP));
    struct stat after;
    const bool there = ::lstat(lock.c_str(), &after) == 0;
    EXPECT_EQ(!there, GetParam().removedByTheStop);
    if (there && GetParam().sameInode && after.st_ino != noted.st_ino)
        GTEST_SKIP() << "this file system gave the new lock another inode number; the case needs the old one";
}

INSTANTIATE_TEST_SUITE_P(
    Takeovers, HeldLockAtAStop,
    ::testing::Values(
        LockAtTheStop{"AsLeft", [](const fs::path&, int) {}, true, false},
        // The run wrote its side copy and noted it again.
        LockAtTheStop{"WrittenAndRestampedByThisRun",
                      [](const fs::path& lock, int slot) {
                          writeFile(lock, "our side copy");
                          struct stat written;
                          ::lstat(lock.c_str(), &written);
                          held::restamp(slot, written);
                      },
                      true, false},
        // rm PLAYER.DAX; echo node7 > PLAYER.DAX: the new file takes the
        // freed inode number on most file systems.
        LockAtTheStop{"MadeAnewOnTheSameInodeNumber",
                      [](const fs::path& lock, int) {
                          fs::remove(lock);
                          writeFile(lock, "node7\n");
                      },
                      false, true},
        LockAtTheStop{"WrittenByAnotherHolder", [](const fs::path& lock, int) { writeFile(lock, "node7\n"); },
                      false, true},
        // The same length, written at another moment.
        LockAtTheStop{"TouchedByAnotherHolder",
                      [](const fs::path& lock, int) {
                          const timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
                          ::utimensat(AT_FDCWD, lock.c_str(), later, AT_SYMLINK_NOFOLLOW);
                      },
                      false, true}),
    [](const ::testing::TestParamInfo<LockAtTheStop>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zolk::test
