#pragma once
#include <vector>

#include "figure_table.h"

namespace zolk::bench {

// The peak memory of each file operation, run in a fresh child process for
// a small and for a large file; the two must be the same.
void addMemoryFigures(int small, int large, std::vector<Figure>& figures);

}  // namespace zolk::bench
