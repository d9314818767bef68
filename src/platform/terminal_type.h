#pragma once
// Whether the terminal type in TERM can show the program's screen: curses
// must know it and take it (not a hard-copy or generic type), and it must
// be able to place the cursor anywhere ("dumb" cannot).
#include <optional>
#include <string>

namespace zolk {

// Why the terminal on the descriptor cannot show the screen, as a phrase to
// follow "zolkcfge: "; nothing when it can. Writes nothing to the terminal.
std::optional<std::string> terminalRefusal(int fd);

}  // namespace zolk
