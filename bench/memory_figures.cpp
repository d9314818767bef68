#include "memory_figures.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "bench_files.h"
#include "bench_operations.h"

namespace zolk::bench {

namespace {

// Two figures in KiB: the peak resident size of the child, and how much of
// it the operation added to what the child had at its start.
struct Peak {
    long total = -1;
    long growth = -1;
};

long residentKiB() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Prepares the files, then runs the operation once in a child of its own.
Peak peakOf(const std::function<void(BenchMachine&)>& prepare, const std::function<bool(BenchMachine&)>& operation) {
    ScratchDir root;
    {
        BenchMachine m(root.path());
        prepare(m);
    }
    int channel[2];
    if (::pipe(channel) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        Peak peak;
        // A child starts with its parent's peak; start its own from here.
        if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", clear);
            std::fclose(clear);
        }
        const long atStart = residentKiB();
        BenchMachine m(root.path());
        if (operation(m)) {
            rusage usage{};
            ::getrusage(RUSAGE_SELF, &usage);
            peak = {usage.ru_maxrss, usage.ru_maxrss - atStart};
        }
        [[maybe_unused]] const ssize_t sent = ::write(channel[1], &peak, sizeof peak);
        ::_exit(0);
    }
    ::close(channel[1]);
    Peak peak;
    if (child < 0 || ::read(channel[0], &peak, sizeof peak) != sizeof peak) peak = {};
    ::close(channel[0]);
    if (child > 0) ::waitpid(child, nullptr, 0);
    return peak;
}

struct MeasuredOperation {
    const char* name;
    std::function<void(BenchMachine&, int)> prepare;
    std::function<bool(BenchMachine&, int)> run;
    // Null for memory that must not grow with the files; otherwise what it
    // grows with, and the figure is reported only.
    const char* growsWith = nullptr;
};

}  // namespace

void addMemoryFigures(int small, int large, std::vector<Figure>& figures) {
    const MeasuredOperation operations[] = {
        {"delete one player (KillZolk)", [](BenchMachine& m, int n) { writeModulePlayers(modulePlayerFile(m), n); },
         deleteOnePlayer},
        {"look up the last host player (gettarqstats)",
         [](BenchMachine& m, int n) { writeHostPlayers(hostPlayerFile(m), n, false); }, lookUpLastHostPlayer},
        {"player editor, ] then Q",
         [](BenchMachine& m, int n) {
             writeModulePlayers(modulePlayerFile(m), n);
             writeHostPlayers(hostPlayerFile(m), n, true);
         },
         [](BenchMachine& m, int) { return advanceInEditor(m, 1); }},
        {"add the module to 3RDPARTY.DAT and take it out",
         [](BenchMachine& m, int n) { writeHostList(hostListFile(m), n); },
         [](BenchMachine& m, int) { return addModuleToList(m) && takeModuleOutOfList(m); }},
        {"zolkcfge --check", prepareBoardToCheck, checkTheBoard, "the players' names, kept once each"},
    };
    // Runs of the same operation on the same file differ by up to about
    // 128 KiB (where the allocator's and the stack's pages happen to fall);
    // memory that grew with the file would differ by megabytes.
    constexpr long kSameKiB = 256;
    for (const MeasuredOperation& op : operations) {
        const Peak few = peakOf([&](BenchMachine& m) { op.prepare(m, small); }, [&](BenchMachine& m) { return op.run(m, small); });
        const Peak many = peakOf([&](BenchMachine& m) { op.prepare(m, large); }, [&](BenchMachine& m) { return op.run(m, large); });
        const bool measured = few.total >= 0 && many.total >= 0;
        const Verdict verdict =
            !measured ? Verdict::miss : op.growsWith ? Verdict::report : meets(many.total - few.total <= kSameKiB);
        figures.push_back({formatted("Peak memory, %s: %d / %d records", op.name, small, large),
                           measured ? formatted("%ld / %ld KiB (operation's own: %ld / %ld KiB)", few.total, many.total,
                                                few.growth, many.growth)
                                    : "the operation failed",
                           op.growsWith ? formatted("grows with %s", op.growsWith)
                                        : formatted("the same (within %ld KiB)", kSameKiB),
                           verdict});
    }
}

}  // namespace zolk::bench
