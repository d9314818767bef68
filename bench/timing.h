#pragma once
// Medians of repeated runs. An operation and the plain work it is measured
// against run in turn, each after the same preparation, so that a machine
// busy with something else slows both alike.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace zolk::bench {

// Each timed run starts with nothing left for the disk to do from the run
// before, so that none pays for another's deferred writing and freeing.
template <typename Work>
double secondsOf(Work&& work) {
    ::sync();
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Each operation is divided by the plain work run right before it; the
// median of those ratios stands against drift in the machine's load.
struct Comparison {
    std::vector<double> baselines;   // seconds of the plain work
    std::vector<double> operations;  // seconds of the operation, run after it
    double baseline() const { return median(baselines); }
    double operation() const { return median(operations); }
    double ratio() const {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < operations.size(); ++i) ratios.push_back(operations[i] / baselines[i]);
        return median(ratios);
    }
};

template <typename Prepare, typename Baseline, typename Operation>
Comparison compareRuns(int repeats, Prepare&& prepare, Baseline&& baseline, Operation&& operation) {
    Comparison c;
    for (int i = 0; i < repeats; ++i) {
        prepare();
        c.baselines.push_back(secondsOf(baseline));
        prepare();
        c.operations.push_back(secondsOf(operation));
    }
    return c;
}

}  // namespace zolk::bench
