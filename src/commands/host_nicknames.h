#pragma once
// The host's nicknames of many players at once: player.dat read once, and
// each name found as the host lookup finds it (the first record of that
// name, compared as players/player_names.h compares). Of each host record
// only a hash of its name, its number and its nickname are kept.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfile.h"

namespace zolk {

class HostNicknames {
public:
    // Reads the host's player file to its end.
    explicit HostNicknames(DosFile& players);
    // The nickname of the player of that name; nothing when the host has no
    // such player.
    std::optional<std::string> of(std::string_view name) const;

private:
    struct Entry {
        std::uint64_t hash;
        std::uint32_t record;
        std::uint8_t length;
        char nickname[20];
    };
    std::uint64_t key_;
    std::vector<Entry> entries_;  // by hash, then record
};

}  // namespace zolk
