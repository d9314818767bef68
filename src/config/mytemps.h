/*
 * Declares the configuration record with every field zeroed by default, its stored size, the byte
 * array that holds it, and the encode and decode pair.
 */
#pragma once
// The configuration record that this utility and the module's game program
// share: 1112 bytes, byte-packed, little-endian, alone in its file.
#include <array>
#include <cstdint>

#include "platform/text_fields.h"
#include <cstring>
#include <string>

namespace zolk {

// The width of each char array is part of the stored layout. Each text field is kept as a
// fixed-width byte field rather than as a string.
struct mytemps {
    std::int16_t rate = 0;
    char otherFile = 0;
    char expertMode = 0;
    char names[20] = {};
    char thefile[80] = {};
    char nodenum[5] = {};
    char real_names[50] = {};
    char theoptions[50] = {};
    char theplace[50] = {};
    char tarqsdir[80] = {};
    char zolksdir[80] = {};
    std::int16_t TempInt0 = 0, TempInt1 = 0, TempInt2 = 0, TempInt3 = 0;
    char TempStr0[100] = {}, TempStr1[100] = {}, TempStr2[100] = {}, TempStr3[100] = {};
    double TempDbl0 = 0, TempDbl1 = 0, TempDbl2 = 0, TempDbl3 = 0;
    char disableLoad = 0;
    char mailUserResults = 0;
    char useDropFile = 0;
    char gotfairy = 0;
    std::int16_t nshowstart = 0;
    std::int16_t nshowend = 0;
    std::uint8_t reservedBlock[160] = {};
    char accnum[5] = {};
    char varfile[80] = {};
};

// The sum of the widths: 2+1+1 for the first three fields, 20+80+5+50+50+50+80+80 for the texts, 8
// for the ints, 400 for the strings, 32 for the doubles, 4 single bytes, 2+2 for the shorts, 160
// reserved, then 5+80, giving 1112.
constexpr std::size_t kMytempsSize = 1112;
using MytempsBytes = std::array<std::uint8_t, kMytempsSize>;

MytempsBytes encodeMytemps(const mytemps& rec);
mytemps decodeMytemps(const MytempsBytes& bytes);

}  // namespace zolk
