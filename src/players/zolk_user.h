#pragma once
// The module's player record, one per player in its file: 130 bytes,
// byte-packed, little-endian, shared with the module's game program.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zolk {

struct date {
    std::int16_t da_year = 0;
    char da_day = 0;
    char da_mon = 0;
};

struct zolkUser {
    std::int16_t lreal_names = 0;
    char real_names[50] = {};
    // Flags: 0 is no, anything else yes.
    std::int16_t WashroomYet = 0;
    std::int16_t GambledYet = 0;
    std::int16_t HadDrink = 0;
    std::int16_t HadFlatBeer = 0;
    std::int16_t TalkedTris = 0;
    std::int16_t trained = 0;
    std::int16_t hadspecial = 0;
    std::int16_t hadvegg = 0;
    std::int16_t vLisa = 0;
    std::int16_t vLan = 0;
    std::int16_t deeddone = 0;
    std::int16_t Joust = 0;  // a count, not a flag
    std::int16_t savedpr = 0;
    date d;
    double ZolkExp = 0;
    double ZolkGold = 0;
    double BankGold = 0;
    double Strength = 0;
    double Defence = 0;
    double skill = 0;
};

constexpr std::size_t kZolkUserSize = 130;
using ZolkUserBytes = std::array<std::uint8_t, kZolkUserSize>;

ZolkUserBytes encodeZolkUser(const zolkUser& rec);
zolkUser decodeZolkUser(const std::uint8_t* bytes);

// The player name: the characters before the first zero byte, at most
// lreal_names of them (a length below 0 counts as 0, above 50 as 50).
std::string playerName(const zolkUser& rec);
// The same name of a stored record, read where it lies in the record's
// bytes, so that a pass over the file decodes no record.
std::string_view storedPlayerName(const std::uint8_t* bytes);
// What a read does to the stored name: cut at lreal_names, then trailing
// spaces, CR and LF become zero bytes. lreal_names itself stays as stored.
void normaliseName(zolkUser& rec);
// A new name of at most 49 characters, zero-filled behind, and its length.
void setPlayerName(zolkUser& rec, const char* name);

}  // namespace zolk
