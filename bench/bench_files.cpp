/*
 * Writes the benchmark's input files and does the plain reading and copying that the measured
 * operations are compared with. Each record file is built by filling a zolkUser or tarquser per
 * index, naming it with benchPlayerName, encoding it and appending the bytes to a BlockWriter.
 * BlockWriter buffers them, writes once kBlockSize is reached, and on finish writes the rest,
 * syncs and closes. plainCopy and plainRead use the same block size on raw descriptors, and a
 * failed open or write throws std::runtime_error.
 */
#include "bench_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "players/player_names.h"
#include "players/tarq_user.h"
#include "players/zolk_user.h"

namespace zolk::bench {

namespace {

// O_CLOEXEC is added to every open, so no descriptor opened here survives an exec. Mode 0644
// matters only when O_CREAT makes the file. A failure throws with the path in the message.
int openOrThrow(const std::filesystem::path& file, int flags) {
    const int fd = ::open(file.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot open " + file.string());
    return fd;
}

// write may put fewer bytes than asked, so the loop advances by what was put until size reaches
// zero. Any result of zero or below throws instead of retrying.
void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put <= 0) throw std::runtime_error("a write failed");
        data += put;
        size -= static_cast<std::size_t>(put);
    }
}

// Collects bytes and writes them in whole blocks; the file is synced when it
// is finished.
class BlockWriter {
public:
    // The file is truncated on open. The reserve lets the first block's worth of appends grow
    // without reallocating.
    explicit BlockWriter(const std::filesystem::path& file)
        : fd_(openOrThrow(file, O_WRONLY | O_CREAT | O_TRUNC)) {
        buffer_.reserve(kBlockSize);
    }
    // This closes only a writer whose finish has not run. Bytes still in the buffer are not
    // written here, so finish is what completes the file.
    ~BlockWriter() {
        if (fd_ >= 0) ::close(fd_);
    }
    // The flush comes after the append, so a single large add goes out in one piece. For example,
    // 100 KiB added to an empty buffer is written as 100 KiB at once.
    void add(const void* data, std::size_t size) {
        const char* bytes = static_cast<const char*>(data);
        buffer_.insert(buffer_.end(), bytes, bytes + size);
        if (buffer_.size() >= kBlockSize) flush();
    }
    void add(const std::string& text) { add(text.data(), text.size()); }
    void finish() {
        flush();
        ::fsync(fd_);
        ::close(fd_);
        // Marking the descriptor closed keeps the destructor from closing it a second time.
        fd_ = -1;
    }

private:
    void flush() {
        writeAll(fd_, buffer_.data(), buffer_.size());
        buffer_.clear();
    }
    int fd_;
    std::vector<char> buffer_;
};

}  // namespace

// The number is zero-padded to six digits, so 42 gives "Player000042". Numbers of seven digits or
// more just make the name longer.
std::string benchPlayerName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "Player%06d", i);
    return name;
}

// Record i gets name Player i, exp i, gold 100*i, trained i%2 and one fixed date. Records are
// appended in index order, so record i sits at position i.
void writeModulePlayers(const std::filesystem::path& file, int count) {
    BlockWriter out(file);
    for (int i = 0; i < count; ++i) {
        zolkUser rec;
        const std::string name = benchPlayerName(i);
        putFieldText(rec.real_names, name);
        rec.lreal_names = static_cast<std::int16_t>(name.size());
        rec.ZolkExp = i;
        rec.ZolkGold = 100.0 * i;
        rec.trained = static_cast<std::int16_t>(i % 2);
        rec.d = date{1996, 24, 12};
        const ZolkUserBytes bytes = encodeZolkUser(rec);
        out.add(bytes.data(), bytes.size());
    }
    out.finish();
}

// With reversed, record i is named count-1-i; with count 5, record 0 is Player000004. The nick
// always uses i, the record's position, not the name's number.
void writeHostPlayers(const std::filesystem::path& file, int count, bool reversed) {
    BlockWriter out(file);
    for (int i = 0; i < count; ++i) {
        tarquser rec;
        const std::string name = benchPlayerName(reversed ? count - 1 - i : i);
        putFieldText(rec.real_names, name);
        rec.lreal_names = static_cast<std::uint8_t>(name.size());
        const std::string nick = "`2Nick" + std::to_string(i);
        putFieldText(rec.names, nick);
        rec.lnames = static_cast<std::uint8_t>(nick.size());
        rec.level = static_cast<std::int16_t>(i % 12);
        const TarquserBytes bytes = encodeTarquser(rec);
        out.add(bytes.data(), bytes.size());
    }
    out.finish();
}

void writeHostList(const std::filesystem::path& file, int lineCount) {
    BlockWriter out(file);
    for (int i = 0; i < lineCount; ++i) {
        char line[96];
        if (i % 2 == 0)
            std::snprintf(line, sizeof line, "C:\\DOORS\\IGM%06d\\IGM.EXE *\r\n", i / 2);
        else
            std::snprintf(line, sizeof line, "`2Other `9IGM `%%number %06d\r\n", i / 2);
        // snprintf has already cut the text to fit the 96-byte line, so the length counts only up
        // to its terminating zero.
        out.add(line, std::char_traits<char>::length(line));
    }
    out.finish();
}

void writeFileBytes(const std::filesystem::path& file, const std::string& bytes) {
    BlockWriter out(file);
    out.add(bytes);
    out.finish();
}

// The loop stops at end of file or on a read error. With sync, the data is synced before close,
// then the parent directory is opened and synced so the new entry lasts too. A `to` with no
// directory part gives an empty parent path, whose open throws.
void plainCopy(const std::filesystem::path& from, const std::filesystem::path& to, bool sync) {
    const int in = openOrThrow(from, O_RDONLY);
    const int out = openOrThrow(to, O_WRONLY | O_CREAT | O_TRUNC);
    std::vector<char> block(kBlockSize);
    for (ssize_t got; (got = ::read(in, block.data(), block.size())) > 0;)
        writeAll(out, block.data(), static_cast<std::size_t>(got));
    if (sync) ::fsync(out);
    ::close(out);
    ::close(in);
    if (sync) {
        const int dir = openOrThrow(to.parent_path(), O_RDONLY | O_DIRECTORY);
        ::fsync(dir);
        ::close(dir);
    }
}

// The data is read and discarded; a read error ends the loop just as end of file does.
void plainRead(const std::filesystem::path& file) {
    const int in = openOrThrow(file, O_RDONLY);
    std::vector<char> block(kBlockSize);
    while (::read(in, block.data(), block.size()) > 0) {
    }
    ::close(in);
}

}  // namespace zolk::bench
