#include "platform/terminal_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen.h"
#include "platform/terminal_signals.h"

namespace zolk::test {
namespace {

// What the child writes to the terminal after each step: a string command
// that a terminal ignores, so that the test can tell which bytes each step
// sent.
std::string markOf(int step) { return "\x1b]zolk-step-" + std::to_string(step) + "\a"; }

// The glyphs that a stretch of terminal output prints, by the cell they
// land on, and where it leaves the cursor: enough of a terminal to follow
// what curses sends to an xterm. A sequence that it does not know fails
// the test, so that nothing is printed unseen.
struct TerminalModel {
    int col = 1, row = 1;
    bool wrapPending = false;
    char last = ' ';

    std::map<std::pair<int, int>, char> printed;  // (row, col): glyph

    void feed(const std::string& out) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            const char c = out[i];
            if (c == '\x1b') {
                i = escape(out, i + 1);
            } else if (c == '\r') {
                moveTo(row, 1);
            } else if (c == '\n') {
                moveTo(row + 1, col);
            } else if (c == '\b') {
                moveTo(row, col - 1);
            } else if (c == '\t') {
                moveTo(row, (col - 1) / 8 * 8 + 9);
            } else if (c == '\a') {
            } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
                print(c);
            } else {
                ADD_FAILURE() << "an unknown control byte " << int(c);
            }
        }
    }

private:
    void moveTo(int r, int c) {
        row = std::clamp(r, 1, kScreenHeight);
        col = std::clamp(c, 1, kScreenWidth);
        wrapPending = false;
    }
    void print(char c) {
        if (wrapPending) moveTo(row + 1, 1);
        printed[{row, col}] = c;
        last = c;
        if (col == kScreenWidth)
            wrapPending = true;
        else
            ++col;
    }
    // Follows one sequence after its Esc; the index of its last byte.
    std::size_t escape(const std::string& out, std::size_t i) {
        if (i >= out.size()) return i;
        const char kind = out[i];
        if (kind == ']') return out.find('\a', i);
        if (kind == '(' || kind == ')') return i + 1;
        if (kind == '=' || kind == '>') return i;
        if (kind != '[') {
            ADD_FAILURE() << "an unknown sequence Esc " << kind;
            return i;
        }
        std::size_t end = i + 1;
        while (end < out.size() && !(out[end] >= 0x40 && out[end] <= 0x7e)) ++end;
        const std::string params = out.substr(i + 1, end - i - 1);
        const int n = params.empty() || params[0] == '?' ? 1 : std::atoi(params.c_str());
        const std::size_t semicolon = params.find(';');
        switch (out[end]) {
        case 'H':
            moveTo(params.empty() ? 1 : n, semicolon == std::string::npos ? 1 : std::atoi(&params[semicolon + 1]));
            break;
        case 'A': moveTo(row - n, col); break;
        case 'B': moveTo(row + n, col); break;
        case 'C': moveTo(row, col + n); break;
        case 'D': moveTo(row, col - n); break;
        case 'G': moveTo(row, n); break;
        case 'd': moveTo(n, col); break;
        case 'r': moveTo(1, 1); break;  // a scrolling region homes the cursor
        case 'b':
            for (int k = 0; k < n; ++k) print(last);
            break;
        case 'J':  // erasing draws no glyph and leaves the cursor
        case 'K':
        case 'X':
        case 'm':  // colours
        case 'h':  // modes
        case 'l':
        case 't': break;  // window operations
        default: ADD_FAILURE() << "an unknown sequence Esc [" << params << out[end];
        }
        return end;
    }
};

// The frame that the child draws first, and its changes.
void drawFirst(Screen& s) {
    s.gotoxy(1, 1);
    s.cputs("Zolk frames");
    s.textcolor(14);
    s.textbackground(1);
    s.gotoxy(5, 3);
    s.cputs("drawn whole");
    s.textcolor(7);
    s.textbackground(0);
    s.gotoxy(70, 24);
    s.cputs("last row");
    s.gotoxy(20, 10);
}
void changeOneGlyph(Screen& s) {
    s.gotoxy(10, 5);
    s.putch('X');
    s.gotoxy(20, 10);
}
void changeItsColour(Screen& s) {
    s.gotoxy(10, 5);
    s.textcolor(12);
    s.putch('X');
    s.gotoxy(20, 10);
}
void moveTheCursor(Screen& s) { s.gotoxy(30, 12); }

// The glyphs of a frame that are not blanks, as the terminal model keeps
// them.
std::map<std::pair<int, int>, char> glyphsOf(const Frame& frame) {
    std::map<std::pair<int, int>, char> glyphs;
    for (int row = 1; row <= kScreenHeight; ++row)
        for (int col = 1; col <= kScreenWidth; ++col)
            if (frame.cell(col, row).ch != ' ') glyphs[{row, col}] = static_cast<char>(frame.cell(col, row).ch);
    return glyphs;
}

std::map<std::pair<int, int>, char> withoutBlanks(std::map<std::pair<int, int>, char> glyphs) {
    std::erase_if(glyphs, [](const auto& glyph) { return glyph.second == ' '; });
    return glyphs;
}

// The backend in a child at a pseudo-terminal of 80x25 (an xterm, UTF-8),
// in a process group of its own as a shell would start it. The child
// presents the frame after each step, then marks the terminal; the last
// step suspends it as Ctrl-Z would before it presents. What each step sent
// comes back, in order.
class BackendAtPty {
public:
    explicit BackendAtPty(const std::vector<std::function<void(Screen&)>>& steps) {
        winsize size{};
        size.ws_row = kScreenHeight;
        size.ws_col = kScreenWidth;
        watcher_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (watcher_ < 0 || ::grantpt(watcher_) != 0 || ::unlockpt(watcher_) != 0) {
            ADD_FAILURE() << "no pseudo-terminal";
            return;
        }
        ::ioctl(watcher_, TIOCSWINSZ, &size);
        const int terminal = ::open(::ptsname(watcher_), O_RDWR | O_NOCTTY);
        if (terminal < 0) {
            ADD_FAILURE() << "the pseudo-terminal's other side cannot be opened";
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            ::setpgid(0, 0);
            ::close(watcher_);
            ::dup2(terminal, STDIN_FILENO);
            ::dup2(terminal, STDOUT_FILENO);
            ::close(terminal);
            ::setenv("TERM", "xterm-256color", 1);
            ::setenv("LC_ALL", "C.UTF-8", 1);
            for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP}) ::signal(signal, SIG_DFL);
            terminal_signals::install();
            TerminalBackend backend;
            Screen screen;
            for (std::size_t step = 0; step < steps.size(); ++step) {
                steps[step](screen);
                if (step + 1 == steps.size()) ::raise(SIGTSTP);
                backend.present(screen);
                const std::string mark = markOf(static_cast<int>(step));
                if (::write(STDOUT_FILENO, mark.data(), mark.size()) != static_cast<ssize_t>(mark.size())) ::_exit(2);
            }
            ::_exit(0);
        }
        ::close(terminal);
    }
    ~BackendAtPty() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        if (watcher_ >= 0) ::close(watcher_);
    }

    // What each step sent, resuming the child once it has stopped.
    std::vector<std::string> sentByEachStep(std::size_t steps) {
        std::vector<std::string> sent;
        std::string seen;
        for (std::size_t step = 0; step < steps; ++step) {
            if (step + 1 == steps && !resumeOnceStopped()) return sent;
            const std::string mark = markOf(static_cast<int>(step));
            if (!readUntil(seen, mark)) {
                ADD_FAILURE() << "step " << step << " sent no mark; it sent: " << seen;
                return sent;
            }
            const std::size_t at = seen.find(mark);
            sent.push_back(seen.substr(0, at));
            seen.erase(0, at + mark.size());
        }
        int status = 0;
        ::waitpid(std::exchange(child_, -1), &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        return sent;
    }

private:
    bool resumeOnceStopped() {
        int status = 0;
        if (::waitpid(child_, &status, WUNTRACED) != child_ || !WIFSTOPPED(status)) {
            ADD_FAILURE() << "the child did not stop: status " << status;
            return false;
        }
        ::kill(child_, SIGCONT);
        return true;
    }
    bool readUntil(std::string& seen, const std::string& text) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (seen.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd ready{watcher_, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0) continue;
            char bytes[4096];
            const ssize_t got = ::read(watcher_, bytes, sizeof bytes);
            if (got <= 0) return false;
            seen.append(bytes, static_cast<std::size_t>(got));
        }
        return true;
    }

    int watcher_ = -1;
    pid_t child_ = -1;
};

TEST(TerminalBackend, DrawsTheFirstFrameWholeThenOnlyTheCellsThatChangedAndAllAgainAfterAResume) {
    const auto nothing = [](Screen&) {};
    const std::vector<std::function<void(Screen&)>> steps = {drawFirst,      nothing,       changeOneGlyph,
                                                             changeItsColour, moveTheCursor, nothing};
    // The frames that the steps leave, drawn the same way here.
    std::vector<Frame> frames;
    Screen screen;
    for (const auto& step : steps) {
        step(screen);
        frames.push_back(screen.frame());
    }

    BackendAtPty child(steps);
    const std::vector<std::string> sent = child.sentByEachStep(steps.size());
    ASSERT_EQ(sent.size(), steps.size());

    TerminalModel terminal;
    const struct Expected {
        const char* what;
        std::map<std::pair<int, int>, char> glyphs;  // the glyphs printed, blanks left out
    } expected[] = {
        {"the first frame", glyphsOf(frames[0])},
        {"the same frame again", {}},
        {"one glyph changed", {{{5, 10}, 'X'}}},
        {"the same glyph in another colour", {{{5, 10}, 'X'}}},
        {"the cursor moved", {}},
        {"after a suspension and a resume", glyphsOf(frames[5])},
    };
    for (std::size_t step = 0; step < steps.size(); ++step) {
        SCOPED_TRACE(expected[step].what);
        terminal.printed.clear();
        terminal.feed(sent[step]);
        EXPECT_EQ(withoutBlanks(terminal.printed), expected[step].glyphs);
        EXPECT_EQ(std::make_pair(terminal.col, terminal.row),
                  std::make_pair(frames[step].cursorColumn(), frames[step].cursorRow()));
    }
    EXPECT_EQ(sent[1], "") << "an unchanged frame sends nothing";
    EXPECT_NE(sent[3].find("\x1b["), std::string::npos) << "a new colour is sent";
}

}  // namespace
}  // namespace zolk::test
