#pragma once
#include <string>
#include <vector>

#include "figure_table.h"

namespace zolk::bench {

// The speed of the file operations on files of `count` records or lines,
// each against the plain work on the same file; notes tell what dominates.
void addFileFigures(int count, int repeats, std::vector<Figure>& figures, std::vector<std::string>& notes);
// The host lookup and the ] key of the player editor alone, which the file
// figures hold too: for a look at the lookup without the rewrites.
void addLookupFigures(int count, int repeats, std::vector<Figure>& figures, std::vector<std::string>& notes);
// zolkcfge --check on count players with every core, and on largeCount
// players on one and on two cores.
void addCheckFigures(int count, int largeCount, int repeats, std::vector<Figure>& figures);

}  // namespace zolk::bench
