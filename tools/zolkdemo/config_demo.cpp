#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

#include "demo_board.h"

namespace zolk::demo {

namespace {

constexpr std::size_t kRecordSize = 1112;
constexpr std::size_t kRateAt = 0;
constexpr std::size_t kTarqsdirAt = 259;
constexpr std::size_t kZolksdirAt = 339;
constexpr std::size_t kDirWidth = 80;
constexpr std::size_t kDisableLoadAt = 859;
static_assert(kZolksdirAt + kDirWidth <= kRecordSize && kDisableLoadAt < kRecordSize);

using Record = std::array<char, kRecordSize>;

void putInt16(Record& record, std::size_t at, int value) {
    record[at] = static_cast<char>(value & 0xFF);
    record[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void putDir(Record& record, std::size_t at, const std::string& dir) {
    if (dir.size() >= kDirWidth)
        throw std::runtime_error("the DOS path " + dir + " is longer than the configuration holds (79 characters)");
    std::memcpy(record.data() + at, dir.c_str(), dir.size() + 1);
}

}  // namespace

void writeConfigDemo(const DemoBoard& board) {
    Record record{};
    putInt16(record, kRateAt, 20);
    putDir(record, kTarqsdirAt, board.tarqDos);
    putDir(record, kZolksdirAt, board.zolkDos);
    record[kDisableLoadAt] = 1;
    writeDemoFile(board.zolkDir / "ZOLKVALS.CFG", std::string_view(record.data(), record.size()));
}

}  // namespace zolk::demo
