#pragma once
// The player files are plain sequences of fixed-size records: read many
// records at a time, in blocks of about the file buffer's size, never whole.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/dosfile.h"
#include "platform/sysio.h"

namespace zolk {

// Hands each whole record of the file to take, in file order; take returns
// false to stop. The size of the trailing piece shorter than a record that
// the file ends in, which is never handed on (0 when take stopped).
template <std::size_t kRecordSize, typename Take>
std::size_t eachRecord(DosFile& file, Take&& take) {
    constexpr std::size_t kRecordsPerBlock = (DosFile::kBufferSize + kRecordSize - 1) / kRecordSize;
    std::vector<std::uint8_t> block(kRecordsPerBlock * kRecordSize);
    for (;;) {
        const std::size_t got = file.read(block.data(), block.size());
        const std::size_t whole = got - got % kRecordSize;
        for (std::size_t at = 0; at < whole; at += kRecordSize)
            if (!take(&block[at])) return 0;
        if (got < block.size()) return got - whole;
    }
}

// A run of records read at their offsets: how it ended.
struct RecordsRead {
    std::size_t trailing = 0;  // the piece shorter than a record at the end of the file
    int error = 0;             // errno of a read that failed
};

// Hands each whole record of a run to take, in file order: count records
// from record first on, or, with toTheEnd, every record from there to the
// end of the file. The file is read at offsets, in blocks, through an open
// descriptor, so that threads can read runs of one file side by side.
template <std::size_t kRecordSize, typename Take>
RecordsRead eachRecordOfRun(SysIo& io, int fd, std::uint64_t first, std::uint64_t count, bool toTheEnd,
                            Take&& take) {
    constexpr std::size_t kRecordsPerBlock = (DosFile::kBufferSize + kRecordSize - 1) / kRecordSize;
    std::vector<std::uint8_t> block(kRecordsPerBlock * kRecordSize);
    RecordsRead read;
    std::uint64_t offset = first * kRecordSize;
    for (std::uint64_t left = count; toTheEnd || left > 0;) {
        const std::size_t wanted = toTheEnd || left >= kRecordsPerBlock ? block.size() : left * kRecordSize;
        std::size_t got = 0;
        while (got < wanted) {
            const ssize_t piece = io.pread(fd, block.data() + got, wanted - got, static_cast<off_t>(offset + got));
            if (piece < 0 && errno == EINTR) continue;
            if (piece < 0) read.error = errno;
            if (piece <= 0) break;
            got += static_cast<std::size_t>(piece);
        }
        for (std::size_t at = 0; at + kRecordSize <= got; at += kRecordSize) take(&block[at]);
        const std::size_t whole = got / kRecordSize;
        offset += whole * kRecordSize;
        left -= std::min<std::uint64_t>(left, whole);
        if (got < wanted || read.error) {
            if (toTheEnd && !read.error) read.trailing = got % kRecordSize;
            return read;
        }
    }
    return read;
}

}  // namespace zolk
