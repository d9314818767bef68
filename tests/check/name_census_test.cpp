// The census of player names gives the same names in file order however
// many parts and threads gather and compare them, and the hash it sorts
// names by agrees with the way the player files compare names.
#include "check/name_census.h"

#include <gtest/gtest.h>

#include "players/player_names.h"

namespace zolk {
namespace {

TEST(PlayerNameHash, NamesTheFilesTakeForOneHashAlike) {
    const std::pair<const char*, const char*> same[] = {
        {"Ann Lee", "ANN LEE"},
        {"Ann Lee", "ann lee  "},
        {"Bob\r\n", "bob"},
        {"", "   "},
        {"Zed@[`{", "zED@[`{"},  // the letters next to A-Z are no letters
        {"A very long name of forty and more characters", "a VERY long name of forty and more characters \r"},
    };
    for (const auto& [a, b] : same) {
        ASSERT_TRUE(samePlayerName(a, b)) << a << " / " << b;
        EXPECT_EQ(playerNameHash(a), playerNameHash(b)) << a << " / " << b;
    }
    const std::pair<const char*, const char*> different[] = {
        {"Ann", "Ann Lee"},
        {" Ann", "Ann"},
        {"Ann\t", "Ann"},
        {"Zed@", "Zed`"},
        {"Zed[", "Zed{"},
        {"\x8e"
         "a",
         "\x84"
         "a"},  // DOS letters beyond ASCII keep their case
    };
    for (const auto& [a, b] : different) {
        ASSERT_FALSE(samePlayerName(a, b)) << a << " / " << b;
        EXPECT_NE(playerNameHash(a), playerNameHash(b)) << a << " / " << b;
    }
}

NameCensus::Outcome censusOf(const std::vector<std::string>& host, const std::vector<std::string>& module,
                             unsigned parts, unsigned threads, NameCensus::NameHash hash = nullptr) {
    NameCensus census(host.size(), module.size(), parts, [&](NameCensus::File file, std::uint64_t record) {
        return (file == NameCensus::File::host ? host : module).at(record);
    }, hash);
    const auto gather = [&](const std::vector<std::string>& names, NameCensus::File file) {
        for (unsigned part = 0; part < census.partsPerFile(); ++part) {
            const NameCensus::Run run = census.run(file, part);
            EXPECT_EQ(run.toTheEnd, part + 1 == census.partsPerFile());
            for (std::uint64_t i = run.first; i < (run.toTheEnd ? names.size() : run.first + run.count); ++i)
                census.add(names[i], file, part);
        }
    };
    gather(host, NameCensus::File::host);
    gather(module, NameCensus::File::module);
    return census.compare(3, threads);
}

std::string told(const NameCensus::Names& names) {
    std::string text = std::to_string(names.count) + ":";
    for (const std::string& name : names.first) text += " " + name;
    return text;
}

TEST(NameCensus, FindsTheSameFirstNamesInFileOrderHoweverItIsSplit) {
    // Enough names for many shares, with the unknown and repeated ones
    // spread over the files.
    std::vector<std::string> host, module;
    for (int i = 0; i < 30000; ++i) host.push_back("Player " + std::to_string(i));
    host.push_back("player 7");
    host.push_back("PLAYER 29999");
    for (int i = 29999; i >= 0; i -= 3) module.push_back("PLAYER " + std::to_string(i) + " ");
    for (const int stranger : {5, 17000, 3, 29000, 11})
        module.insert(module.begin() + stranger / 3, "Stranger " + std::to_string(stranger));
    module.push_back("player 2");
    module.push_back("Stranger 17000");

    for (unsigned parts = 1; parts <= 4; ++parts) {
        for (unsigned threads : {1u, 3u, 8u}) {
            const NameCensus::Outcome outcome = censusOf(host, module, parts, threads);
            const std::string split = std::to_string(parts) + " parts, " + std::to_string(threads) + " threads";
            EXPECT_EQ(told(outcome.unknownToHost), "5: Stranger 3 Stranger 5 Stranger 11") << split;
            EXPECT_EQ(told(outcome.repeatedInHost), "2: player 7 PLAYER 29999") << split;
            EXPECT_EQ(told(outcome.repeatedInModule), "2: player 2 Stranger 17000") << split;
        }
    }
}

// Names whose hashes fall together are told apart by the names themselves:
// a hash of a few values finds what the full hash finds.
TEST(NameCensus, NamesOfOneHashAreToldApartByTheirCharacters) {
    std::vector<std::string> host, module;
    for (int i = 0; i < 3000; ++i) host.push_back("Player " + std::to_string(i));
    host.push_back("player 7");
    for (int i = 2999; i >= 0; i -= 2) module.push_back("PLAYER " + std::to_string(i));
    module.insert(module.begin() + 10, "Stranger 1");
    module.insert(module.begin() + 20, "Stranger 2");
    module.push_back("stranger 1 ");
    const NameCensus::NameHash fewValues = [](std::string_view name, std::uint64_t key) {
        return playerNameHash(name, key) & 3;
    };
    for (const NameCensus::NameHash hash : {NameCensus::NameHash{nullptr}, fewValues}) {
        const NameCensus::Outcome outcome = censusOf(host, module, 2, 3, hash);
        const std::string which = hash ? "few values" : "the full hash";
        EXPECT_EQ(told(outcome.unknownToHost), "2: Stranger 1 Stranger 2") << which;
        EXPECT_EQ(told(outcome.repeatedInHost), "1: player 7") << which;
        EXPECT_EQ(told(outcome.repeatedInModule), "1: stranger 1") << which;
    }
}

// A file of many records of one name, as empty records are: one name,
// recorded more than once, and unknown to the host.
TEST(NameCensus, ManyRecordsOfOneNameAreOneName) {
    const std::vector<std::string> module(50000, "");
    const NameCensus::Outcome outcome = censusOf({"Ann"}, module, 3, 2);
    EXPECT_EQ(told(outcome.unknownToHost), "1: ");
    EXPECT_EQ(told(outcome.repeatedInModule), "1: ");
    EXPECT_EQ(told(outcome.repeatedInHost), "0:");
}

TEST(NameCensus, EmptyFilesFindNothing) {
    const NameCensus::Outcome outcome = censusOf({}, {}, 2, 2);
    EXPECT_EQ(told(outcome.unknownToHost), "0:");
    EXPECT_EQ(told(outcome.repeatedInHost), "0:");
    EXPECT_EQ(told(outcome.repeatedInModule), "0:");
}

}  // namespace
}  // namespace zolk
