#pragma once
#include <string>
#include <vector>

#include "figure_table.h"

namespace zolk::bench {

// The speed of the file operations on files of `count` records or lines,
// each against the plain work on the same file; notes tell what dominates.
// The check is also measured on largeCount players, on one and two cores.
void addFileFigures(int count, int largeCount, int repeats, std::vector<Figure>& figures,
                    std::vector<std::string>& notes);

}  // namespace zolk::bench
