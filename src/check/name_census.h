#pragma once
// The player names of the two player files, gathered in one pass over each
// and compared afterwards: which players of the module the host does not
// know, and which names a file records more than once. Names compare as the
// player files compare them (players/player_names.h).
//
// Of each record only a hash of its name and its number are kept, twelve
// bytes whatever the name: a name is read again from its file only to be
// told, or where two records' hashes are the same within a file, where the
// names themselves decide. A name of the module whose hash no host name has
// is unknown to the host for certain; one whose hash one host name has is
// taken as that name (with a key chosen at random for each census, two
// different names of one hash come about once in about 10^19 pairs).
//
// The names are many and fall anywhere among each other, far beyond what a
// processor's caches hold: each record goes, by its hash, into one of many
// shares small enough to stay in the cache, and each share is compared on
// its own. Each file is gathered in parts, a run of its records each, which
// threads can fill side by side; the shares are compared by several threads
// at once. A share's records lie in chunks taken in turn from one large
// reservation of memory, so that the memory grows in large pages as the
// records come, never page by page.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zolk {

class NameCensus {
public:
    enum class File { host, module };

    // The name that a record of a file carries, read again from the file.
    using NameReader = std::function<std::string(File file, std::uint64_t record)>;
    // The hash of a name under a key; names that compare alike must hash
    // alike, and different names may too.
    using NameHash = std::uint64_t (*)(std::string_view name, std::uint64_t key);

    // Parts for files of about that many records. Throws std::length_error
    // when a file holds more records than can be numbered.
    NameCensus(std::size_t hostRecords, std::size_t moduleRecords, unsigned partsPerFile, NameReader names,
               NameHash hash = nullptr);
    ~NameCensus();
    NameCensus(const NameCensus&) = delete;
    NameCensus& operator=(const NameCensus&) = delete;

    // What a census of that many records of the two files takes, about.
    static std::size_t bytesFor(std::uint64_t records);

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
    struct Entry;
    struct Chunk;
    class Arena;
    class FirstNames;
    struct Found;
    struct Candidate;
    // Where one part's records of a share are: a chain of chunks, the last
    // of them filled up to `at`. What add touches stands here, so that it
    // reads nothing from the chunk it writes to.
    struct Share {
        Entry* at = nullptr;
        Entry* end = nullptr;
        Chunk* head = nullptr;
        Chunk* tail = nullptr;
    };
    // What one part's records went into. Each stands in cache lines of its
    // own, so that the threads that fill them do not slow each other.
    struct alignas(64) Part {
        std::vector<Share> shares;
        std::uint32_t nextRecord = 0;
        char* spare = nullptr;  // chunks taken from the arena, not yet used
        char* spareEnd = nullptr;
    };
    Part& partOf(File file, unsigned part) { return parts_[(file == File::host ? 0 : partsPerFile_) + part]; }
    Chunk* newChunk(Part& part);
    void addToNewChunk(Part& part, Share& share);
    template <typename Take>
    void eachEntry(std::size_t share, Take&& take) const;
    void compareShares(std::size_t from, std::size_t to, Found& found) const;
    void settleCandidates(std::vector<Candidate>& candidates, Found& found) const;
    std::string nameOf(File file, std::uint64_t record) const;

    unsigned partsPerFile_;
    unsigned shareBits_ = 0;
    std::uint64_t records_[2];
    NameReader names_;
    NameHash hash_;
    std::uint64_t key_;
    std::unique_ptr<Arena> arena_;
    std::vector<Part> parts_;  // the host's parts, then the module's, each in file order
};

}  // namespace zolk
