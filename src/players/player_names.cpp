#include "players/player_names.h"

#include <cstring>

namespace zolk {

namespace {

constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;

// The eight bytes of a word with A-Z made small, all at once: a byte's
// high bit marks it, after adding, as at least 'A' and as above 'Z'.
std::uint64_t lowerAsciiWord(std::uint64_t word) {
    const std::uint64_t low7 = word & (kEachByte * 0x7f);
    const std::uint64_t atLeastA = low7 + kEachByte * (0x80 - 'A');
    const std::uint64_t aboveZ = low7 + kEachByte * (0x80 - 'Z' - 1);
    const std::uint64_t capital = (atLeastA & ~aboveZ & ~word) & (kEachByte * 0x80);
    return word | (capital >> 2);
}

// Spreads every bit of a word over all of it.
std::uint64_t mixed(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    return h ^ (h >> 33);
}

constexpr std::uint64_t kOdd = 0x9e3779b97f4a7c15ULL;

}  // namespace

std::uint64_t playerNameHash(std::string_view name, std::uint64_t key) {
    name = trimmed(name);
    std::uint64_t h = mixed(name.size() ^ key);
    const auto take = [&h](std::uint64_t word) {
        h = (h ^ lowerAsciiWord(word)) * kOdd;
        h ^= h >> 29;
    };
    std::size_t at = 0;
    for (; at + 8 <= name.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, name.data() + at, 8);
        take(word);
    }
    // The last few characters, gathered in a register: bytes put together in
    // memory and read back as one word would wait on each other.
    if (at < name.size()) {
        std::uint64_t word = 0;
        for (unsigned shift = 0; at < name.size(); ++at, shift += 8)
            word |= std::uint64_t{static_cast<unsigned char>(name[at])} << shift;
        take(word);
    }
    return mixed(h);
}

}  // namespace zolk
