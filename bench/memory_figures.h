#pragma once
#include <string>
#include <vector>

#include "figure_table.h"

namespace zolk::bench {

// The peak memory of each file operation, each run once in a fresh child
// (fresh_process.h) on files of every size given; all but the check's must
// be the same for every size.
void addMemoryFigures(const std::vector<int>& sizes, std::vector<Figure>& figures);

// The child's side: runs the named operation once on the board under root,
// laid out before for count records; the exit status is 0 when it did its
// work.
int runMeasuredOperation(const std::string& name, int count, const std::string& root);
// Lays out that board, for a look at one operation with other tools:
//   zolkbench --prepare-measured check 1000000 /tmp/board
//   strace -c zolkbench --run-measured check 1000000 /tmp/board
int prepareMeasuredOperation(const std::string& name, int count, const std::string& root);

}  // namespace zolk::bench
