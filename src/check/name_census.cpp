#include "check/name_census.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <limits>
#include <stdexcept>

#include "players/player_names.h"

namespace zolk {

namespace {

// About this many names of each file to a share keep a share's names and
// its table in a processor's second-level cache.
constexpr std::size_t kNamesPerShare = 2048;
constexpr unsigned kMostShareBits = 12;

// How a name is kept in its share: its hash, the number of its record in
// its file, its length and its characters.
constexpr std::size_t kHeadBytes = 8 + 4 + 1;

struct Entry {
    std::uint64_t hash;
    std::uint32_t record;
    std::string_view name;
    std::size_t size;  // the bytes it takes in its share
};

Entry entryAt(const char* at) {
    Entry entry;
    std::memcpy(&entry.hash, at, 8);
    std::memcpy(&entry.record, at + 8, 4);
    const auto length = static_cast<unsigned char>(at[12]);
    entry.name = {at + kHeadBytes, length};
    entry.size = kHeadBytes + length;
    return entry;
}

}  // namespace

// The first names of a finding in file order, however the shares come, and
// how many there are.
class NameCensus::FirstNames {
public:
    explicit FirstNames(std::size_t shown = 0) : shown_(shown) {}

    void add(std::uint32_t record, std::string_view name) {
        ++count_;
        // A heap whose top is the latest record kept.
        if (kept_.size() < shown_) {
            kept_.push_back({record, name});
            std::push_heap(kept_.begin(), kept_.end(), earlier);
        } else if (shown_ > 0 && record < kept_.front().record) {
            std::pop_heap(kept_.begin(), kept_.end(), earlier);
            kept_.back() = {record, name};
            std::push_heap(kept_.begin(), kept_.end(), earlier);
        }
    }
    void add(const FirstNames& other) {
        for (const Kept& kept : other.kept_) add(kept.record, kept.name);
        count_ += other.count_ - static_cast<long long>(other.kept_.size());
    }
    NameCensus::Names names() const {
        std::vector<Kept> inOrder = kept_;
        std::sort(inOrder.begin(), inOrder.end(), earlier);
        NameCensus::Names names{count_, {}};
        for (const Kept& kept : inOrder) names.first.emplace_back(kept.name);
        return names;
    }

private:
    struct Kept {
        std::uint32_t record;
        std::string_view name;
    };
    static bool earlier(const Kept& a, const Kept& b) { return a.record < b.record; }
    std::size_t shown_;
    long long count_ = 0;
    std::vector<Kept> kept_;
};

struct NameCensus::Found {
    explicit Found(std::size_t shown) : unknown(shown), repeated{FirstNames(shown), FirstNames(shown)} {}
    FirstNames unknown, repeated[2];
};

NameCensus::NameCensus(std::size_t hostRecords, std::size_t moduleRecords, unsigned partsPerFile)
    : partsPerFile_(std::max(1u, partsPerFile)), records_{hostRecords, moduleRecords} {
    for (const std::uint64_t records : records_)
        if (records >= std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("too many players to compare");
    const std::size_t most = std::max(hostRecords, moduleRecords);
    while (shareBits_ < kMostShareBits && (most >> shareBits_) > kNamesPerShare) ++shareBits_;
    parts_.resize(2 * partsPerFile_);
    for (const File file : {File::host, File::module}) {
        for (unsigned index = 0; index < partsPerFile_; ++index) {
            Part& part = partOf(file, index);
            const Run records = run(file, index);
            part.nextRecord = static_cast<std::uint32_t>(records.first);
            part.shares.resize(std::size_t{1} << shareBits_);
            // Room for names of about twelve characters, so that a share
            // seldom moves as it grows.
            for (Share& share : part.shares) {
                share.capacity = (records.count >> shareBits_) * (kHeadBytes + 12) * 9 / 8 + 64;
                share.bytes.reset(new char[share.capacity]);
            }
        }
    }
}

NameCensus::Run NameCensus::run(File file, unsigned part) const {
    const std::uint64_t records = records_[file == File::host ? 0 : 1];
    const std::uint64_t first = records * part / partsPerFile_;
    return Run{first, records * (part + 1) / partsPerFile_ - first, part + 1 == partsPerFile_};
}

void NameCensus::add(std::string_view name, File file, unsigned index) {
    // A name is at most a record's field, and never longer than its length
    // byte can say.
    name = trimmed(name).substr(0, 255);
    const std::uint64_t hash = playerNameHash(name);
    Part& part = partOf(file, index);
    if (part.nextRecord == std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("too many players to compare");
    const std::uint32_t record = part.nextRecord++;
    Share& share = part.shares[shareBits_ ? hash >> (64 - shareBits_) : 0];
    const std::size_t need = kHeadBytes + name.size();
    if (share.size + need > share.capacity) {
        share.capacity = 2 * (share.size + need);
        std::unique_ptr<char[]> more(new char[share.capacity]);
        std::memcpy(more.get(), share.bytes.get(), share.size);
        share.bytes = std::move(more);
    }
    char* at = share.bytes.get() + share.size;
    std::memcpy(at, &hash, 8);
    std::memcpy(at + 8, &record, 4);
    at[12] = static_cast<char>(name.size());
    std::memcpy(at + kHeadBytes, name.data(), name.size());
    share.size += need;
    ++share.entries;
}

void NameCensus::compareShares(std::size_t from, std::size_t to, Found& found) const {
    // The names of a share, each once: its first entry (null for an empty
    // slot), the high half of its hash, and the files it was found in.
    enum Flag : std::uint8_t { inHost = 1, inModule = 2, repeatedInHost = 4, repeatedInModule = 8 };
    struct Slot {
        const char* first;
        std::uint32_t tag;
        std::uint8_t flags;
    };
    std::vector<Slot> slots;
    for (std::size_t index = from; index < to; ++index) {
        std::size_t entries = 0;
        for (const Part& part : parts_) entries += part.shares[index].entries;
        std::size_t size = 16;
        while (size < 2 * entries) size *= 2;
        slots.assign(size, Slot{nullptr, 0, 0});
        const std::size_t mask = size - 1;
        // The host's names first, then the module's, each file's in the
        // order of its records: a module's name is unknown to the host when
        // no host entry carries it.
        for (std::size_t partIndex = 0; partIndex < parts_.size(); ++partIndex) {
            const std::size_t file = partIndex < partsPerFile_ ? 0 : 1;
            const Share& share = parts_[partIndex].shares[index];
            const std::uint8_t seen = file == 0 ? inHost : inModule;
            const std::uint8_t repeated = file == 0 ? repeatedInHost : repeatedInModule;
            for (const char* at = share.bytes.get(); at < share.bytes.get() + share.size;) {
                const Entry entry = entryAt(at);
                const auto tag = static_cast<std::uint32_t>(entry.hash >> 32);
                std::size_t i = entry.hash & mask;
                while (slots[i].first &&
                       !(slots[i].tag == tag && samePlayerName(entryAt(slots[i].first).name, entry.name)))
                    i = (i + 1) & mask;
                Slot& slot = slots[i];
                if (!slot.first) slot = Slot{at, tag, 0};
                if (!(slot.flags & seen)) {
                    if (file == 1 && !(slot.flags & inHost)) found.unknown.add(entry.record, entry.name);
                    slot.flags |= seen;
                } else if (!(slot.flags & repeated)) {
                    found.repeated[file].add(entry.record, entry.name);
                    slot.flags |= repeated;
                }
                at += entry.size;
            }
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
    }
    return Outcome{found[0].unknown.names(), found[0].repeated[0].names(), found[0].repeated[1].names()};
}

}  // namespace zolk
