#pragma once
// What the signals that stop or suspend the program do.
//
// A stop (SIGINT from Ctrl-C, SIGQUIT from Ctrl-\, SIGTERM, SIGHUP) removes
// the locks and side copies that this run holds, hands the terminal back in
// the modes it had before the program took it, and then ends the process by
// the signal's own default action, so that the shell sees what ended it.
//
// A suspension (SIGTSTP from Ctrl-Z) hands the terminal back the same way and
// stops; on resume it puts the program's modes back at once (keypad mode
// included) and notes the resume, so that the terminal backend draws the
// whole screen again before it reads the next key.
//
// The handlers do only what a signal handler may do (lstat, unlink,
// tcsetattr, write, sigaction, raise); every byte they write is prepared
// beforehand, in fixed memory.
#include <signal.h>
#include <termios.h>

#include <string_view>

namespace zolk::terminal_signals {

// Installs the handlers, except for a signal that the program was started
// with ignored (under nohup SIGHUP stays ignored). Call it before curses
// takes the terminal: curses then leaves these signals to them.
void install();

// The terminal that the program has taken: its descriptor, the modes that
// the shell had and the program's own, what puts the terminal into the
// program's modes (keypad mode) and what takes it out of them (attributes
// reset, cursor shown, keypad mode left, cursor below the screen). Longer
// sequences than the handlers keep are cut.
void takeTerminal(int fd, const termios& shellModes, const termios& programModes, std::string_view enter,
                  std::string_view leave);
// A new sequence to leave by, once the window's size has changed.
void setLeaveSequence(std::string_view leave);
// The terminal is the shell's again: from now on a signal leaves it alone.
void releaseTerminal();

// True once after each resume from a suspension.
bool takeResume();

// While one of these stands, the signals above wait; any that came meanwhile
// is acted on when it goes.
class Deferred {
public:
    Deferred();
    ~Deferred();
    Deferred(const Deferred&) = delete;
    Deferred& operator=(const Deferred&) = delete;

private:
    sigset_t before_;
};

}  // namespace zolk::terminal_signals
