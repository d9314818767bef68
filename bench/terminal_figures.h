#pragma once
#include <string>
#include <vector>

#include "figure_table.h"

namespace zolk::bench {

// Bytes that the real program sends to a pseudo-terminal of 80x25 for a
// full screen, a pointer move and the menu's redraw after a screen returns;
// "not measured" rows when the program cannot be run.
void addTerminalFigures(const std::string& zolkcfge, std::vector<Figure>& figures, std::vector<std::string>& notes);

}  // namespace zolk::bench
