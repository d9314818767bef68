#include "platform/dosfile.h"

#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <utility>

namespace zolk {

namespace {
constexpr char kCtrlZ = 0x1A;

bool isText(OpenMode mode) { return mode == OpenMode::readText || mode == OpenMode::writeText; }

// 0x80 in each byte of the word that equals c, 0 in every other byte.
std::uint64_t bytesEqual(std::uint64_t word, char c) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t x = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(c));
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

#ifdef __SSE2__
using Bytes16 = __m128i;
Bytes16 load16(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
Bytes16 equal16(Bytes16 bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); }
// One bit for each byte of the sixteen that is set.
unsigned marks16(Bytes16 flags) { return static_cast<unsigned>(_mm_movemask_epi8(flags)); }
#endif

// Where the first of the given bytes stands in a text, or its size when
// none does; sixteen or eight bytes are tested at a time.
template <char... Wanted>
std::size_t firstOf(const char* text, std::size_t size) {
    std::size_t at = 0;
#ifdef __SSE2__
    for (; at + 16 <= size; at += 16) {
        const Bytes16 bytes = load16(text + at);
        Bytes16 hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, equal16(bytes, Wanted))), ...);
        if (const unsigned found = marks16(hits)) return at + static_cast<std::size_t>(std::countr_zero(found));
    }
#endif
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + at, 8);
        if (const std::uint64_t hits = (bytesEqual(word, Wanted) | ...)) {
            const int bit = std::endian::native == std::endian::little ? std::countr_zero(hits) : std::countl_zero(hits);
            return at + static_cast<std::size_t>(bit / 8);
        }
    }
    while (at < size && ((text[at] != Wanted) && ...)) ++at;
    return at;
}

// Where text-mode reading must stop copying bytes as they are: before a
// carriage return or a Ctrl-Z, or, with toLineEnd, after a line feed.
std::size_t plainTextRun(const char* text, std::size_t size, bool toLineEnd) {
    if (!toLineEnd) return firstOf<'\r', kCtrlZ>(text, size);
    const std::size_t stop = firstOf<'\r', '\n', kCtrlZ>(text, size);
    return stop < size && text[stop] == '\n' ? stop + 1 : stop;
}

}  // namespace

DosFile::DosFile(SysIo& io, int fd, OpenMode mode) : io_(&io), fd_(fd), mode_(mode), buffer_(kBufferSize) {}

DosFile::DosFile(DosFile&& other) noexcept { *this = std::move(other); }

DosFile& DosFile::operator=(DosFile&& other) noexcept {
    if (this != &other) {
        close();
        io_ = other.io_;
        fd_ = std::exchange(other.fd_, -1);
        mode_ = other.mode_;
        buffer_ = std::move(other.buffer_);
        readPos_ = other.readPos_;
        readEnd_ = other.readEnd_;
        writeEnd_ = other.writeEnd_;
        atEnd_ = other.atEnd_;
        failed_ = other.failed_;
        error_ = other.error_;
    }
    return *this;
}

DosFile::~DosFile() { close(); }

void DosFile::fail() {
    if (!failed_) error_ = errno;
    failed_ = true;
}

int DosFile::release() {
    readPos_ = readEnd_ = writeEnd_ = 0;
    return std::exchange(fd_, -1);
}

bool DosFile::fillBuffer() {
    if (atEnd_ || fd_ < 0) return false;
    if (!flush()) return false;
    const std::size_t got = readOut(buffer_.data(), buffer_.size());
    readPos_ = 0;
    readEnd_ = got;
    return got > 0;
}

std::size_t DosFile::readOut(char* data, std::size_t size) {
    for (;;) {
        const ssize_t got = io_->read(fd_, data, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) fail();
            atEnd_ = true;
            return 0;
        }
        return static_cast<std::size_t>(got);
    }
}

template <typename Sink>
std::size_t DosFile::takeText(Sink&& put, std::size_t size, bool toLineEnd) {
    std::size_t done = 0;
    while (done < size) {
        if (readPos_ == readEnd_ && !fillBuffer()) break;
        const char* run = buffer_.data() + readPos_;
        const std::size_t length = plainTextRun(run, std::min(size - done, readEnd_ - readPos_), toLineEnd);
        put(run, length);
        done += length;
        readPos_ += length;
        if (toLineEnd && length > 0 && run[length - 1] == '\n') break;
        if (readPos_ == readEnd_ || done == size) continue;
        if (run[length] == '\r') {
            ++readPos_;
            if (toLineEnd && readPos_ < readEnd_ && buffer_[readPos_] == '\n') {
                put(buffer_.data() + readPos_++, 1);  // the usual line end, CR LF, in one step
                ++done;
                break;
            }
            continue;
        }
        atEnd_ = true;  // Ctrl-Z: nothing after it is read
        readPos_ = readEnd_ = 0;
        break;
    }
    return done;
}

bool DosFile::copyBytesTo(DosFile& to) {
    // What waits in the buffers goes first, so that both files' offsets
    // stand where the in-kernel copy takes over.
    if (readPos_ < readEnd_ && !to.write(buffer_.data() + readPos_, readEnd_ - readPos_)) return false;
    readPos_ = readEnd_ = 0;
    if (!to.flush()) return false;
    while (!atEnd_ && !failed_) {
        const ssize_t moved = io_->copyRange(fd_, to.fd_, std::size_t{1} << 30);
        if (moved == 0) return true;
        // Given up (no such call, or not between these files): the buffered
        // copy goes on from where this one stopped, and meets any real fault
        // of the disk itself.
        if (moved < 0 && errno != EINTR) break;
    }
    std::vector<char> block(kBufferSize);
    for (;;) {
        const std::size_t got = read(block.data(), block.size());
        if (got == 0) return !to.failed_;
        if (!to.write(block.data(), got)) return false;
    }
}

std::size_t DosFile::read(void* data, std::size_t size) {
    char* out = static_cast<char*>(data);
    if (fd_ < 0) return 0;
    std::size_t done = 0;
    if (isText(mode_)) {
        const auto put = [&](const char* run, std::size_t length) {
            std::memcpy(out + done, run, length);
            done += length;
        };
        return takeText(put, size, false);
    }
    while (done < size) {
        // A read of a whole buffer or more goes straight into the caller's
        // memory once the read-ahead is used up, as stdio does.
        if (readPos_ == readEnd_ && size - done >= buffer_.size()) {
            if (atEnd_ || !flush()) break;
            const std::size_t got = readOut(out + done, size - done);
            if (got == 0) break;
            done += got;
            continue;
        }
        if (readPos_ == readEnd_ && !fillBuffer()) break;
        const std::size_t take = std::min(size - done, readEnd_ - readPos_);
        std::memcpy(out + done, buffer_.data() + readPos_, take);
        readPos_ += take;
        done += take;
    }
    return done;
}

bool DosFile::gets(std::string& piece, std::size_t maxChars) {
    piece.clear();
    if (isText(mode_)) {
        takeText([&](const char* run, std::size_t length) { piece.append(run, length); }, maxChars, true);
    } else {
        for (char c; piece.size() < maxChars && read(&c, 1) == 1;) {
            piece.push_back(c);
            if (c == '\n') break;
        }
    }
    return !piece.empty();
}

bool DosFile::dropReadAhead() {
    if (readPos_ == readEnd_) return true;
    const off_t back = -static_cast<off_t>(readEnd_ - readPos_);
    readPos_ = readEnd_ = 0;
    if (io_->lseek(fd_, back, SEEK_CUR) < 0) {
        fail();
        return false;
    }
    return true;
}

bool DosFile::rawWrite(const char* data, std::size_t size) {
    if (fd_ < 0) return false;
    if (!dropReadAhead()) return false;
    // A whole buffer or more goes out straight from the caller's memory.
    if (size >= buffer_.size()) return flush() && writeOut(data, size);
    while (size > 0) {
        if (writeEnd_ == buffer_.size() && !flush()) return false;
        const std::size_t take = std::min(size, buffer_.size() - writeEnd_);
        std::memcpy(buffer_.data() + writeEnd_, data, take);
        writeEnd_ += take;
        data += take;
        size -= take;
    }
    return !failed_;
}

bool DosFile::writeOut(const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = io_->write(fd_, data + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            fail();
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return !failed_;
}

bool DosFile::write(const void* data, std::size_t size) {
    return puts(std::string_view(static_cast<const char*>(data), size));
}

bool DosFile::puts(std::string_view text) {
    if (!isText(mode_)) return rawWrite(text.data(), text.size());
    if (fd_ < 0 || !dropReadAhead()) return false;
    // Each line feed goes out as CR LF, straight into the buffer.
    while (!text.empty()) {
        if (buffer_.size() - writeEnd_ < 2 && !flush()) return false;
        char* out = buffer_.data() + writeEnd_;
        const std::size_t room = buffer_.size() - writeEnd_ - 1;  // a CR leaves room for its LF
        const std::size_t take = std::min(room, text.size());
        const void* lineFeed = std::memchr(text.data(), '\n', take);
        const std::size_t plain =
            lineFeed ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - text.data()) : take;
        std::memcpy(out, text.data(), plain);
        writeEnd_ += plain;
        text.remove_prefix(plain);
        if (lineFeed) {
            buffer_[writeEnd_++] = '\r';
            buffer_[writeEnd_++] = '\n';
            text.remove_prefix(1);
        }
    }
    return !failed_;
}

bool DosFile::seek(std::uint32_t offset) {
    if (fd_ < 0 || !flush()) return false;
    readPos_ = readEnd_ = 0;
    atEnd_ = false;
    if (io_->lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
        fail();
        return false;
    }
    return true;
}

bool DosFile::flush() {
    if (fd_ < 0) return false;
    const std::size_t pending = std::exchange(writeEnd_, 0);
    if (pending > 0) writeOut(buffer_.data(), pending);
    return !failed_;
}

bool DosFile::close() {
    if (fd_ < 0) return false;
    flush();
    if (io_->close(std::exchange(fd_, -1)) != 0) fail();
    return !failed_;
}

}  // namespace zolk
