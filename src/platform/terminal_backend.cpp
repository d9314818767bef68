#include "platform/terminal_backend.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#define NCURSES_NOMACROS
#include <curses.h>

#include "platform/cp437.h"
#include "platform/program_end.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_signals.h"
#include "platform/terminal_type.h"

namespace zolk {

namespace {

// How long the rest of an escape sequence may take after its Esc: long
// enough for a slow link that splits a key's bytes. Esc alone is Esc only
// once the wait is over, a delay that an operator leaving an entry hardly
// notices. ESCDELAY in the environment still wins.
constexpr int kEscDelayMs = 400;
// Reads that fail one after another mean that the terminal is gone.
constexpr int kFailedReadsBeforeGivingUp = 100;

constexpr const char* kTooSmall =
    "zolkcfge needs a terminal of at least 80 columns by 25 rows; please enlarge it, or press Q to quit.";

// A capability string of the terminal, or null when it has none.
char* capability(const char* name) {
    char* value = tigetstr(name);
    return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

void send(const char* sequence) {
    if (!sequence || !*sequence) return;
    putp(sequence);
    std::fflush(stdout);
}

// Curses switches xterm-like terminals to their alternate screen, which would
// take the program's last screen away when it ends. newterm has already asked
// for the switch: let it go out, switch back at once, and empty both switch
// strings so that neither the end nor a resume after Ctrl-Z switches again.
// Switching back puts the cursor anywhere, while curses believes it home on
// a cleared screen: make that true.
void stayOnTheMainScreen() {
    char* enter = capability("smcup");
    char* leave = capability("rmcup");
    const std::string back = leave ? leave : "";
    if (enter) enter[0] = '\0';
    if (leave) leave[0] = '\0';
    wrefresh(stdscr);
    send(back.c_str());
    if (const char* clear = capability("clear"))
        send(clear);
    else if (const char* cup = capability("cup"))
        send(tiparm(cup, 0, 0));
}

// Ctrl-S and Ctrl-Q are keys like any other on the PC: the terminal's flow
// control is off while the program runs, and curses keeps it so after a
// suspension. endwin puts back the modes that the shell had.
void takeFlowControlKeys(int fd) {
    termios modes{};
    if (::tcgetattr(fd, &modes) != 0) return;
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    ::tcsetattr(fd, TCSADRAIN, &modes);
    def_prog_mode();
}

void initColourPairs(ColourDepth depth) {
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 16; ++fg) {
            const TerminalColour colour = terminalColourOf(fg, bg, depth);
            const int pair = colourPairOf(colour, depth);
            if (pair > 0 && pair < COLOR_PAIRS) init_pair(static_cast<short>(pair), colour.fg, colour.bg);
        }
}

// The text in lines of at most width characters, split at spaces.
std::vector<std::string> wrapped(const std::string& text, int width) {
    std::vector<std::string> lines(1);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(pos, end - pos);
        pos = end + 1;
        std::string& line = lines.back();
        if (line.empty())
            line = word;
        else if (static_cast<int>(line.size() + 1 + word.size()) <= width)
            line += " " + word;
        else
            lines.push_back(word);
    }
    return lines;
}

}  // namespace

TerminalBackend::TerminalBackend() {
    // Only the character set follows the operator's locale: number formats
    // stay those of the C locale.
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    const int fd = fileno(stdout);
    if (const auto refusal = terminalRefusal(fd)) throw std::runtime_error(*refusal);
    // A stop or suspension that comes while the terminal is being taken
    // waits until the handlers know how to hand it back.
    const terminal_signals::Deferred takingOver;
    termios shellModes{};
    ::tcgetattr(fd, &shellModes);
    // The window's real size, whatever LINES and COLUMNS say: they hold the
    // size that the window had when they were exported, and curses would
    // take them over the window's own at the start and after every resize.
    // The program starts no other program, so nothing else misses them.
    ::unsetenv("LINES");
    ::unsetenv("COLUMNS");
    terminal_ = newterm(nullptr, stdout, stdin);
    if (!terminal_) throw std::runtime_error("curses cannot take the terminal");
    stayOnTheMainScreen();
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    if (!std::getenv("ESCDELAY")) set_escdelay(kEscDelayMs);
    takeFlowControlKeys(fd);
    if (has_colors()) {
        start_color();
        // Every cell carries its own colours, so the terminal's own pair can
        // stay the terminal's: curses then no longer sets it anew after each
        // update (a pointer move costs a few bytes instead of dozens), and
        // endwin does not blank the last row to reset the colours, which
        // would wipe what the program left there.
        use_default_colors();
    }
    depth_ = colourDepthOf(has_colors(), COLORS, COLOR_PAIRS);
    initColourPairs(depth_);
    termios programModes{};
    ::tcgetattr(fd, &programModes);
    const char* keypadOn = capability("smkx");
    terminal_signals::takeTerminal(fd, shellModes, programModes, keypadOn ? keypadOn : "", leaveSequence());
}

TerminalBackend::~TerminalBackend() {
    release();
    delscreen(terminal_);
}

bool TerminalBackend::bigEnough() const { return LINES >= kScreenHeight && COLS >= kScreenWidth; }

void TerminalBackend::present(Screen& screen) {
    if (terminal_signals::takeResume()) redrawAfterResume();
    if (bigEnough()) {
        draw(screen.frame());
        showCursor(screen.frame());
    } else {
        showTooSmall();
    }
    wrefresh(stdscr);
    ringBells(screen);
}

KeyPress TerminalBackend::readKey(Screen& screen) {
    int failedReads = 0;
    for (;;) {
        present(screen);

        CursesInput input;
        const TerminalInput first = input.nextKey();
        if (first.kind == TerminalInput::Kind::nothing) {
            if (++failedReads >= kFailedReadsBeforeGivingUp) throw std::runtime_error("the terminal sends no more keys");
            continue;
        }
        failedReads = 0;
        if (first.kind == TerminalInput::Kind::functionKey && first.code == KEY_RESIZE) {
            drawn_.reset();
            terminal_signals::setLeaveSequence(leaveSequence());
            continue;
        }
        const KeyPress press = readDosKey(first, input);
        if (bigEnough()) return press;
        // While the screen cannot be seen, keys are not taken blind: Q
        // leaves as Quit does, and every other key is dropped.
        if (!press.extended && (press.code == 'q' || press.code == 'Q')) endProgram(0);
    }
}

// The terminal was the shell's while the program was suspended: nothing on
// it is the program's any more, curses' idea of the cursor is wrong, and the
// window may have changed its size meanwhile without telling the program,
// which was not in the foreground.
void TerminalBackend::redrawAfterResume() {
    winsize size{};
    if (::ioctl(fileno(stdout), TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
        (size.ws_row != LINES || size.ws_col != COLS)) {
        resizeterm(size.ws_row, size.ws_col);
        terminal_signals::setLeaveSequence(leaveSequence());
    }
    drawn_.reset();
    clearok(curscr, TRUE);
    if (cursorVisibility_ >= 0) curs_set(cursorVisibility_ == 0 ? 1 : 0);
    cursorVisibility_ = -1;
}

// What hands the terminal back when a signal stops or suspends the
// program: attributes reset, the cursor shown below the program's screen,
// keypad mode left.
std::string TerminalBackend::leaveSequence() const {
    std::string sequence;
    for (const char* name : {"sgr0", "cnorm", "rmkx"})
        if (const char* value = capability(name)) sequence += value;
    if (const char* cup = capability("cup")) sequence += tiparm(cup, std::min(kScreenHeight, LINES) - 1, 0);
    return sequence + "\r\n";
}

void TerminalBackend::draw(const Frame& next) {
    if (drawn_) {
        for (const CellPlace& place : changedCells(*drawn_, next)) drawCell(place, next.cell(place.col, place.row));
    } else {
        werase(stdscr);
        clearok(curscr, TRUE);
        for (int row = 1; row <= kScreenHeight; ++row)
            for (int col = 1; col <= kScreenWidth; ++col) drawCell(CellPlace{col, row}, next.cell(col, row));
    }
    drawn_ = next;
}

void TerminalBackend::drawCell(const CellPlace& place, const Cell& cell) {
    const wchar_t text[2] = {
        static_cast<wchar_t>(utf8_ ? cp437Glyph(cell.ch) : static_cast<char32_t>(cp437AsciiGlyph(cell.ch))), L'\0'};
    const TerminalColour colour = terminalColourOf(cell.fg, cell.bg, depth_);
    const attr_t attrs = (colour.bold ? A_BOLD : A_NORMAL) | (colour.reverse ? A_REVERSE : A_NORMAL);
    int pair = colourPairOf(colour, depth_);
    // An eight-colour terminal with 64 pairs lacks the last one (light grey
    // on light grey), a background this program never uses.
    if (pair >= COLOR_PAIRS) pair = 0;
    cchar_t glyph;
    setcchar(&glyph, text, attrs, static_cast<short>(pair), nullptr);
    mvwadd_wch(stdscr, place.row - 1, place.col - 1, &glyph);
}

void TerminalBackend::showCursor(const Frame& frame) {
    const int visibility = frame.cursorShape() == CursorShape::hidden ? 0 : 1;
    if (visibility != cursorVisibility_) {
        curs_set(visibility);
        cursorVisibility_ = visibility;
    }
    wmove(stdscr, std::min(frame.cursorRow(), LINES) - 1, std::min(frame.cursorColumn(), COLS) - 1);
}

void TerminalBackend::showTooSmall() {
    drawn_.reset();
    werase(stdscr);
    wattrset(stdscr, A_NORMAL);
    const std::string message = std::string(kTooSmall) + " This one has " + std::to_string(COLS) + " columns and " +
                                std::to_string(LINES) + " rows.";
    int row = 0;
    for (const std::string& line : wrapped(message, std::max(COLS, 1))) mvwaddnstr(stdscr, row++, 0, line.c_str(), COLS);
    if (cursorVisibility_ != 0) {
        curs_set(0);
        cursorVisibility_ = 0;
    }
}

void TerminalBackend::ringBells(Screen& screen) {
    for (int bells = screen.takeBells(); bells > 0; --bells) beep();
}

void TerminalBackend::finish(Screen& screen) {
    if (released_) return;
    // A suspension since the last key wait left the shell's output on the
    // terminal: the last screen is drawn whole, not as changes.
    if (terminal_signals::takeResume()) redrawAfterResume();
    const bool shown = bigEnough();
    if (shown) {
        draw(screen.frame());
        showCursor(screen.frame());
    } else {
        // Nothing of the program's screen could be seen, and the request to
        // enlarge the window means nothing once the program has ended.
        werase(stdscr);
    }
    wrefresh(stdscr);
    ringBells(screen);
    release();
    // Curses leaves the cursor on the terminal's last row; put it back where
    // the program left it, or at the top of the emptied window.
    const int row = shown ? std::min(screen.cursorRow(), LINES) - 1 : 0;
    const int col = shown ? std::min(screen.cursorColumn(), COLS) - 1 : 0;
    if (const char* cup = capability("cup")) send(tiparm(cup, row, col));
}

void TerminalBackend::release() {
    if (released_) return;
    // A stop that comes meanwhile waits, and then finds the terminal handed
    // back already.
    const terminal_signals::Deferred stopsWait;
    released_ = true;
    endwin();
    terminal_signals::releaseTerminal();
}

}  // namespace zolk
