#include "platform/terminal_type.h"

#include <cstdlib>

// Kept apart from the backend: term.h defines a macro for every capability
// name.
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace zolk {

std::optional<std::string> terminalRefusal(int fd) {
    const char* type = std::getenv("TERM");
    const std::string named = std::string("a terminal of type \"") + (type ? type : "") + "\"";
    // curses refuses a type that it does not know, and hard-copy and
    // generic ones.
    int found = 0;
    if (setupterm(nullptr, fd, &found) != OK || found != 1) return "cannot drive " + named;
    const char* cup = tigetstr("cup");
    const bool placesCursor = cup != nullptr && cup != reinterpret_cast<char*>(-1) && *cup != '\0';
    del_curterm(cur_term);
    if (!placesCursor) return "cannot drive " + named + ": it cannot place the cursor on the screen";
    return std::nullopt;
}

}  // namespace zolk
