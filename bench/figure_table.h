#pragma once
// The benchmark's results: one row per figure, with its goal and whether
// the run met it.
#include <string>
#include <vector>

namespace zolk::bench {

enum class Verdict { pass, miss, report, notMeasured };

struct Figure {
    std::string what;
    std::string measured;
    std::string goal;  // empty for a figure that is only reported
    Verdict verdict = Verdict::report;
};

// A verdict from a test of the goal.
inline Verdict meets(bool met) { return met ? Verdict::pass : Verdict::miss; }

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints the rows as a Markdown table, then the notes under it.
void printTable(const std::vector<Figure>& figures, const std::vector<std::string>& notes);

}  // namespace zolk::bench
