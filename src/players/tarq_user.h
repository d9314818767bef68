#pragma once
// The host game's player record, one per player in its player file: 236
// bytes, byte-packed, little-endian. Texts are a length byte and a fixed
// field without a terminating zero. This utility reads the file and never
// writes it; it uses the player name and the nickname and carries the rest.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zolk {

struct tarquser {
    std::uint8_t lnames = 0;
    char names[20] = {};  // the nickname
    std::uint8_t lreal_names = 0;
    char real_names[50] = {};  // the player name
    std::int16_t hit_points = 0;
    std::int16_t bad = 0;
    std::int16_t rate = 0;
    std::int16_t hit_max = 0;
    std::int16_t weapon_num = 0;
    std::uint8_t lweapon = 0;
    char weapon[20] = {};
    std::int16_t seen_master = 0;
    std::int16_t fights_left = 0;
    std::int16_t human_left = 0;
    std::int32_t gold = 0;
    std::int32_t bank = 0;
    std::int16_t def = 0;
    std::int16_t strength = 0;
    std::int16_t charm = 0;
    std::int16_t seen_dragon = 0;
    std::int16_t seen_violet = 0;
    std::int16_t level = 0;
    std::uint16_t time = 0;
    std::uint8_t larm = 0;
    char arm[20] = {};
    std::int16_t arm_num = 0;
    std::int8_t dead = 0;
    std::int8_t inn = 0;
    std::int16_t gem = 0;
    std::int32_t exp = 0;
    std::int8_t sex = 0;
    std::int8_t seen_bard = 0;
    std::int16_t last_alive_time = 0;
    std::int16_t lays = 0;
    std::int16_t why = 0;
    std::uint8_t on_now = 0;
    std::int16_t m_time = 0;
    std::uint8_t ltime_on = 0;
    char time_on[5] = {};
    std::int8_t theclass = 0;
    std::int16_t extra = 0;
    std::uint8_t llove = 0;
    char love[25] = {};
    std::int16_t married = 0;
    std::int16_t kids = 0;
    std::int16_t king = 0;
    std::int8_t skillw = 0;
    std::int8_t skillm = 0;
    std::int8_t skillt = 0;
    std::int8_t levelw = 0;
    std::int8_t levelm = 0;
    std::int8_t levelt = 0;
    std::uint8_t inn_random = 0;
    std::int16_t married_to = 0;
    std::int32_t v1 = 0;
    std::int16_t v2 = 0;
    std::int16_t v3 = 0;
    std::uint8_t v4 = 0;
    std::int8_t v5 = 0;
    std::int8_t new_stat1 = 0;
    std::int8_t new_stat2 = 0;
    std::int8_t new_stat3 = 0;
};

constexpr std::size_t kTarquserSize = 236;
using TarquserBytes = std::array<std::uint8_t, kTarquserSize>;

TarquserBytes encodeTarquser(const tarquser& rec);
tarquser decodeTarquser(const std::uint8_t* bytes);

// The first length characters of a text field; a length beyond the field
// counts as the field's width.
template <std::size_t N>
std::string hostText(std::uint8_t length, const char (&field)[N]) {
    return std::string(field, length < N ? length : N);
}
inline std::string nickname(const tarquser& rec) { return hostText(rec.lnames, rec.names); }
inline std::string hostPlayerName(const tarquser& rec) { return hostText(rec.lreal_names, rec.real_names); }
// Where the player name lies in a stored record: its length byte, then its
// field (the codec checks both against the record's layout).
constexpr std::size_t kHostNameLengthAt = 21;
constexpr std::size_t kHostNameAt = 22;
// The player name of a stored record, read where it lies in the record's
// bytes, so that a search decodes only the record it finds.
inline std::string_view storedHostPlayerName(const std::uint8_t* bytes) {
    const std::size_t length = bytes[kHostNameLengthAt] < sizeof(tarquser::real_names) ? bytes[kHostNameLengthAt]
                                                                                        : sizeof(tarquser::real_names);
    return {reinterpret_cast<const char*>(bytes + kHostNameAt), length};
}

}  // namespace zolk
