/*
 * Pins the stored layout of the module record (130 bytes) and the host record (236 bytes). For
 * each field it gives an offset and a width. Multi-byte numbers must be little-endian. Decoding
 * and then encoding must give back any bytes unchanged. The name readers must never read past a
 * text field, whatever its length byte says.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "players/player_fixtures.h"

namespace zolk::test {
namespace {

// One field of a record: where the stored layout puts it, and how to fill
// it in memory with all-one bits.
template <typename Rec>
struct FieldAt {
    const char* name;
    std::size_t offset;
    std::size_t width;
    void (*fill)(Rec&);
};
// Stringizes the member path, so nested members such as d.da_year work. It sets all bytes of that
// member, and only those, to 0xFF.
#define FIELD(Rec, f, offset, width) \
    FieldAt<Rec> { #f, offset, width, [](Rec& r) { std::memset(&r.f, 0xFF, sizeof r.f); } }

// Each field is tested alone. It is set to all-one bits in an otherwise zeroed record and then
// encoded. Exactly the bytes from its offset up to offset plus width must come out 0xFF, and every
// other byte must be zero.
template <typename Rec, typename Encode>
void expectEachFieldAlone(const std::vector<FieldAt<Rec>>& fields, std::size_t size, Encode encode) {
    std::size_t covered = 0;
    for (const FieldAt<Rec>& field : fields) {
        // Value-initialised, so every field but the one being filled stays zero.
        Rec rec{};
        field.fill(rec);
        const auto bytes = encode(rec);
        ASSERT_EQ(bytes.size(), size);
        for (std::size_t i = 0; i < size; ++i) {
            const bool inside = i >= field.offset && i < field.offset + field.width;
            // Stops at the first wrong byte, naming the field and the byte.
            ASSERT_EQ(bytes[i], inside ? 0xFF : 0x00) << field.name << " at byte " << i;
        }
        covered += field.width;
    }
    // The widths must add up to the whole record size, so the list cannot leave out a field's
    // bytes.
    EXPECT_EQ(covered, size);
}

// The date is stored as year (2 bytes), then day, then month, one byte each. This matches the
// date{year, day, month} order used in the fixtures.
TEST(ModulePlayerRecord, EveryFieldStandsAtItsOffset) {
    using R = zolkUser;
    const std::vector<FieldAt<R>> fields = {
        FIELD(R, lreal_names, 0, 2), FIELD(R, real_names, 2, 50), FIELD(R, WashroomYet, 52, 2),
        FIELD(R, GambledYet, 54, 2), FIELD(R, HadDrink, 56, 2),    FIELD(R, HadFlatBeer, 58, 2),
        FIELD(R, TalkedTris, 60, 2), FIELD(R, trained, 62, 2),     FIELD(R, hadspecial, 64, 2),
        FIELD(R, hadvegg, 66, 2),    FIELD(R, vLisa, 68, 2),       FIELD(R, vLan, 70, 2),
        FIELD(R, deeddone, 72, 2),   FIELD(R, Joust, 74, 2),       FIELD(R, savedpr, 76, 2),
        FIELD(R, d.da_year, 78, 2),  FIELD(R, d.da_day, 80, 1),    FIELD(R, d.da_mon, 81, 1),
        FIELD(R, ZolkExp, 82, 8),    FIELD(R, ZolkGold, 90, 8),    FIELD(R, BankGold, 98, 8),
        FIELD(R, Strength, 106, 8),  FIELD(R, Defence, 114, 8),    FIELD(R, skill, 122, 8),
    };
    // The six doubles fill 82 to 129, ending exactly at the 130-byte size.
    expectEachFieldAlone(fields, 130, encodeZolkUser);
}

TEST(HostPlayerRecord, EveryFieldStandsAtItsOffset) {
    using R = tarquser;
    const std::vector<FieldAt<R>> fields = {
        FIELD(R, lnames, 0, 1),           FIELD(R, names, 1, 20),         FIELD(R, lreal_names, 21, 1),
        FIELD(R, real_names, 22, 50),     FIELD(R, hit_points, 72, 2),    FIELD(R, bad, 74, 2),
        FIELD(R, rate, 76, 2),            FIELD(R, hit_max, 78, 2),       FIELD(R, weapon_num, 80, 2),
        FIELD(R, lweapon, 82, 1),         FIELD(R, weapon, 83, 20),       FIELD(R, seen_master, 103, 2),
        FIELD(R, fights_left, 105, 2),    FIELD(R, human_left, 107, 2),   FIELD(R, gold, 109, 4),
        FIELD(R, bank, 113, 4),           FIELD(R, def, 117, 2),          FIELD(R, strength, 119, 2),
        FIELD(R, charm, 121, 2),          FIELD(R, seen_dragon, 123, 2),  FIELD(R, seen_violet, 125, 2),
        FIELD(R, level, 127, 2),          FIELD(R, time, 129, 2),         FIELD(R, larm, 131, 1),
        FIELD(R, arm, 132, 20),           FIELD(R, arm_num, 152, 2),      FIELD(R, dead, 154, 1),
        FIELD(R, inn, 155, 1),            FIELD(R, gem, 156, 2),          FIELD(R, exp, 158, 4),
        FIELD(R, sex, 162, 1),            FIELD(R, seen_bard, 163, 1),    FIELD(R, last_alive_time, 164, 2),
        FIELD(R, lays, 166, 2),           FIELD(R, why, 168, 2),          FIELD(R, on_now, 170, 1),
        FIELD(R, m_time, 171, 2),         FIELD(R, ltime_on, 173, 1),     FIELD(R, time_on, 174, 5),
        FIELD(R, theclass, 179, 1),       FIELD(R, extra, 180, 2),        FIELD(R, llove, 182, 1),
        FIELD(R, love, 183, 25),          FIELD(R, married, 208, 2),      FIELD(R, kids, 210, 2),
        FIELD(R, king, 212, 2),           FIELD(R, skillw, 214, 1),       FIELD(R, skillm, 215, 1),
        FIELD(R, skillt, 216, 1),         FIELD(R, levelw, 217, 1),       FIELD(R, levelm, 218, 1),
        FIELD(R, levelt, 219, 1),         FIELD(R, inn_random, 220, 1),   FIELD(R, married_to, 221, 2),
        FIELD(R, v1, 223, 4),             FIELD(R, v2, 227, 2),           FIELD(R, v3, 229, 2),
        FIELD(R, v4, 231, 1),             FIELD(R, v5, 232, 1),           FIELD(R, new_stat1, 233, 1),
        FIELD(R, new_stat2, 234, 1),      FIELD(R, new_stat3, 235, 1),
    };
    expectEachFieldAlone(fields, 236, encodeTarquser);
}

// Each value is traced to its bytes: 0x0102 as 02 01, Joust -2 as FE FF in two's complement, and
// year 1996 (0x07CC) as CC 07.
TEST(PlayerRecords, NumbersAreLittleEndian) {
    zolkUser player;
    player.lreal_names = 0x0102;
    player.Joust = -2;
    player.d = date{1996, 24, 12};
    player.ZolkExp = 1.0;  // 0x3FF0000000000000
    const ZolkUserBytes p = encodeZolkUser(player);
    EXPECT_EQ(std::vector<int>(p.begin(), p.begin() + 2), (std::vector<int>{0x02, 0x01}));
    EXPECT_EQ(std::vector<int>(p.begin() + 74, p.begin() + 76), (std::vector<int>{0xFE, 0xFF}));
    EXPECT_EQ(std::vector<int>(p.begin() + 78, p.begin() + 82), (std::vector<int>{0xCC, 0x07, 24, 12}));
    EXPECT_EQ(std::vector<int>(p.begin() + 82, p.begin() + 90), (std::vector<int>{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));

    tarquser host;
    host.gold = -2;
    host.time = 0xABCD;
    const TarquserBytes h = encodeTarquser(host);
    // gold -2 takes four bytes, FE FF FF FF, at offset 109.
    EXPECT_EQ(std::vector<int>(h.begin() + 109, h.begin() + 113), (std::vector<int>{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(std::vector<int>(h.begin() + 129, h.begin() + 131), (std::vector<int>{0xCD, 0xAB}));
    // 0xABCD must decode back as 43981, not as a negative 16-bit value.
    EXPECT_EQ(decodeTarquser(h.data()).time, 0xABCD);
    EXPECT_EQ(decodeTarquser(h.data()).gold, -2);
    EXPECT_EQ(decodeZolkUser(p.data()).d.da_year, 1996);
    EXPECT_EQ(decodeZolkUser(p.data()).ZolkExp, 1.0);
}

TEST(PlayerRecords, AnyBytesComeBackExactlyAsRead) {
    // A fixed seed, so every run checks the same 50 byte patterns.
    std::mt19937 random(1117);
    for (int round = 0; round < 50; ++round) {
        ZolkUserBytes module;
        for (auto& byte : module) byte = static_cast<std::uint8_t>(random());
        // This includes patterns whose doubles are NaNs or denormals. Their exact bits must
        // survive the round trip.
        EXPECT_EQ(encodeZolkUser(decodeZolkUser(module.data())), module);
        TarquserBytes host;
        for (auto& byte : host) byte = static_cast<std::uint8_t>(random());
        EXPECT_EQ(encodeTarquser(decodeTarquser(host.data())), host);
    }
}

// playerName reads only as many bytes as the length field says, clamped to the field. Length 3 of
// "Bobxyz" gives "Bob", and a negative length gives an empty name.
TEST(PlayerRecords, TextsStayInsideTheirFields) {
    zolkUser player = modulePlayer("Bobxyz");
    player.lreal_names = 3;
    EXPECT_EQ(playerName(player), "Bob");
    player.lreal_names = -4;
    EXPECT_EQ(playerName(player), "");
    const std::string fifty(50, 'n');
    putFieldText(player.real_names, fifty);
    // If length 300 were not clamped to the 50-byte field, the name would run on into these two
    // 'A' bytes.
    player.WashroomYet = 0x4141;  // right behind the field: never part of the name
    player.lreal_names = 300;
    EXPECT_EQ(playerName(player), fifty);

    tarquser host = hostPlayer(std::string(50, 'r'), std::string(20, 'k'));
    // Both host lengths are past their fields: 255 against 20 bytes, and 51 against 50. Each must
    // be clamped to its own field.
    host.lnames = 255;
    host.lreal_names = 51;
    EXPECT_EQ(nickname(host), std::string(20, 'k'));
    EXPECT_EQ(hostPlayerName(host), std::string(50, 'r'));
}

}  // namespace
}  // namespace zolk::test
