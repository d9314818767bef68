#pragma once
// Whether the terminal type in TERM can show the program's screen: curses
// must know it, and it must be able to place the cursor anywhere (a
// hard-copy or generic type such as "dumb" cannot).
#include <optional>
#include <string>

namespace zolk {

// Why the terminal on the descriptor cannot show the screen, as a phrase to
// follow "zolkcfge: "; nothing when it can. Writes nothing to the terminal.
std::optional<std::string> terminalRefusal(int fd);

}  // namespace zolk
