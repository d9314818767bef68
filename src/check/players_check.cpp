// The host's and the module's player files: there, made of whole records, every player of
// the module known to the host, and no name recorded twice.
#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <new>
#include <optional>
#include <stdexcept>
#include <thread>

#include "check/board_places.h"
#include "check/census_room.h"
#include "check/name_census.h"
#include "players/record_blocks.h"
#include "players/tarq_user.h"
#include "players/zolk_user.h"

namespace zolk {

namespace {

constexpr std::size_t kNamesShown = 10;
// Each file is read in this many parts, so that the parts of both files
// share out evenly among the threads that read them.
constexpr unsigned kPartsPerFile = 4;
// A thread is worth its start for this much of the files to read, or for
// this many records to compare: fewer do the work of small files sooner,
// above all on a busy machine, where each thread waits for a core.
constexpr std::uint64_t kBytesPerThread = std::uint64_t{16} << 20;
constexpr std::uint64_t kRecordsPerThread = 128 * 1024;
// Holes that make up more than half of a player file and more than this
// are no players: the file is not read.
constexpr std::uint64_t kMostHoleBytes = std::uint64_t{64} << 20;

using NameOfRecord = std::string_view (*)(const std::uint8_t* record);

struct PlayerFile {
    std::string name;
    Looked looked;
    std::size_t recordSize;
    NameCensus::File whose;
    NameOfRecord playerName;
    const char* other;  // the file its names are compared with
    // What reading it found, told once all is read.
    int error = 0;
    std::size_t trailing = 0;
    std::uint64_t size = 0;
    bool compared = true;  // false for a file too large or hollow to compare
    bool read() const { return looked.file && compared && error == 0; }
    std::uint64_t records() const { return looked.file && compared ? size / recordSize : 0; }
};

void measure(PlayerFile& file) {
    struct stat info;
    if (file.looked.file && ::fstat(file.looked.file.fd(), &info) == 0)
        file.size = static_cast<std::uint64_t>(info.st_size);
}

std::string mebibytes(std::uint64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MiB"; }

void notCompared(PlayerFile& file, const std::string& why, Findings& findings) {
    file.compared = false;
    findings.error(file.name, std::to_string(file.size) + " bytes, " +
                                  counted(static_cast<long long>(file.size / file.recordSize), "record", "records") +
                                  ", " + why + ": its names were not compared with " + file.other +
                                  ", nor for names recorded twice");
}

// A file whose holes are most of it claims records that nobody wrote.
void leaveOutHollow(PlayerFile& file, Findings& findings) {
    if (!file.looked.file || !file.compared || file.size < kMostHoleBytes) return;
    const std::optional<std::uint64_t> holes = holeBytes(file.looked.file.fd(), file.size);
    if (holes && *holes > kMostHoleBytes && *holes > file.size / 2)
        notCompared(file,
                    "of which " + std::to_string(*holes) +
                        " bytes are holes that hold no data and read as empty records",
                    findings);
}

// The larger file first, while the names of both would take more memory
// than the machine gives.
void leaveOutTooLarge(PlayerFile& host, PlayerFile& module, Findings& findings) {
    const std::uint64_t available = memoryAvailable();
    while (NameCensus::bytesFor(host.records() + module.records()) > available) {
        PlayerFile& larger = host.records() >= module.records() ? host : module;
        notCompared(larger,
                    "whose names would take about " + mebibytes(NameCensus::bytesFor(larger.records())) +
                        " of memory to compare, more than the " + mebibytes(available) + " this machine gives",
                    findings);
    }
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
void readPart(const DosFs& fs, PlayerFile& file, NameCensus& census, unsigned part, int& error) {
    const NameCensus::Run run = census.run(file.whose, part);
    const RecordsRead read = eachRecordOfRun<kRecordSize>(
        fs.io(), file.looked.file.fd(), run.first, run.count, run.toTheEnd,
        [&](const std::uint8_t* record) { census.add(file.playerName(record), file.whose, part); });
    error = read.error;
    if (run.toTheEnd) file.trailing = read.trailing;
}

// Reads the names of records back for the census: a block of records at a
// time, held for the next, so that names asked for in file order read the
// file forward. A record that is no longer there has no name.
class NamesReadBack {
public:
    NamesReadBack(const DosFs& fs, const PlayerFile& host, const PlayerFile& module)
        : fs_(fs), files_{&host, &module} {}

    std::string operator()(NameCensus::File whose, std::uint64_t record) {
        Held& held = held_[whose == NameCensus::File::host ? 0 : 1];
        const PlayerFile& file = *files_[whose == NameCensus::File::host ? 0 : 1];
        if (record < held.first || record >= held.first + held.count) {
            held.bytes.resize(64 * file.recordSize);
            const ssize_t got = fs_.io().pread(file.looked.file.fd(), held.bytes.data(), held.bytes.size(),
                                               static_cast<off_t>(record * file.recordSize));
            held.first = record;
            held.count = got > 0 ? static_cast<std::size_t>(got) / file.recordSize : 0;
            if (held.count == 0) return {};
        }
        return std::string(file.playerName(&held.bytes[(record - held.first) * file.recordSize]));
    }

private:
    struct Held {
        std::vector<std::uint8_t> bytes;
        std::uint64_t first = 0;
        std::size_t count = 0;
    };
    const DosFs& fs_;
    const PlayerFile* files_[2];
    Held held_[2];
};

void reportReading(const PlayerFile& file, Findings& findings) {
    if (!file.looked.file || !file.compared) return;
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
    PlayerFile host{placed(kHostPlayers, places), {}, kTarquserSize, NameCensus::File::host, storedHostPlayerName,
                    "the module's players"};
    PlayerFile module{placed(kModulePlayers, places), {}, kZolkUserSize, NameCensus::File::module, storedPlayerName,
                      "the host's players"};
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
    measure(host);
    measure(module);
    leaveOutTooLarge(host, module, findings);
    leaveOutHollow(host, findings);
    leaveOutHollow(module, findings);

    NameCensus::Outcome outcome;
    // The two files are read side by side, in parts that as many threads as
    // the machine has cores read at once, as fast as it reads them, and
    // their names compared by as many threads.
    const unsigned cores = usableCores();
    const auto threadsFor = [cores](std::uint64_t work, std::uint64_t perThread) {
        return static_cast<unsigned>(std::clamp<std::uint64_t>(work / perThread, 1, cores));
    };
    const std::uint64_t bytes = (host.compared ? host.size : 0) + (module.compared ? module.size : 0);
    try {
        NamesReadBack namesReadBack(fs, host, module);
        NameCensus census(host.records(), module.records(), kPartsPerFile, std::ref(namesReadBack));
        std::vector<int> errors(2 * census.partsPerFile());
        // The parts, the host's larger ones first, each read whole by one of
        // as many threads as there are cores, whichever is free.
        std::vector<std::function<void()>> parts;
        for (unsigned part = 0; part < census.partsPerFile(); ++part)
            if (host.looked.file && host.compared)
                parts.push_back([&, part] { readPart<kTarquserSize>(fs, host, census, part, errors[part]); });
        for (unsigned part = 0; part < census.partsPerFile(); ++part)
            if (module.looked.file && module.compared)
                parts.push_back([&, part] {
                    readPart<kZolkUserSize>(fs, module, census, part, errors[census.partsPerFile() + part]);
                });
        std::atomic<std::size_t> next{0};
        const auto readParts = [&] {
            for (std::size_t part; (part = next++) < parts.size();) parts[part]();
        };
        {
            std::vector<std::future<void>> readers;
            for (unsigned reader = 1; reader < std::min<std::size_t>(threadsFor(bytes, kBytesPerThread), parts.size());
                 ++reader)
                readers.push_back(std::async(std::launch::async, readParts));
            // Every reader is waited for before a failure goes on.
            std::exception_ptr failure;
            try {
                readParts();
            } catch (...) {
                failure = std::current_exception();
                next = parts.size();
            }
            for (std::future<void>& reader : readers) {
                try {
                    reader.get();
                } catch (...) {
                    failure = std::current_exception();
                    next = parts.size();
                }
            }
            if (failure) std::rethrow_exception(failure);
        }
        for (unsigned part = 0; part < census.partsPerFile(); ++part) {
            if (!host.error) host.error = errors[part];
            if (!module.error) module.error = errors[census.partsPerFile() + part];
        }
        outcome = census.compare(kNamesShown, threadsFor(host.records() + module.records(), kRecordsPerThread));
    } catch (const std::length_error& tooMany) {
        findings.error(module.looked.file ? module.name : host.name, tooMany.what());
        return;
    } catch (const std::bad_alloc&) {
        // The files grew past what the machine gives while they were read.
        findings.error(module.looked.file ? module.name : host.name,
                       "the memory ran out while the player names were compared: they were not compared");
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
