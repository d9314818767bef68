#include "platform/terminal_backend.h"

#include <langinfo.h>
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
#include "platform/terminal_keys.h"

namespace zolk {

namespace {

// A bare Esc is a key of its own here; it must not wait long for the rest of
// an escape sequence.
constexpr int kEscDelayMs = 25;
// Reads that fail one after another mean that the terminal is gone.
constexpr int kFailedReadsBeforeGivingUp = 100;

constexpr const char* kTooSmall = "zolkcfge needs a terminal of at least 80 columns by 25 rows; please enlarge it.";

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
    terminal_ = newterm(nullptr, stdout, stdin);
    if (!terminal_) {
        const char* type = std::getenv("TERM");
        throw std::runtime_error(std::string("cannot drive a terminal of type \"") + (type ? type : "") + "\"");
    }
    stayOnTheMainScreen();
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(kEscDelayMs);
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
}

TerminalBackend::~TerminalBackend() {
    release();
    delscreen(terminal_);
}

bool TerminalBackend::bigEnough() const { return LINES >= kScreenHeight && COLS >= kScreenWidth; }

void TerminalBackend::present(Screen& screen) {
    if (bigEnough()) {
        draw(screen);
        showCursor(screen);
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

        wint_t ch = 0;
        const int got = wget_wch(stdscr, &ch);
        if (got == ERR) {
            if (++failedReads >= kFailedReadsBeforeGivingUp) throw std::runtime_error("the terminal sends no more keys");
            continue;
        }
        failedReads = 0;
        if (got == KEY_CODE_YES && ch == KEY_RESIZE) {
            drawnValid_ = false;
            continue;
        }
        // Keys typed while the screen cannot be seen are dropped.
        if (!bigEnough()) continue;
        if (const auto press = dosKeyOf(got == KEY_CODE_YES, static_cast<int>(ch))) return *press;
        // A character that no key of the PC types is refused, audibly, so
        // that the operator knows it was not taken.
        if (got != KEY_CODE_YES) beep();
    }
}

void TerminalBackend::draw(const Screen& screen) {
    if (!drawnValid_) {
        werase(stdscr);
        clearok(curscr, TRUE);
    }
    const int rows = std::min(kScreenHeight, LINES);
    const int cols = std::min(kScreenWidth, COLS);
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= cols; ++col) {
            const Cell& cell = screen.cell(col, row);
            Cell& drawn = drawn_[static_cast<std::size_t>((row - 1) * kScreenWidth + (col - 1))];
            if (drawnValid_ && drawn == cell) continue;
            drawCell(col, row, cell);
            drawn = cell;
        }
    drawnValid_ = rows == kScreenHeight && cols == kScreenWidth;
}

void TerminalBackend::drawCell(int col, int row, const Cell& cell) {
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
    mvwadd_wch(stdscr, row - 1, col - 1, &glyph);
}

void TerminalBackend::showCursor(const Screen& screen) {
    const int visibility = screen.cursorShape() == CursorShape::hidden ? 0 : 1;
    if (visibility != cursorVisibility_) {
        curs_set(visibility);
        cursorVisibility_ = visibility;
    }
    wmove(stdscr, std::min(screen.cursorRow(), LINES) - 1, std::min(screen.cursorColumn(), COLS) - 1);
}

void TerminalBackend::showTooSmall() {
    drawnValid_ = false;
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
    draw(screen);
    showCursor(screen);
    wrefresh(stdscr);
    ringBells(screen);
    release();
    // Curses leaves the cursor on the terminal's last row; put it back where
    // the program left it.
    if (const char* cup = capability("cup"))
        send(tiparm(cup, std::min(screen.cursorRow(), LINES) - 1, std::min(screen.cursorColumn(), COLS) - 1));
}

void TerminalBackend::release() {
    if (released_) return;
    released_ = true;
    endwin();
}

}  // namespace zolk
