#include "terminal_figures.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>

#include "bench_machine.h"
#include "menu.h"

namespace zolk::bench {

namespace {

constexpr int kQuietMs = 300;           // no output for this long: the screen is drawn
constexpr int kLongestDrawMs = 10'000;  // a draw that takes longer is given up on
constexpr const char* kDownKey = "\x1bOB";  // xterm's Down in keypad mode

constexpr const char* kFullScreen = "Terminal bytes, full screen from blank (the menu)";
constexpr const char* kPointerMove = "Terminal bytes, menu pointer one row down";
constexpr const char* kRedraw = "Terminal bytes, menu redrawn after the configuration screen returns";
constexpr const char* kPointerGoal = "under 40 bytes";
constexpr const char* kRedrawGoal = "only the cells that changed";

// The program at a pseudo-terminal, run in the module directory.
class ProgramAtPty {
public:
    ProgramAtPty(const std::string& binary, const std::filesystem::path& dir) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            if (::chdir(dir.c_str()) != 0) ::_exit(126);
            ::setenv("TERM", "xterm-256color", 1);
            ::setenv("LC_ALL", "C.UTF-8", 1);
            ::unsetenv("LINES");
            ::unsetenv("COLUMNS");
            ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~ProgramAtPty() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }
    bool started() const { return pid_ > 0 && master_ >= 0; }

    // What the program writes from now until it has been quiet for a while.
    std::string readUntilQuiet() {
        std::string bytes;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLongestDrawMs);
        for (;;) {
            pollfd ready{master_, POLLIN, 0};
            const int waitMs = bytes.empty() ? kLongestDrawMs : kQuietMs;
            if (::poll(&ready, 1, waitMs) <= 0) break;
            char block[4096];
            const ssize_t got = ::read(master_, block, sizeof block);
            if (got <= 0) break;  // the program has ended
            bytes.append(block, static_cast<std::size_t>(got));
            if (std::chrono::steady_clock::now() > giveUp) break;
        }
        return bytes;
    }

    void type(const std::string& keys) { [[maybe_unused]] const ssize_t put = ::write(master_, keys.data(), keys.size()); }

private:
    pid_t pid_ = -1;
    int master_ = -1;
};

// The cells that a stream of terminal output writes: every printed character
// once, a repeat (CSI n b) n times more. Escape sequences and control
// characters draw nothing.
long cellsWritten(const std::string& out) {
    long cells = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c == 0x1b && i + 1 < out.size()) {
            const char kind = out[++i];
            if (kind == '[') {
                std::size_t end = i + 1;
                while (end < out.size() && !(out[end] >= 0x40 && out[end] <= 0x7e)) ++end;
                if (end < out.size() && out[end] == 'b') cells += std::atol(out.c_str() + i + 1);
                i = end;
            } else if (kind == ']' || kind == 'P') {  // a string up to BEL or ST
                while (i + 1 < out.size() && out[i + 1] != '\a' && !(out[i] == 0x1b && out[i + 1] == '\\')) ++i;
                ++i;
            } else if (kind == '(' || kind == ')') {
                ++i;
            }
            continue;
        }
        if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xc0)) continue;  // controls, UTF-8 continuations
        ++cells;
    }
    return cells;
}

// Cells that look different: another character or background, or another
// colour of a character that is not blank.
int cellsChanged(const Frame& before, const Frame& after) {
    int changed = 0;
    for (int row = 1; row <= kScreenHeight; ++row)
        for (int col = 1; col <= kScreenWidth; ++col) {
            const Cell& a = before.cell(col, row);
            const Cell& b = after.cell(col, row);
            if (a.ch != b.ch || a.bg != b.bg || (b.ch != ' ' && a.fg != b.fg)) ++changed;
        }
    return changed;
}

// The screens of the same session run against the screen model: the menu,
// the menu after Down, the configuration screen and the menu after it.
struct ModelScreens {
    int menuCells = 0;
    int pointerCells = 0;
    int redrawCells = 0;
};

std::optional<ModelScreens> modelOfTheSession(const std::filesystem::path& root) {
    BenchMachine m(root);
    m.keys.down().type("CQQ");
    m.run("", runZolkcfge);
    if (m.keys.keysRead() < 4) return std::nullopt;
    const Frame blank;
    return ModelScreens{cellsChanged(blank, m.keys.screenAtWait(0)),
                        cellsChanged(m.keys.screenAtWait(0), m.keys.screenAtWait(1)),
                        cellsChanged(m.keys.screenAtWait(2), m.keys.screenAtWait(3))};
}

void notMeasured(const std::string& why, std::vector<Figure>& figures) {
    figures.push_back({kFullScreen, why, "", Verdict::notMeasured});
    figures.push_back({kPointerMove, why, kPointerGoal, Verdict::notMeasured});
    figures.push_back({kRedraw, why, kRedrawGoal, Verdict::notMeasured});
}

}  // namespace

void addTerminalFigures(const std::string& zolkcfge, std::vector<Figure>& figures, std::vector<std::string>& notes) {
    if (zolkcfge.empty() || ::access(zolkcfge.c_str(), X_OK) != 0) {
        notMeasured(zolkcfge.empty() ? "no program given (--zolkcfge PATH)" : "no program at " + zolkcfge, figures);
        return;
    }
    ScratchDir root;
    const std::optional<ModelScreens> model = modelOfTheSession(root.path());
    ScratchDir ptyRoot;
    BenchMachine m(ptyRoot.path());  // its ZOLKVALS.CFG, 1112 bytes
    // The program starts in the module directory, so a relative path would
    // no longer name it there.
    ProgramAtPty program(std::filesystem::absolute(zolkcfge).string(), m.moduleDir);
    if (!program.started() || !model) {
        notMeasured("the program could not be started", figures);
        return;
    }
    const std::string full = program.readUntilQuiet();
    if (cellsWritten(full) < model->menuCells) {
        notMeasured(formatted("the program drew no menu (%zu bytes written)", full.size()), figures);
        return;
    }
    program.type(kDownKey);
    const std::string pointer = program.readUntilQuiet();
    program.type("C");
    program.readUntilQuiet();
    program.type("Q");
    const std::string redraw = program.readUntilQuiet();
    program.type("Q");
    program.readUntilQuiet();

    figures.push_back({kFullScreen,
                       formatted("%zu bytes, %ld cells written (%d cells not blank)", full.size(), cellsWritten(full),
                                 model->menuCells),
                       "", Verdict::report});
    figures.push_back({kPointerMove,
                       formatted("%zu bytes, %ld cells written (%d changed)", pointer.size(), cellsWritten(pointer),
                                 model->pointerCells),
                       kPointerGoal, meets(pointer.size() < 40)});
    figures.push_back({kRedraw,
                       formatted("%zu bytes, %ld cells written (%d changed)", redraw.size(), cellsWritten(redraw),
                                 model->redrawCells),
                       kRedrawGoal, meets(cellsWritten(redraw) <= model->redrawCells)});
    notes.push_back("Terminal: " + zolkcfge + " at a pseudo-terminal of 80x25, TERM=xterm-256color, UTF-8; a draw "
                    "ends when the program has written nothing for " + std::to_string(kQuietMs) + " ms.");
}

}  // namespace zolk::bench
