// The check on files that no board should have but any board can: a player
// file that claims more records than the machine could compare, one that is
// mostly holes, and a module directory of many files with a long fourth-party
// list. Each ends with its findings, and the other checks still run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "support/check_board.h"

namespace zolk::test {
namespace {

// Makes a file that long, as holes after its content; false when the file
// system takes no file that long.
bool lengthenWithHoles(const std::filesystem::path& file, std::uintmax_t size) {
    std::error_code failed;
    std::filesystem::resize_file(file, size, failed);
    return !failed;
}

// The report holds a line of the pattern, where each # stands for a number.
bool hasLine(const std::string& report, std::string_view pattern) {
    for (std::size_t start = 0; start < report.size();) {
        const std::size_t end = report.find('\n', start);
        const std::string_view line(report.data() + start, (end == std::string::npos ? report.size() : end) - start);
        std::size_t at = 0, p = 0;
        while (p < pattern.size() && at < line.size()) {
            if (pattern[p] == '#') {
                const std::size_t digits = at;
                while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
                if (at == digits) break;
                ++p;
            } else if (pattern[p] == line[at]) {
                ++p;
                ++at;
            } else {
                break;
            }
        }
        if (p == pattern.size() && at == line.size()) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

// A board with a name twice in player.dat and an entry of 4THPARTY.DAT whose
// file is gone: findings of the other checks, which must still come.
void addOtherFaults(CheckBoard& board) {
    board.writeHostPlayers({"Ann Lee", "Bob Stone", "Cy Young", "ann lee"});
    board.writeFourthList({"C:\\ZOLK\\PLACES\\GONE.DAT", "Gone"});
}

const char* const kOtherFaults[] = {
    "warning: 4THPARTY.DAT: entry 1: its file C:\\ZOLK\\PLACES\\GONE.DAT does not exist\n",
    "warning: C:\\TARQ\\player.dat: 1 name recorded more than once: \"ann lee\"\n",
};

TEST(CheckOnAnyFile, APlayerFileOfHolesIsNotReadAndTheRestIsChecked) {
    CheckBoard board;
    addOtherFaults(board);
    // 50 million records, of which only the first few were ever written.
    const std::uintmax_t claimed = 50'000'000ULL * 130;
    if (!lengthenWithHoles(board.module / "ZOLKPPL.DAT", claimed)) GTEST_SKIP() << "no file of 6.5 GB here";
    int status = -1;
    const std::string report = board.report(&status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(hasLine(report,
                        "error: C:\\ZOLK\\ZOLKPPL.DAT: 6500000000 bytes, 50000000 records, of which # bytes are "
                        "holes that hold no data and read as empty records: its names were not compared with the "
                        "host's players, nor for names recorded twice"))
        << report;
    for (const char* other : kOtherFaults) EXPECT_NE(report.find(other), std::string::npos) << other << report;
    // The module's players were not compared, so none is named unknown.
    EXPECT_EQ(report.find("unknown to the host"), std::string::npos) << report;
}

TEST(CheckOnAnyFile, APlayerFileTooLargeToCompareIsAFindingAndTheRestIsChecked) {
    CheckBoard board;
    addOtherFaults(board);
    // More records than any machine here holds the names of: 8 TiB, or 1 TiB
    // where the file system takes no larger file.
    const std::filesystem::path modulePlayers = board.module / "ZOLKPPL.DAT";
    if (!lengthenWithHoles(modulePlayers, 8ULL << 40) && !lengthenWithHoles(modulePlayers, 1ULL << 40))
        GTEST_SKIP() << "no file of 1 TiB here";
    const std::uintmax_t size = std::filesystem::file_size(modulePlayers);
    int status = -1;
    const std::string report = board.report(&status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(hasLine(report, "error: C:\\ZOLK\\ZOLKPPL.DAT: " + std::to_string(size) + " bytes, " +
                                    std::to_string(size / 130) +
                                    " records, whose names would take about # MiB of memory to compare, more than "
                                    "the # MiB this machine gives: its names were not compared with the host's "
                                    "players, nor for names recorded twice"))
        << report;
    for (const char* other : kOtherFaults) EXPECT_NE(report.find(other), std::string::npos) << other << report;
}

// Every entry of a long list is looked up in a directory of many files,
// whatever the case its path is spelled in: found where a file of that name
// is there in any case, named where none is.
TEST(CheckOnAnyFile, AManyFileDirectoryAndALongFourthListAreCheckedEntryByEntry) {
    CheckBoard board;
    constexpr int kFiles = 3000, kEntries = 600;
    for (int i = 0; i < kFiles; ++i) writeFile(board.module / "PLACES" / ("place" + std::to_string(i) + ".dat"), "");
    std::vector<std::string> lines;
    for (int i = 0; i < kEntries; ++i) {
        // Every 100th entry names a file that is not there.
        const int file = i % 100 == 99 ? kFiles + i : i * 5;
        lines.push_back("C:\\ZOLK\\PLACES\\PLACE" + std::to_string(file) + ".DAT");
        lines.push_back("Place " + std::to_string(i));
    }
    board.writeFourthList(lines);
    int status = -1;
    const std::string report = board.report(&status);
    std::string expected;
    for (int i = 99; i < kEntries; i += 100)
        expected += "warning: 4THPARTY.DAT: entry " + std::to_string(i + 1) + ": its file C:\\ZOLK\\PLACES\\PLACE" +
                    std::to_string(kFiles + i) + ".DAT does not exist\n";
    EXPECT_EQ(report, expected + "0 errors, 6 warnings\n");
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace zolk::test
