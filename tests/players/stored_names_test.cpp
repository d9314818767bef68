#include <gtest/gtest.h>

#include <random>

#include "players/tarq_user.h"
#include "players/zolk_user.h"

// The searches look at the player name where it lies in a record's bytes;
// it must be the name that decoding the whole record gives, whatever bytes
// and length fields the record holds.
namespace zolk::test {
namespace {

TEST(StoredNames, AreTheNamesOfTheDecodedRecords) {
    std::mt19937 random(1117);
    for (int round = 0; round < 2000; ++round) {
        ZolkUserBytes module;
        for (auto& byte : module) byte = static_cast<std::uint8_t>(random() % 4 == 0 ? 0 : random());
        // Lengths below 0, inside the field and beyond it.
        module[0] = static_cast<std::uint8_t>(random() % 64);
        module[1] = static_cast<std::uint8_t>(round % 3 == 0 ? 0xFF : round % 3 == 1 ? 0 : 0x7F);
        EXPECT_EQ(storedPlayerName(module.data()), playerName(decodeZolkUser(module.data())));

        TarquserBytes host;
        for (auto& byte : host) byte = static_cast<std::uint8_t>(random());
        EXPECT_EQ(storedHostPlayerName(host.data()), hostPlayerName(decodeTarquser(host.data())));
    }
}

}  // namespace
}  // namespace zolk::test
