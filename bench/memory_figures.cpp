#include "memory_figures.h"

#include <algorithm>
#include <functional>
#include <string>

#include "bench_files.h"
#include "bench_operations.h"
#include "fresh_process.h"

namespace zolk::bench {

namespace {

struct MeasuredOperation {
    const char* key;   // its name on the child's command line
    const char* name;  // in the table
    std::function<void(BenchMachine&, int)> prepare;
    std::function<bool(BenchMachine&, int)> run;
};

const std::vector<MeasuredOperation>& measuredOperations() {
    static const std::vector<MeasuredOperation> operations = {
        {"nothing", "the benchmark's child alone (no operation)", [](BenchMachine&, int) {},
         [](BenchMachine&, int) { return true; }},
        {"delete", "delete one player (KillZolk)",
         [](BenchMachine& m, int n) { writeModulePlayers(modulePlayerFile(m), n); }, deleteOnePlayer},
        {"lookup", "look up the last host player (gettarqstats)",
         [](BenchMachine& m, int n) { writeHostPlayers(hostPlayerFile(m), n, false); }, lookUpLastHostPlayer},
        {"editor", "player editor, ] then Q",
         [](BenchMachine& m, int n) {
             writeModulePlayers(modulePlayerFile(m), n);
             writeHostPlayers(hostPlayerFile(m), n, true);
         },
         [](BenchMachine& m, int) { return advanceInEditor(m, 1); }},
        {"list", "add the module to 3RDPARTY.DAT and take it out",
         [](BenchMachine& m, int n) { writeHostList(hostListFile(m), n); },
         [](BenchMachine& m, int) { return addModuleToList(m) && takeModuleOutOfList(m); }},
        {"check", "zolkcfge --check", prepareBoardToCheck, checkTheBoard},
    };
    return operations;
}

// The peak of a fresh child that runs the operation on a board of count
// records; -1 when it failed.
long peakKiB(const MeasuredOperation& op, int count) {
    ScratchDir root;
    {
        BenchMachine m(root.path());
        op.prepare(m, count);
    }
    const ChildPeak peak = runFresh({"--run-measured", op.key, std::to_string(count), root.path().string()});
    return peak.done ? peak.peakKiB : -1;
}

std::string sizesText(const std::vector<int>& sizes) {
    std::string text;
    for (const int size : sizes) text += (text.empty() ? "" : " / ") + std::to_string(size);
    return text;
}

}  // namespace

int prepareMeasuredOperation(const std::string& name, int count, const std::string& root) {
    for (const MeasuredOperation& op : measuredOperations()) {
        if (name != op.key) continue;
        BenchMachine m(root);
        op.prepare(m, count);
        return 0;
    }
    return 2;
}

int runMeasuredOperation(const std::string& name, int count, const std::string& root) {
    for (const MeasuredOperation& op : measuredOperations()) {
        if (name != op.key) continue;
        BenchMachine m(root);
        return op.run(m, count) ? 0 : 1;
    }
    return 2;
}

void addMemoryFigures(const std::vector<int>& sizes, std::vector<Figure>& figures) {
    // Runs of the same operation on the same file differ by up to about
    // 128 KiB (where the allocator's and the stack's pages happen to fall);
    // memory that grew with the file would differ by megabytes.
    constexpr long kSameKiB = 256;
    // What the check keeps of each record of the two player files, over what
    // it takes for the smallest board.
    constexpr double kCheckBytesPerRecord = 16;
    for (const MeasuredOperation& op : measuredOperations()) {
        std::vector<long> peaks;
        for (const int size : sizes) peaks.push_back(peakKiB(op, size));
        const bool measured = std::none_of(peaks.begin(), peaks.end(), [](long peak) { return peak < 0; });
        std::string text;
        for (const long peak : peaks) text += (text.empty() ? "" : " / ") + std::to_string(peak);
        const std::string what = formatted("Peak memory, %s: %s records", op.name, sizesText(sizes).c_str());
        if (!measured) {
            figures.push_back({what, "the operation failed", "", Verdict::miss});
        } else if (std::string(op.key) == "check") {
            // Both files hold about count records each.
            const double records = 2.0 * (sizes.back() - sizes.front());
            const double perRecord = (peaks.back() - peaks.front()) * 1024.0 / records;
            figures.push_back({what, formatted("%s KiB (%.1f bytes a record of the two files over the smallest)",
                                               text.c_str(), perRecord),
                               formatted("at most %.0f bytes a record", kCheckBytesPerRecord),
                               meets(perRecord <= kCheckBytesPerRecord)});
        } else if (std::string(op.key) == "nothing") {
            figures.push_back({what, text + " KiB", "", Verdict::report});
        } else {
            const long spread = *std::max_element(peaks.begin(), peaks.end()) -
                                *std::min_element(peaks.begin(), peaks.end());
            figures.push_back({what, text + " KiB", formatted("the same (within %ld KiB)", kSameKiB),
                               meets(spread <= kSameKiB)});
        }
    }
}

}  // namespace zolk::bench
