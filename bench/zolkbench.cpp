// The benchmark of zolkcfge's file operations, memory and terminal traffic.
// Every figure is a ratio or a comparison made within the same run, so that
// it holds on a busy machine:
//   build/bench/zolkbench [--zolkcfge build/zolkcfge] [--quick] [--only files|lookup|check|memory|terminal]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "figure_table.h"
#include "file_figures.h"
#include "fresh_process.h"
#include "memory_figures.h"
#include "terminal_figures.h"

namespace {

struct Options {
    std::string zolkcfge;
    std::string only;  // one kind of figure; empty for all
    int records = 100'000;
    int largeRecords = 1'000'000;
    std::vector<int> memorySizes{1'000, 100'000, 1'000'000};
    int repeats = 21;
};

// Each value-taking flag needs its value to follow; a lone "--zolkcfge" or "--only" at the end, or
// any unknown word, prints the usage and returns false, so main exits with status 2. A later flag
// overrides an earlier one.
bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--zolkcfge") == 0 && i + 1 < argc) {
            options.zolkcfge = argv[++i];
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            options.only = argv[++i];
        } else if (std::strcmp(argv[i], "--quick") == 0) {
            options.records = 10'000;
            options.largeRecords = 100'000;
            options.memorySizes = {1'000, 10'000, 100'000};
            options.repeats = 3;
        } else {
            std::fprintf(stderr, "usage: %s [--zolkcfge PATH] [--quick] [--only files|lookup|check|memory|terminal]\n",
                         argv[0]);
            return false;
        }
    }
    return true;
}

}  // namespace

// The two child modes are checked before parsing and before the launcher starts, with exactly five
// arguments, so that a run such as "--run-measured check 1000 /tmp/board" goes straight to the one
// operation and never reaches the figures.
int main(int argc, char** argv) {
    // A fresh child of the memory figures: --run-measured OPERATION COUNT ROOT.
    if (argc == 5 && std::strcmp(argv[1], "--run-measured") == 0)
        return zolk::bench::runMeasuredOperation(argv[2], std::atoi(argv[3]), argv[4]);
    if (argc == 5 && std::strcmp(argv[1], "--prepare-measured") == 0)
        return zolk::bench::prepareMeasuredOperation(argv[2], std::atoi(argv[3]), argv[4]);
    Options options;
    if (!parse(argc, argv, options)) return 2;
    // Started after parsing but before any figure is gathered, so the launcher is forked while the
    // benchmark has done no work yet.
    zolk::bench::startLauncher(argv);
    // An empty --only selects every kind of figure; any other value selects just the kind with
    // that name.
    const auto wanted = [&](const char* kind) { return options.only.empty() || options.only == kind; };
    std::vector<zolk::bench::Figure> figures;
    std::vector<std::string> notes;
    try {
        std::printf("Files of %d records or lines (the check also of %d), median of %d runs...\n", options.records,
                    options.largeRecords, options.repeats);
        // Flushed so the line shows before the long runs start.
        std::fflush(stdout);
        if (wanted("files")) zolk::bench::addFileFigures(options.records, options.repeats, figures, notes);
        // Lookup figures are gathered only when asked for by name, never in the full run.
        if (options.only == "lookup") zolk::bench::addLookupFigures(options.records, options.repeats, figures, notes);
        if (wanted("check"))
            zolk::bench::addCheckFigures(options.records, options.largeRecords, options.repeats, figures);
        if (wanted("memory")) zolk::bench::addMemoryFigures(options.memorySizes, figures);
        if (wanted("terminal")) zolk::bench::addTerminalFigures(options.zolkcfge, figures, notes);
    } catch (const std::exception& error) {
        zolk::bench::printTable(figures, notes);
        std::fprintf(stderr, "zolkbench: %s\n", error.what());
        return 1;
    }
    // These notes are added only after every figure succeeded.
    notes.push_back("Baselines: one synced copy = read the file in 64 KiB blocks, write them to a new file, fsync "
                    "it, close it, fsync its directory; one read = read the file in 64 KiB blocks and close it. Every "
                    "input file lies in the page cache, written and synced before each run. A ratio is the median "
                    "of the ratios of each run to the plain work run right before it.");
    notes.push_back("Peak memory: the maximum resident size (wait4) of a child that starts empty and runs the one "
                    "operation; the benchmark's child alone is its floor.");
    zolk::bench::printTable(figures, notes);
    return 0;
}
