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

// How many records of a size a block holds: about the file buffer's size.
template <std::size_t kRecordSize>
constexpr std::size_t kRecordsPerBlock = (DosFile::kBufferSize + kRecordSize - 1) / kRecordSize;

// Reads the file from where it stands to its end, a block at a time, and
// hands the whole records of each block to take as their bytes and length;
// take returns false to stop. A trailing piece shorter than a record that
// the file ends in is never handed on.
template <std::size_t kRecordSize, typename Take>
void eachBlock(DosFile& file, Take&& take) {
    std::vector<std::uint8_t> block(kRecordsPerBlock<kRecordSize> * kRecordSize);
    for (;;) {
        const std::size_t got = file.read(block.data(), block.size());
        if (!take(block.data(), got - got % kRecordSize) || got < block.size()) return;
    }
}

// Hands each whole record of the file to take, in file order; take returns
// false to stop.
template <std::size_t kRecordSize, typename Take>
void eachRecord(DosFile& file, Take&& take) {
    eachBlock<kRecordSize>(file, [&](const std::uint8_t* records, std::size_t length) {
        for (std::size_t at = 0; at < length; at += kRecordSize)
            if (!take(records + at)) return false;
        return true;
    });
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
    std::vector<std::uint8_t> block(kRecordsPerBlock<kRecordSize> * kRecordSize);
    RecordsRead read;
    std::uint64_t offset = first * kRecordSize;
    for (std::uint64_t left = count; toTheEnd || left > 0;) {
        const std::size_t wanted =
            toTheEnd || left >= kRecordsPerBlock<kRecordSize> ? block.size() : left * kRecordSize;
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
