// The benchmark of zolkcfge's file operations, memory and terminal traffic.
// Every figure is a ratio or a comparison made within the same run, so that
// it holds on a busy machine:
//   build/bench/zolkbench [--zolkcfge build/zolkcfge] [--quick]
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "figure_table.h"
#include "file_figures.h"
#include "memory_figures.h"
#include "terminal_figures.h"

namespace {

struct Options {
    std::string zolkcfge;
    int records = 100'000;
    int fewRecords = 1'000;
    int repeats = 21;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--zolkcfge") == 0 && i + 1 < argc) {
            options.zolkcfge = argv[++i];
        } else if (std::strcmp(argv[i], "--quick") == 0) {
            options.records = 10'000;
            options.repeats = 3;
        } else {
            std::fprintf(stderr, "usage: %s [--zolkcfge PATH] [--quick]\n", argv[0]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return 2;
    std::vector<zolk::bench::Figure> figures;
    std::vector<std::string> notes;
    try {
        std::printf("Files of %d records or lines, median of %d runs...\n", options.records, options.repeats);
        std::fflush(stdout);
        zolk::bench::addFileFigures(options.records, options.repeats, figures, notes);
        zolk::bench::addMemoryFigures(options.fewRecords, options.records, figures);
        zolk::bench::addTerminalFigures(options.zolkcfge, figures, notes);
    } catch (const std::exception& error) {
        zolk::bench::printTable(figures, notes);
        std::fprintf(stderr, "zolkbench: %s\n", error.what());
        return 1;
    }
    notes.push_back("Baselines: one synced copy = read the file in 64 KiB blocks, write them to a new file, fsync "
                    "it, close it, fsync its directory; one read = read the file in 64 KiB blocks and close it. Every "
                    "input file lies in the page cache, written and synced before each run. A ratio is the median "
                    "of the ratios of each run to the plain work run right before it.");
    zolk::bench::printTable(figures, notes);
    return 0;
}
