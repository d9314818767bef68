/*
 * Turns figures into text. formatted builds a string the way printf does, and printTable prints
 * the rows as a Markdown table with a word for each verdict, then the notes as a bullet list.
 */
#include "figure_table.h"

#include <cstdarg>
#include <cstdio>

namespace zolk::bench {

namespace {
const char* verdictText(Verdict verdict) {
    switch (verdict) {
    case Verdict::pass: return "PASS";
    case Verdict::miss: return "MISS";
    case Verdict::report: return "-";
    case Verdict::notMeasured: return "not measured";
    }
    // This is reached only by a value outside the four enumerators.
    return "";
}
}  // namespace

std::string formatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char text[512];
    // Text beyond 511 characters is cut off, and the result always ends within the buffer.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

void printTable(const std::vector<Figure>& figures, const std::vector<std::string>& notes) {
    std::printf("\n| Figure | Measured | Goal | Result |\n|---|---|---|---|\n");
    for (const Figure& figure : figures)
        std::printf("| %s | %s | %s | %s |\n", figure.what.c_str(), figure.measured.c_str(),
                    figure.goal.empty() ? "-" : figure.goal.c_str(), verdictText(figure.verdict));
    if (!notes.empty()) std::printf("\n");
    for (const std::string& note : notes) std::printf("- %s\n", note.c_str());
    // Flushing puts the whole table on stdout before the function returns.
    std::fflush(stdout);
}

}  // namespace zolk::bench
