#pragma once
// The player names of the two player files, gathered in one pass over each
// and compared afterwards: which players of the module the host does not
// know, and which names a file records more than once. Names compare as the
// player files compare them (players/player_names.h).
//
// The names are many and fall anywhere among each other, far beyond what a
// processor's caches hold: each name goes, by its hash, into one of many
// shares small enough to stay in the cache, and each share is compared on
// its own. Each file is gathered in parts, a run of its records each, which
// threads can fill side by side; the shares are compared by several threads
// at once. The memory grows with the number of records, by about 16 bytes
// beside each name's characters, never with the records' other bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zolk {

class NameCensus {
public:
    enum class File { host, module };

    // Parts for files of about that many records. Throws std::length_error
    // when a file holds more records than can be numbered.
    NameCensus(std::size_t hostRecords, std::size_t moduleRecords, unsigned partsPerFile);

    // The run of a file's records that a part gathers: count records from
    // record first on; the last part takes every record to the end of the
    // file, however many there are by then.
    struct Run {
        std::uint64_t first;
        std::uint64_t count;
        bool toTheEnd;
    };
    unsigned partsPerFile() const { return partsPerFile_; }
    Run run(File file, unsigned part) const;

    // Notes the name of the next record of a part. Each part is filled by
    // one thread at a time; different parts, by threads side by side.
    void add(std::string_view name, File file, unsigned part);

    // Names found for a finding: how many, and the first of them in file
    // order.
    struct Names {
        long long count = 0;
        std::vector<std::string> first;
    };
    struct Outcome {
        Names unknownToHost;  // players of the module that no host record carries
        Names repeatedInHost, repeatedInModule;
    };
    // Compares what was added, with up to that many threads; the names
    // found, the first `shown` of each.
    Outcome compare(std::size_t shown, unsigned threads) const;

private:
    // The names of one part that fall in a share, one after another, as
    // they came.
    struct Share {
        // Not set to zeros first: only what is written is ever touched.
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
        std::size_t size = 0;  // of bytes, in use
        std::size_t entries = 0;
    };
    // What one part's names went into. Each stands in cache lines of its
    // own, so that the threads that fill them do not slow each other.
    struct alignas(64) Part {
        std::vector<Share> shares;
        std::uint32_t nextRecord = 0;
    };
    class FirstNames;
    struct Found;
    Part& partOf(File file, unsigned part) { return parts_[(file == File::host ? 0 : partsPerFile_) + part]; }
    void compareShares(std::size_t from, std::size_t to, Found& found) const;

    unsigned partsPerFile_;
    unsigned shareBits_ = 0;
    std::uint64_t records_[2];
    std::vector<Part> parts_;  // the host's parts, then the module's, each in file order
};

}  // namespace zolk
