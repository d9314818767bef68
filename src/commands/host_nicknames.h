#pragma once
// The host's nicknames of many players at once: player.dat read once, and
// each name found as the host lookup finds it (the first record of that
// name, compared as players/player_names.h compares). Of each host record
// only a hash of its name and its nickname are kept, in a table that finds
// a name at its first or second look: the names of a million players fall
// anywhere among each other, and a search that looked at many places would
// wait on memory at each. As in the check's census, a name whose hash a
// host name has is taken as that name (the key is chosen at random for each
// run; two names of one hash come about once in about 10^19 pairs).
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dosfile.h"

namespace zolk {

class HostNicknames {
public:
    // Reads the host's player file to its end.
    explicit HostNicknames(DosFile& players);
    // The nickname of the player of that name; nothing when the host has no
    // such player. It lives as long as this.
    std::optional<std::string_view> of(std::string_view name) const { return ofHash(hashOf(name)); }

    // The same in two steps, for many names at once: the hash of each name
    // first, with its slot asked of memory ahead, then the nicknames, so that
    // the waits on memory overlap instead of coming one after another.
    std::uint64_t hashOf(std::string_view name) const;
    void prefetch(std::uint64_t hash) const;
    std::optional<std::string_view> ofHash(std::uint64_t hash) const;

private:
    struct Slot {
        std::uint64_t hash = 0;  // 0: an empty slot
        std::uint8_t length = 0;
        char nickname[20] = {};
    };
    void add(std::uint64_t hash, const std::uint8_t* record);

    std::uint64_t key_;
    std::vector<Slot> slots_;  // a power of two of them, never more than three quarters used
    std::size_t used_ = 0;
};

}  // namespace zolk
