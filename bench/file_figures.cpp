/*
 * Measures the benchmark's file and check figures. Each figure makes a fresh BenchMachine in its
 * own ScratchDir and writes its inputs. It times an operation against plain work on the same file
 * (a read or a synced copy) using compareRuns, secondsOf and median, then appends a Figure and
 * sometimes a note that splits the time. check turns any run that did not do its work into an
 * exception, so no figure comes from a failed run. The pinned check figures run in forked children
 * restricted to some cores and send their numbers back through a pipe.
 */
#include "file_figures.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "bench_files.h"
#include "bench_operations.h"
#include "check/board_check.h"
#include "console/screen_talk.h"
#include "files/file_changes.h"
#include "players/tarq_lookup.h"
#include "players/zolk_file.h"
#include "timing.h"

namespace zolk::bench {

namespace {

// An operation that returns false becomes a thrown runtime_error, which stops the whole benchmark
// instead of giving a figure.
void check(bool done, const char* what) {
    if (!done) throw std::runtime_error(std::string("the benchmark's ") + what + " did not do its work");
}

// Seconds become milliseconds with two decimals; 0.0123 gives "12.30 ms".
std::string ms(double seconds) { return formatted("%.2f ms", seconds * 1000); }

// Gives the ratio followed by both medians, for example "1.20 (12.00 ms against 10.00 ms)".
std::string ratioText(const Comparison& c) {
    return formatted("%.2f (%s against %s)", c.ratio(), ms(c.operation()).c_str(), ms(c.baseline()).c_str());
}

// The figure passes when the ratio is at most the goal; a ratio equal to the goal passes.
Figure ratioFigure(const std::string& what, const Comparison& c, double goal) {
    return {what, ratioText(c), formatted("at most %.1f", goal), meets(c.ratio() <= goal)};
}

// The side copy that a delete or a list change makes first (it is the
// file's lock), timed on its own: the part of the operation that a plain
// copy does not have.
double sideCopySeconds(BenchMachine& m, const std::filesystem::path& file, int repeats) {
    // Only the get_access_hard_copy call is timed, not the Dos and ScreenWork setup around it. The
    // call counts as done when it returns false. The result is the median over the repeats.
    std::vector<double> times;
    const std::string name = file.string();
    for (int i = 0; i < repeats; ++i) {
        SideCopy copy;
        check(m.run("", [&](Dos& dos) {
            ScreenWork work(dos);
            times.push_back(secondsOf([&] { check(!get_access_hard_copy(work, name.c_str(), copy), "side copy"); }));
        }),
              "side copy");
        // The side copy is removed outside the timing so the next repeat has to make it again.
        copy.remove();
    }
    return median(times);
}

// A file with a second name gets its new content written into it, its old
// content kept aside meanwhile; any other, a new file renamed over it.
void giveSecondName(BenchMachine& m, const std::filesystem::path& file) {
    // The link always goes in the module directory, even for a file in the host directory. The
    // earlier link is removed first so this can be called once per repeat.
    const auto second = m.moduleDir / "SECOND.NAM";
    std::filesystem::remove(second);
    std::filesystem::create_hard_link(file, second);
}

// One player deleted, against a synced copy of the file; with a second name
// the file is written in place.
Comparison deleteComparison(BenchMachine& m, int count, int repeats, bool secondName) {
    const auto copy = m.moduleDir / "PLAINCPY.DAT";
    return compareRuns(
        repeats,
        [&] {
            // Each repeat restores count records by removing the file and writing a new one rather
            // than truncating it. The plain copy is removed too, so the baseline creates a new
            // file just as the delete does.
            std::filesystem::remove(modulePlayerFile(m));
            writeModulePlayers(modulePlayerFile(m), count);
            if (secondName) giveSecondName(m, modulePlayerFile(m));
            std::filesystem::remove(copy);
        },
        [&] { plainCopy(modulePlayerFile(m), copy, true); },
        [&] { check(deleteOnePlayer(m, count), "delete"); });
}

// This is reported without a goal.
void inPlaceDeleteFigure(int count, int repeats, std::vector<Figure>& figures) {
    ScratchDir root;
    BenchMachine m(root.path());
    const Comparison c = deleteComparison(m, count, repeats, true);
    figures.push_back({"The same delete, written in place (ZOLKPPL.DAT has a second name) / one synced copy",
                       ratioText(c), "", Verdict::report});
}

// The goal is a delete at most 1.5 times one synced copy.
void deleteFigure(int count, int repeats, std::vector<Figure>& figures, std::vector<std::string>& notes) {
    ScratchDir root;
    BenchMachine m(root.path());
    const Comparison c = deleteComparison(m, count, repeats, false);
    figures.push_back(ratioFigure(formatted("Delete one player of %d in ZOLKPPL.DAT / one synced copy", count), c, 1.5));
    // The last timed delete left the file one record short, so it is rewritten before the side
    // copy is timed for the note.
    writeModulePlayers(modulePlayerFile(m), count);
    notes.push_back(formatted("Delete: the side copy ZOLKPPL.DAX, the lock and the source of the new content, takes %s "
                              "of the %s; the rest is the new content written and synced and the old file's blocks "
                              "freed when the new one takes its place.",
                              ms(sideCopySeconds(m, modulePlayerFile(m), repeats)).c_str(), ms(c.operation()).c_str()));
}

// The check against one read of both player files, each run after the
// other. Returns what it measured.
Comparison checkComparison(BenchMachine& m, int count, int repeats) {
    // The setup step is empty because the check only reads, so the board is the same for every
    // repeat. The baseline reads the host file, then the module file.
    return compareRuns(
        repeats, [] {},
        [&] {
            plainRead(hostPlayerFile(m));
            plainRead(modulePlayerFile(m));
        },
        [&] { check(checkTheBoard(m, count), "check"); });
}

// %d takes the player count and %s the core suffix, such as ", all cores" or ", 2 cores".
const char* const kCheckFigure = "zolkcfge --check, %d players in each player file%s / one read of both player files";

// Here the check may use every core, and its goal is 2.
void checkFigure(int count, int repeats, std::vector<Figure>& figures) {
    ScratchDir root;
    BenchMachine m(root.path());
    prepareBoardToCheck(m, count);
    const Comparison c = checkComparison(m, count, repeats);
    figures.push_back(ratioFigure(formatted(kCheckFigure, count, ", all cores"), c, 2));
}

// The first `cores` of the cores this process may run on.
bool pinTo(unsigned cores) {
    // Takes the lowest-numbered allowed CPUs until it has `cores` of them; with {0,2,3} allowed
    // and 2 asked, it pins to {0,2}. It returns false when fewer are allowed or sched_setaffinity
    // fails. Pid 0 means the calling process, here the child.
    cpu_set_t allowed, pinned;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
    CPU_ZERO(&pinned);
    for (int cpu = 0; cpu < CPU_SETSIZE && static_cast<unsigned>(CPU_COUNT(&pinned)) < cores; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &pinned);
    return static_cast<unsigned>(CPU_COUNT(&pinned)) == cores && ::sched_setaffinity(0, sizeof pinned, &pinned) == 0;
}

// The check and its baseline, both in a child that may run on that many
// cores only: the check takes as many threads as the cores it may use.
void pinnedCheckFigures(int count, int repeats, std::vector<Figure>& figures) {
    ScratchDir root;
    BenchMachine m(root.path());
    prepareBoardToCheck(m, count);
    // The runs are two cores with goal 2.0, then one core with goal 3.0.
    for (const auto& [cores, goal] : {std::pair{2u, 2.0}, std::pair{1u, 3.0}}) {
        const std::string cored = formatted(", %u core%s", cores, cores == 1 ? "" : "s");
        const std::string what = formatted(kCheckFigure, count, cored.c_str());
        int channel[2];
        if (::pipe(channel) != 0) throw std::runtime_error("no pipe");
        // Pinning happens only in the child, so the parent keeps every core for the later figures.
        // The child works on its own copy of m, over the same scratch directory.
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            // A negative first value means the child could not pin, and the parent then reports
            // the figure as not measured.
            double sent[3] = {-1, 0, 0};
            if (pinTo(cores)) {
                const Comparison c = checkComparison(m, count, repeats);
                sent[0] = c.ratio();
                sent[1] = c.operation();
                sent[2] = c.baseline();
            }
            ::_exit(::write(channel[1], sent, sizeof sent) == sizeof sent ? 0 : 1);
        }
        ::close(channel[1]);
        // Closing the parent's write end beforehand lets this read see end of file if the child
        // dies without writing. A short read counts as not measured.
        double got[3] = {-1, 0, 0};
        // When fork failed (child is -1), the read is skipped and the figure is reported as not
        // measured.
        const bool read = child > 0 && ::read(channel[0], got, sizeof got) == sizeof got;
        ::close(channel[0]);
        // Waiting reaps the child, so each of the two passes leaves no zombie.
        if (child > 0) ::waitpid(child, nullptr, 0);
        if (!read || got[0] < 0) {
            figures.push_back({what, formatted("cannot run on %u cores here", cores), formatted("at most %.1f", goal),
                               Verdict::notMeasured});
            continue;
        }
        figures.push_back({what, formatted("%.2f (%s against %s)", got[0], ms(got[1]).c_str(), ms(got[2]).c_str()),
                           formatted("at most %.1f", goal), meets(got[0] <= goal)});
    }
}

// The host file is written in forward order, so the player looked up is the last record. The goal
// is 1.0: no slower than one plain read of the file.
void lookupFigure(int count, int repeats, std::vector<Figure>& figures) {
    ScratchDir root;
    BenchMachine m(root.path());
    writeHostPlayers(hostPlayerFile(m), count, false);
    const Comparison c = compareRuns(
        repeats, [] {}, [&] { plainRead(hostPlayerFile(m)); },
        [&] { check(lookUpLastHostPlayer(m, count), "lookup"); });
    figures.push_back(ratioFigure(formatted("Look up the last of %d host players / one read of player.dat", count), c, 1.0));
}

// The ] key on a player left unchanged: the editor run with ten of them,
// less the editor run without. The calls it makes are timed on their own to
// show what dominates, with the write back that ] makes first after an edit.
void advanceFigure(int count, int repeats, std::vector<Figure>& figures, std::vector<std::string>& notes) {
    // The editor is run with ten ] keys and with none, and the difference is divided by ten. For
    // example, medians of 50 ms and 30 ms give 2 ms per key.
    constexpr int kAdvances = 10;
    ScratchDir root;
    BenchMachine m(root.path());
    writeModulePlayers(modulePlayerFile(m), count);
    writeHostPlayers(hostPlayerFile(m), count, true);
    const Comparison editor = compareRuns(
        repeats, [] {}, [&] { check(advanceInEditor(m, 0), "editor"); },
        [&] { check(advanceInEditor(m, kAdvances), "editor"); });
    const double perKey = (editor.operation() - editor.baseline()) / kAdvances;

    // The copy of the configuration lets real_names be set for the lookup without touching m.cfg.
    mytemps cfg = m.cfg;
    zolkUser asRead, held;
    std::vector<double> writes, reads, lookups;
    for (int i = 0; i < repeats; ++i) {
        check(m.run("", [&](Dos& dos) {
            // Record 0 is read and HadDrink flipped. The flip toggles each repeat, so every
            // saveChangedFields call has exactly one changed field to write.
            check(readZolkRecord(dos, &cfg, &asRead, 0) == RecordRead::read, "editor's read");
            zolkUser edited = asRead;
            edited.HadDrink = edited.HadDrink ? 0 : 1;
            writes.push_back(secondsOf([&] {
                check(saveChangedFields(dos, &cfg, asRead, edited, 0) == WriteBack::written, "editor's write");
            }));
            // Record 1 is read into held. In the reversed host file its name is at position
            // count-2, near the end.
            reads.push_back(secondsOf([&] { getzolknum(dos, &cfg, &held, 1); }));
            putFieldText(cfg.real_names, playerName(held));
            lookups.push_back(secondsOf([&] { gettarqstats(dos, &cfg, tarquser{}); }));
        }), "editor's calls");
    }
    figures.push_back({formatted("] in the player editor on an unchanged player, %d records in each player file", count),
                       ms(perKey), "", Verdict::report});
    notes.push_back(formatted("] on an unchanged player = getzolknum %s + gettarqstats %s (host record near the end of "
                              "player.dat); the host lookup's scan of player.dat dominates. After an edit, ] first "
                              "writes the changed fields back: saveChangedFields %s.",
                              ms(median(reads)).c_str(), ms(median(lookups)).c_str(), ms(median(writes)).c_str()));
}

// Add and removal are timed against one synced copy of the list in the host directory.
void listFigures(int count, int repeats, std::vector<Figure>& figures, std::vector<std::string>& notes) {
    ScratchDir root;
    BenchMachine m(root.path());
    writeHostList(hostListFile(m), count);
    const auto copy = m.hostDir / "PLAINCPY.DAT";
    const auto prepare = [&] { std::filesystem::remove(copy); };
    const auto baseline = [&] { plainCopy(hostListFile(m), copy, true); };
    // Each add is followed by its removal, so every run starts from the same list.
    Comparison add, removal;
    // Each removal must bring the list back to this size, or check throws.
    const auto originalSize = std::filesystem::file_size(hostListFile(m));
    for (int i = 0; i < repeats; ++i) {
        prepare();
        add.baselines.push_back(secondsOf(baseline));
        add.operations.push_back(secondsOf([&] { check(addModuleToList(m), "add"); }));
        prepare();
        removal.baselines.push_back(secondsOf(baseline));
        removal.operations.push_back(secondsOf([&] { check(takeModuleOutOfList(m), "removal"); }));
        check(std::filesystem::file_size(hostListFile(m)) == originalSize, "removal");
    }
    figures.push_back(ratioFigure(formatted("Add the module to a %d-line 3RDPARTY.DAT / one synced copy", count),
                                  add, 1.5));
    figures.push_back(ratioFigure("Take it out again / one synced copy", removal, 1.5));

    // The same on the way in place: the list with a second name.
    giveSecondName(m, hostListFile(m));
    // Only the add is timed here; the removal after it just restores the list for the next repeat.
    Comparison inPlaceAdd;
    for (int i = 0; i < repeats; ++i) {
        prepare();
        inPlaceAdd.baselines.push_back(secondsOf(baseline));
        inPlaceAdd.operations.push_back(secondsOf([&] { check(addModuleToList(m), "add"); }));
        check(takeModuleOutOfList(m), "removal");
    }
    figures.push_back({"The same add, written in place (3RDPARTY.DAT has a second name) / one synced copy",
                       ratioText(inPlaceAdd), "", Verdict::report});
    // The side copy is timed after the loops, on the list back at its original content.
    notes.push_back(formatted("List changes: the side copy 3RDPARTY.DAX takes %s of each.",
                              ms(sideCopySeconds(m, hostListFile(m), repeats)).c_str()));
}

}  // namespace

// The check of boards that no board should be, but any can: how long it
// takes, in seconds, with the finding it must make.
void oddBoardFigures(int repeats, std::vector<Figure>& figures) {
    // This runs max(1, repeats/4) checks per board, so 10 repeats give 2. It passes only when the
    // median is strictly under 2 seconds.
    constexpr double kMostSeconds = 2.0;
    const auto figure = [&](const std::string& what, BenchMachine& m, const std::string& finding) {
        std::vector<double> times;
        for (int i = 0; i < std::max(1, repeats / 4); ++i)
            times.push_back(secondsOf([&] {
                const Findings findings = checkBoard(m.fs);
                bool found = false;
                // A finding matches when its text contains the expected words anywhere.
                for (const Finding& f : findings.all()) found = found || f.what.find(finding) != std::string::npos;
                check(found, "check of an odd board");
            }));
        figures.push_back({what, formatted("%.2f s", median(times)), formatted("under %.0f s", kMostSeconds),
                           meets(median(times) < kMostSeconds)});
    };
    {
        ScratchDir root;
        BenchMachine m(root.path());
        // The 1,000 written records stay at the front. resize_file adds the rest without writing
        // them.
        prepareBoardToCheck(m, 1000);
        // 50 million records, all but the first thousand holes.
        std::filesystem::resize_file(modulePlayerFile(m), 50'000'000ULL * kZolkUserSize);
        figure("zolkcfge --check, ZOLKPPL.DAT of 50,000,000 records, all holes but the first 1,000", m,
               "bytes are holes that hold no data");
    }
    {
        ScratchDir root;
        BenchMachine m(root.path());
        prepareBoardToCheck(m, 1000);
        // The directory gets 100,000 empty files, place000000 to place099999. Entry i of 2,000
        // names PLACE with number i*50 in capitals, so i=3 names PLACE000150, a file that exists
        // under lower-case letters. The last entry names PLACE100000, one past the last file,
        // which is the one that cannot exist.
        constexpr int kFiles = 100'000, kEntries = 2'000;
        std::filesystem::create_directory(m.moduleDir / "places");
        for (int i = 0; i < kFiles; ++i) {
            const int fd = ::open((m.moduleDir / "places" / formatted("place%06d.dat", i)).c_str(),
                                  O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            check(fd >= 0, "directory of many files");
            ::close(fd);
        }
        std::string list;
        for (int i = 0; i < kEntries; ++i)
            list += formatted("%sPLACES\\PLACE%06d.DAT\r\nPlace %d\r\n", fieldText(m.cfg.zolksdir).c_str(),
                              i == kEntries - 1 ? kFiles : i * 50, i);
        // Each entry is a path line and a name line with CRLF endings, and the paths start with
        // the configured module directory.
        writeFileBytes(m.moduleDir / "4THPARTY.DAT", list);
        figure("zolkcfge --check, a module directory of 100,000 files and 2,000 entries in 4THPARTY.DAT "
               "(names in other letter case)", m, "does not exist");
    }
}

// The call order sets the order of the check rows in the table.
void addCheckFigures(int count, int largeCount, int repeats, std::vector<Figure>& figures) {
    checkFigure(count, repeats, figures);
    pinnedCheckFigures(largeCount, repeats, figures);
    oddBoardFigures(repeats, figures);
}

// Each figure builds its own scratch machine, so none reads files left by another. The order here
// is the row order.
void addFileFigures(int count, int repeats, std::vector<Figure>& figures, std::vector<std::string>& notes) {
    deleteFigure(count, repeats, figures, notes);
    inPlaceDeleteFigure(count, repeats, figures);
    lookupFigure(count, repeats, figures);
    advanceFigure(count, repeats, figures, notes);
    listFigures(count, repeats, figures, notes);
}

}  // namespace zolk::bench
