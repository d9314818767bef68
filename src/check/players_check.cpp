// player.dat and ZOLKPPL.DAT: there, made of whole records, every player of
// the module known to the host, and no name recorded twice.
#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <future>
#include <stdexcept>
#include <thread>

#include "check/board_places.h"
#include "check/name_census.h"
#include "players/record_blocks.h"
#include "players/tarq_user.h"
#include "players/zolk_user.h"

namespace zolk {

namespace {

constexpr std::size_t kNamesShown = 10;
// More threads than this for a file read no faster.
constexpr unsigned kMostPartsPerFile = 4;

struct PlayerFile {
    std::string name;
    Looked looked;
    std::size_t recordSize;
    NameCensus::File whose;
    // What reading it found, told once all is read.
    int error = 0;
    std::size_t trailing = 0;
    bool read() const { return looked.file && error == 0; }
};

std::size_t recordsIn(const PlayerFile& file) {
    struct stat info;
    return file.looked.file && ::fstat(file.looked.file.fd(), &info) == 0
               ? static_cast<std::size_t>(info.st_size) / file.recordSize
               : 0;
}

// The cores this process may run on.
unsigned usableCores() {
    cpu_set_t cores;
    if (::sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Notes the names of the records of a part of the file; the part that runs
// to the end of the file notes the trailing piece.
template <std::size_t kRecordSize>
void readPart(const DosFs& fs, PlayerFile& file, NameCensus& census, unsigned part,
              std::string_view (*playerName)(const std::uint8_t* record), int& error) {
    const NameCensus::Run run = census.run(file.whose, part);
    const RecordsRead read = eachRecordOfRun<kRecordSize>(
        fs.io(), file.looked.file.fd(), run.first, run.count, run.toTheEnd,
        [&](const std::uint8_t* record) { census.add(playerName(record), file.whose, part); });
    error = read.error;
    if (run.toTheEnd) file.trailing = read.trailing;
}

void reportReading(const PlayerFile& file, Findings& findings) {
    if (!file.looked.file) return;
    if (file.error) findings.error(file.name, "cannot be read to its end: " + reasonText(file.error));
    if (!file.error && file.trailing)
        findings.warning(
            file.name, "ends in a piece of " + counted(static_cast<long long>(file.trailing), "byte", "bytes") +
                           ", shorter than a record of " + std::to_string(file.recordSize) + " bytes: it is not read");
}

// "1 player ...: "Ann"", or the count and the first ten.
void reportNames(const NameCensus::Names& names, const std::string& file, const char* one, const char* many,
                 Findings& findings) {
    if (names.count == 0) return;
    std::string text = counted(names.count, one, many) +
                       (names.count > static_cast<long long>(names.first.size()) ? ", the first ten: " : ": ");
    for (std::size_t i = 0; i < names.first.size(); ++i) text += (i ? ", \"" : "\"") + names.first[i] + "\"";
    findings.warning(file, text);
}

}  // namespace

void checkPlayers(const DosFs& fs, const BoardPlaces& places, Findings& findings) {
    PlayerFile host{hostPlayersName(places), {}, kTarquserSize, NameCensus::File::host};
    PlayerFile module{modulePlayersName(places), {}, kZolkUserSize, NameCensus::File::module};
    if (places.hostDirUsable) {
        host.looked = openForLook(fs, host.name, OpenMode::readBinary, findings);
        if (host.looked.missing) findings.warning(host.name, "missing: the host game has no players yet");
    }
    if (places.moduleDirUsable) {
        module.looked = openForLook(fs, module.name, OpenMode::readBinary, findings);
        // The module's game program makes its player file at the first game,
        // and the editor copes without it: a new board is not a broken one.
        if (module.looked.missing) findings.warning(module.name, "missing: no one has played the module yet");
    }

    NameCensus::Outcome outcome;
    // The two files are read side by side, each in parts that threads read
    // at once, as fast as the machine reads them, and their names compared
    // by as many threads as it has cores.
    const unsigned cores = usableCores();
    try {
        NameCensus census(recordsIn(host), recordsIn(module), std::clamp(cores / 2, 1u, kMostPartsPerFile));
        std::vector<int> errors(2 * census.partsPerFile());
        {
            std::vector<std::future<void>> readers;
            for (unsigned part = 0; part < census.partsPerFile(); ++part) {
                if (host.looked.file)
                    readers.push_back(std::async(std::launch::async, [&, part] {
                        readPart<kTarquserSize>(fs, host, census, part, storedHostPlayerName, errors[part]);
                    }));
                if (module.looked.file)
                    readers.push_back(std::async(std::launch::async, [&, part] {
                        readPart<kZolkUserSize>(fs, module, census, part, storedPlayerName,
                                                errors[census.partsPerFile() + part]);
                    }));
            }
            // Every reader is waited for before a failure goes on.
            std::exception_ptr failure;
            for (std::future<void>& reader : readers) {
                try {
                    reader.get();
                } catch (...) {
                    failure = std::current_exception();
                }
            }
            if (failure) std::rethrow_exception(failure);
        }
        for (unsigned part = 0; part < census.partsPerFile(); ++part) {
            if (!host.error) host.error = errors[part];
            if (!module.error) module.error = errors[census.partsPerFile() + part];
        }
        outcome = census.compare(kNamesShown, cores);
    } catch (const std::length_error& tooMany) {
        findings.error(module.looked.file ? module.name : host.name, tooMany.what());
        return;
    }
    reportReading(host, findings);
    reportReading(module, findings);
    if (host.read())
        reportNames(outcome.repeatedInHost, host.name, "name recorded more than once", "names recorded more than once",
                    findings);
    if (module.read()) {
        reportNames(outcome.repeatedInModule, module.name, "name recorded more than once",
                    "names recorded more than once", findings);
        if (host.read())
            reportNames(outcome.unknownToHost, module.name, "player of the module unknown to the host",
                        "players of the module unknown to the host", findings);
    }
}

}  // namespace zolk
