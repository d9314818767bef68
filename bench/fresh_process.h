#pragma once
// Children that start empty, for figures of memory. A child forked from the
// benchmark once it has worked carries the benchmark's pages, and the system
// counts the pages of the image an exec replaces into the child's peak: the
// children are forked instead by a launcher, itself forked before the
// benchmark does anything, and run the benchmark anew in a mode of its own.
#include <string>
#include <vector>

namespace zolk::bench {

struct ChildPeak {
    bool done = false;   // the child ended with status 0
    long peakKiB = -1;   // its maximum resident size, as wait4 gives it
};

// Forks the launcher. Call first thing in main, before anything is allocated.
void startLauncher(char** argv);

// Runs this program with the arguments in a fresh child and waits for it.
ChildPeak runFresh(const std::vector<std::string>& arguments);

}  // namespace zolk::bench
