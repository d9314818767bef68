#include "commands/host_nicknames.h"

#include <algorithm>
#include <cstring>
#include <random>

#include "players/player_names.h"
#include "players/record_blocks.h"
#include "players/tarq_user.h"

namespace zolk {

HostNicknames::HostNicknames(DosFile& players) : key_(std::random_device{}() * 0x9E3779B97F4A7C15ull ^ std::random_device{}()) {
    std::uint32_t record = 0;
    eachRecord<kTarquserSize>(players, [&](const std::uint8_t* bytes) {
        Entry entry{playerNameHash(storedHostPlayerName(bytes), key_), record++, 0, {}};
        // The nickname's length byte leads the record, its characters after it.
        entry.length = std::min<std::uint8_t>(bytes[0], sizeof entry.nickname);
        std::memcpy(entry.nickname, bytes + 1, sizeof entry.nickname);
        entries_.push_back(entry);
        return true;
    });
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.hash != b.hash ? a.hash < b.hash : a.record < b.record;
    });
}

std::optional<std::string> HostNicknames::of(std::string_view name) const {
    const std::uint64_t hash = playerNameHash(name, key_);
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), hash,
                                        [](const Entry& entry, std::uint64_t wanted) { return entry.hash < wanted; });
    if (found == entries_.end() || found->hash != hash) return std::nullopt;
    return std::string(found->nickname, found->length);
}

}  // namespace zolk
