#include "commands/host_nicknames.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "players/player_names.h"
#include "players/record_blocks.h"
#include "players/tarq_user.h"

namespace zolk {

namespace {

// The slot a hash starts at: its bits mixed once more and the top ones
// taken, so that names that differ only in their last characters spread
// over the whole table.
std::size_t firstSlot(std::uint64_t hash, std::size_t slots) {
    return static_cast<std::size_t>(((hash ^ (hash >> 31)) * 0x9E3779B97F4A7C15ull) >> 40) & (slots - 1);
}

std::size_t slotsFor(std::size_t records) {
    std::size_t slots = 16;
    while (slots / 4 * 3 < records) slots *= 2;
    return slots;
}

}  // namespace

HostNicknames::HostNicknames(DosFile& players)
    : key_((std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}()) {
    std::size_t expected = 0;
    if (struct stat info; ::fstat(players.fd(), &info) == 0 && info.st_size > 0)
        expected = static_cast<std::size_t>(info.st_size) / kTarquserSize;
    slots_.resize(slotsFor(expected));
    std::vector<std::uint64_t> hashes;
    eachBlock<kTarquserSize>(players, [&](const std::uint8_t* records, std::size_t length) {
        hashes.clear();
        for (std::size_t at = 0; at < length; at += kTarquserSize) {
            hashes.push_back(hashOf(storedHostPlayerName(records + at)));
            prefetch(hashes.back());
        }
        for (std::size_t i = 0; i < hashes.size(); ++i) add(hashes[i], records + i * kTarquserSize);
        return true;
    });
}

std::uint64_t HostNicknames::hashOf(std::string_view name) const {
    const std::uint64_t hash = playerNameHash(name, key_);
    return hash == 0 ? 1 : hash;
}

void HostNicknames::add(std::uint64_t hash, const std::uint8_t* record) {
    if (used_ + 1 > slots_.size() / 4 * 3) {
        // More records than the file's size promised (it grew meanwhile).
        std::vector<Slot> old(slotsFor(used_ + 1));
        old.swap(slots_);
        used_ = 0;
        for (const Slot& slot : old)
            if (slot.hash != 0) {
                std::size_t at = firstSlot(slot.hash, slots_.size());
                while (slots_[at].hash != 0) at = (at + 1) & (slots_.size() - 1);
                slots_[at] = slot;
                ++used_;
            }
    }
    std::size_t at = firstSlot(hash, slots_.size());
    for (; slots_[at].hash != 0; at = (at + 1) & (slots_.size() - 1))
        if (slots_[at].hash == hash) return;  // the first record of a name counts
    Slot& slot = slots_[at];
    slot.hash = hash;
    // The nickname's length byte leads the record, its characters after it.
    slot.length = std::min<std::uint8_t>(record[0], sizeof slot.nickname);
    std::memcpy(slot.nickname, record + 1, sizeof slot.nickname);
    ++used_;
}

void HostNicknames::prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[firstSlot(hash, slots_.size())]); }

std::optional<std::string_view> HostNicknames::ofHash(std::uint64_t hash) const {
    for (std::size_t at = firstSlot(hash, slots_.size()); slots_[at].hash != 0; at = (at + 1) & (slots_.size() - 1))
        if (slots_[at].hash == hash) return std::string_view(slots_[at].nickname, slots_[at].length);
    return std::nullopt;
}

}  // namespace zolk
