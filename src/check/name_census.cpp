#include "check/name_census.h"

#include <sys/mman.h>

#include <algorithm>
#include <future>
#include <limits>
#include <mutex>
#include <new>
#include <random>
#include <stdexcept>
#include <unordered_map>

#include "players/player_names.h"

namespace zolk {

namespace {

// About this many records of the two files to a share keep a share's
// records and its table in a processor's second-level cache.
constexpr std::size_t kRecordsPerShare = 2048;
constexpr unsigned kMostShareBits = 12;
// A share's table starts at no more slots than this; one that holds more
// records than its share (many records of few names) grows as names come.
constexpr std::size_t kMostSlotsAtFirst = std::size_t{1} << 16;

constexpr std::size_t kChunkBytes = 512;
constexpr std::size_t kEntriesPerChunk = (kChunkBytes - 8) / 12;
// A part takes this many chunks from the arena at a time.
constexpr std::size_t kChunksPerTake = 32;
// Large pages: the arena grows and is given back in these.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t roundedUp(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

// The name as the census compares it: A-Z as capitals, without trailing
// spaces, CR and LF.
std::string comparedForm(std::string_view name) {
    std::string form(trimmed(name));
    for (char& c : form)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return form;
}

std::uint64_t randomKey() {
    std::random_device random;
    return std::uint64_t{random()} << 32 ^ random();
}

}  // namespace

// A record as kept: the hash of its name and its number in its file, in
// words of four bytes so that an entry takes twelve.
struct NameCensus::Entry {
    std::uint32_t hashLow;
    std::uint32_t hashHigh;
    std::uint32_t record;
    std::uint64_t hash() const { return std::uint64_t{hashHigh} << 32 | hashLow; }
};

struct NameCensus::Chunk {
    Chunk* next;
    Entry entries[kEntriesPerChunk];
};

// Chunks for all parts from one large reservation of address space, which
// takes memory only where it is written; it grows by another reservation
// when the files grew while they were read.
class NameCensus::Arena {
public:
    explicit Arena(std::size_t expected) { reserve(expected); }
    ~Arena() {
        for (const Region& region : regions_) ::munmap(region.base, region.size);
    }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    char* take(std::size_t bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (used_ + bytes > regions_.back().size) reserve(std::max(bytes, regions_.back().size));
        char* taken = regions_.back().base + used_;
        used_ += bytes;
        return taken;
    }

private:
    struct Region {
        char* base;
        std::size_t size;
    };
    void reserve(std::size_t bytes) {
        bytes = roundedUp(bytes, kLargePage);
        void* base = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (base == MAP_FAILED) throw std::bad_alloc();
        // Large pages where the system gives them: a fault for each 2 MiB
        // rather than for each 4 KiB.
        ::madvise(base, bytes, MADV_HUGEPAGE);
        regions_.push_back({static_cast<char*>(base), bytes});
        used_ = 0;
    }
    std::mutex mutex_;
    std::vector<Region> regions_;
    std::size_t used_ = 0;  // of the last region
};

// The first records of a finding in file order, however the shares come,
// and how many there are.
class NameCensus::FirstNames {
public:
    explicit FirstNames(std::size_t shown = 0) : shown_(shown) {}

    void add(std::uint32_t record) {
        ++count_;
        // A heap whose top is the latest record kept.
        if (kept_.size() < shown_) {
            kept_.push_back(record);
            std::push_heap(kept_.begin(), kept_.end());
        } else if (shown_ > 0 && record < kept_.front()) {
            std::pop_heap(kept_.begin(), kept_.end());
            kept_.back() = record;
            std::push_heap(kept_.begin(), kept_.end());
        }
    }
    void add(const FirstNames& other) {
        for (const std::uint32_t record : other.kept_) add(record);
        count_ += other.count_ - static_cast<long long>(other.kept_.size());
    }
    // The names of the records kept, read again from their file.
    NameCensus::Names names(const NameCensus& census, NameCensus::File file) const {
        std::vector<std::uint32_t> inOrder = kept_;
        std::sort(inOrder.begin(), inOrder.end());
        NameCensus::Names names{count_, {}};
        for (const std::uint32_t record : inOrder) names.first.push_back(census.nameOf(file, record));
        return names;
    }

private:
    std::size_t shown_;
    long long count_ = 0;
    std::vector<std::uint32_t> kept_;
};

// A record whose hash another record of its file has too: the names decide.
struct NameCensus::Candidate {
    std::uint64_t hash;
    std::uint32_t record;
    std::uint8_t file;  // 0 the host's, 1 the module's
};

struct NameCensus::Found {
    explicit Found(std::size_t shown) : unknown(shown), repeated{FirstNames(shown), FirstNames(shown)} {}
    FirstNames unknown, repeated[2];
    std::vector<Candidate> candidates;
};

NameCensus::NameCensus(std::size_t hostRecords, std::size_t moduleRecords, unsigned partsPerFile, NameReader names,
                       NameHash hash)
    : partsPerFile_(std::max(1u, partsPerFile)),
      records_{hostRecords, moduleRecords},
      names_(std::move(names)),
      hash_(hash ? hash : [](std::string_view name, std::uint64_t key) { return playerNameHash(name, key); }),
      key_(randomKey()) {
    for (const std::uint64_t records : records_)
        if (records >= std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("too many players to compare");
    const std::size_t all = hostRecords + moduleRecords;
    while (shareBits_ < kMostShareBits && (all >> shareBits_) > kRecordsPerShare) ++shareBits_;
    const std::size_t shares = std::size_t{1} << shareBits_;
    parts_.resize(2 * partsPerFile_);
    // Room for every record, for a chunk begun in each share of each part,
    // and for the chunks each part holds in hand.
    arena_ = std::make_unique<Arena>(bytesFor(all) + parts_.size() * (shares + kChunksPerTake) * kChunkBytes);
    for (const File file : {File::host, File::module}) {
        for (unsigned index = 0; index < partsPerFile_; ++index) {
            Part& part = partOf(file, index);
            part.nextRecord = static_cast<std::uint32_t>(run(file, index).first);
            part.shares.resize(shares);
        }
    }
}

NameCensus::~NameCensus() = default;

std::size_t NameCensus::bytesFor(std::uint64_t records) {
    return static_cast<std::size_t>((records + kEntriesPerChunk - 1) / kEntriesPerChunk * kChunkBytes);
}

NameCensus::Run NameCensus::run(File file, unsigned part) const {
    const std::uint64_t records = records_[file == File::host ? 0 : 1];
    const std::uint64_t first = records * part / partsPerFile_;
    return Run{first, records * (part + 1) / partsPerFile_ - first, part + 1 == partsPerFile_};
}

NameCensus::Chunk* NameCensus::newChunk(Part& part) {
    static_assert(sizeof(Entry) == 12 && sizeof(Chunk) <= kChunkBytes);
    if (part.spare == part.spareEnd) {
        part.spare = arena_->take(kChunksPerTake * kChunkBytes);
        part.spareEnd = part.spare + kChunksPerTake * kChunkBytes;
    }
    Chunk* chunk = new (part.spare) Chunk;
    part.spare += kChunkBytes;
    chunk->next = nullptr;
    return chunk;
}

void NameCensus::addToNewChunk(Part& part, Share& share) {
    Chunk* fresh = newChunk(part);
    (share.tail ? share.tail->next : share.head) = fresh;
    share.tail = fresh;
    share.at = fresh->entries;
    share.end = fresh->entries + kEntriesPerChunk;
}

void NameCensus::add(std::string_view name, File file, unsigned index) {
    const std::uint64_t hash = hash_(name, key_);
    Part& part = partOf(file, index);
    if (part.nextRecord == std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("too many players to compare");
    const std::uint32_t record = part.nextRecord++;
    Share& share = part.shares[shareBits_ ? hash >> (64 - shareBits_) : 0];
    if (share.at == share.end) addToNewChunk(part, share);
    *share.at++ = Entry{static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(hash >> 32), record};
}

template <typename Take>
void NameCensus::eachEntry(std::size_t share, Take&& take) const {
    // The host's records first, then the module's, each file's in the
    // order of its records.
    for (std::size_t partIndex = 0; partIndex < parts_.size(); ++partIndex) {
        const std::uint8_t file = partIndex < partsPerFile_ ? 0 : 1;
        const Share& held = parts_[partIndex].shares[share];
        for (const Chunk* chunk = held.head; chunk; chunk = chunk->next) {
            const Entry* end = chunk == held.tail ? held.at : chunk->entries + kEntriesPerChunk;
            for (const Entry* entry = chunk->entries; entry < end; ++entry) take(*entry, file);
        }
    }
}

std::string NameCensus::nameOf(File file, std::uint64_t record) const {
    return std::string(trimmed(names_(file, record)));
}

void NameCensus::compareShares(std::size_t from, std::size_t to, Found& found) const {
    // Each hash of a share once: how often each file has it (two for two
    // or more), and the first record of the module that has it.
    struct Slot {
        std::uint64_t hash;
        std::uint32_t moduleRecord;
        std::uint8_t count[2];
        bool used() const { return count[0] | count[1]; }
    };
    std::vector<Slot> slots;
    std::size_t mask = 0, used = 0;
    const auto slotOf = [&](std::uint64_t hash) -> Slot& {
        std::size_t i = hash & mask;
        while (slots[i].used() && slots[i].hash != hash) i = (i + 1) & mask;
        return slots[i];
    };
    // A table half full at most; one share that holds many records of few
    // names (a file of empty records) keeps it small.
    const auto grow = [&] {
        std::vector<Slot> old(std::max<std::size_t>(64, 2 * slots.size()), Slot{});
        old.swap(slots);
        mask = slots.size() - 1;
        for (const Slot& slot : old)
            if (slot.used()) slotOf(slot.hash) = slot;
    };
    for (std::size_t share = from; share < to; ++share) {
        std::size_t entries = 0;
        for (const Part& part : parts_) {
            const Share& held = part.shares[share];
            for (const Chunk* chunk = held.head; chunk; chunk = chunk->next)
                entries += chunk == held.tail ? static_cast<std::size_t>(held.at - chunk->entries) : kEntriesPerChunk;
        }
        // Room for them all, half full; a share of more grows as it fills.
        std::size_t size = 64;
        while (size < 2 * entries && size < kMostSlotsAtFirst) size *= 2;
        slots.assign(size, Slot{});
        mask = size - 1;
        used = 0;
        eachEntry(share, [&](const Entry& entry, std::uint8_t file) {
            const std::uint64_t hash = entry.hash();
            Slot* slot = &slotOf(hash);
            if (!slot->used()) {
                if (2 * (used + 1) > slots.size()) {
                    grow();
                    slot = &slotOf(hash);
                }
                ++used;
                slot->hash = hash;
            }
            if (file == 1 && slot->count[1] == 0) slot->moduleRecord = entry.record;
            if (slot->count[file] < 2) ++slot->count[file];
        });
        bool twice = false;
        for (const Slot& slot : slots) {
            if (slot.count[0] >= 2 || slot.count[1] >= 2)
                twice = true;
            else if (slot.count[1] == 1 && slot.count[0] == 0)
                found.unknown.add(slot.moduleRecord);
        }
        if (!twice) continue;
        // Every record of a hash that a file has twice: the names decide.
        eachEntry(share, [&](const Entry& entry, std::uint8_t file) {
            const Slot& slot = slotOf(entry.hash());
            if (slot.count[0] >= 2 || slot.count[1] >= 2)
                found.candidates.push_back({entry.hash(), entry.record, file});
        });
    }
}

void NameCensus::settleCandidates(std::vector<Candidate>& candidates, Found& found) const {
    // The names read in file order, so that the file is read forward.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.file != b.file ? a.file < b.file : a.record < b.record;
    });
    std::vector<std::string> forms;
    forms.reserve(candidates.size());
    for (const Candidate& candidate : candidates)
        forms.push_back(comparedForm(names_(candidate.file ? File::module : File::host, candidate.record)));
    // Then by hash, each hash's records the host's first, each file's in
    // file order: as the shares compare them.
    std::vector<std::uint32_t> order(candidates.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return candidates[a].hash < candidates[b].hash; });
    struct Seen {
        std::uint32_t count[2] = {0, 0};
    };
    std::unordered_map<std::string_view, Seen> names;
    for (std::size_t at = 0; at < order.size();) {
        const std::uint64_t hash = candidates[order[at]].hash;
        names.clear();
        for (; at < order.size() && candidates[order[at]].hash == hash; ++at) {
            const Candidate& candidate = candidates[order[at]];
            Seen& seen = names[forms[order[at]]];
            const std::uint32_t times = ++seen.count[candidate.file];
            if (times == 2) found.repeated[candidate.file].add(candidate.record);
            if (candidate.file == 1 && times == 1 && seen.count[0] == 0) found.unknown.add(candidate.record);
        }
    }
}

NameCensus::Outcome NameCensus::compare(std::size_t shown, unsigned threads) const {
    const std::size_t shares = std::size_t{1} << shareBits_;
    threads = static_cast<unsigned>(std::clamp<std::size_t>(threads, 1, shares));
    std::vector<Found> found(threads, Found(shown));
    std::vector<std::future<void>> helpers;
    for (unsigned t = 1; t < threads; ++t)
        helpers.push_back(std::async(
            std::launch::async, [&, t] { compareShares(shares * t / threads, shares * (t + 1) / threads, found[t]); }));
    compareShares(0, shares / threads, found[0]);
    for (std::future<void>& helper : helpers) helper.get();
    for (unsigned t = 1; t < threads; ++t) {
        found[0].unknown.add(found[t].unknown);
        for (std::size_t file = 0; file < 2; ++file) found[0].repeated[file].add(found[t].repeated[file]);
        found[0].candidates.insert(found[0].candidates.end(), found[t].candidates.begin(), found[t].candidates.end());
    }
    settleCandidates(found[0].candidates, found[0]);
    return Outcome{found[0].unknown.names(*this, File::module), found[0].repeated[0].names(*this, File::host),
                   found[0].repeated[1].names(*this, File::module)};
}

}  // namespace zolk
