#include "platform/dosfile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace zolk {

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
constexpr char kCtrlZ = 0x1A;

bool isText(OpenMode mode) { return mode == OpenMode::readText || mode == OpenMode::writeText; }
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
    }
    return *this;
}

DosFile::~DosFile() { close(); }

bool DosFile::fillBuffer() {
    if (atEnd_ || fd_ < 0) return false;
    if (!flush()) return false;
    for (;;) {
        const ssize_t got = io_->read(fd_, buffer_.data(), buffer_.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) failed_ = true;
            atEnd_ = true;
            return false;
        }
        readPos_ = 0;
        readEnd_ = static_cast<std::size_t>(got);
        return true;
    }
}

std::size_t DosFile::read(void* data, std::size_t size) {
    char* out = static_cast<char*>(data);
    std::size_t done = 0;
    if (isText(mode_)) {
        for (int c; done < size && (c = nextTextByte()) >= 0;) out[done++] = static_cast<char>(c);
        return done;
    }
    while (done < size) {
        if (readPos_ == readEnd_ && !fillBuffer()) break;
        const std::size_t take = std::min(size - done, readEnd_ - readPos_);
        std::memcpy(out + done, buffer_.data() + readPos_, take);
        readPos_ += take;
        done += take;
    }
    return done;
}

int DosFile::nextTextByte() {
    for (;;) {
        if (readPos_ == readEnd_ && !fillBuffer()) return -1;
        const char c = buffer_[readPos_++];
        if (c == '\r') continue;
        if (c == kCtrlZ) {
            atEnd_ = true;
            readPos_ = readEnd_ = 0;
            return -1;
        }
        return static_cast<unsigned char>(c);
    }
}

bool DosFile::gets(std::string& piece, std::size_t maxChars) {
    piece.clear();
    while (piece.size() < maxChars) {
        unsigned char byte;
        const int c = read(&byte, 1) == 1 ? static_cast<int>(byte) : -1;
        if (c < 0) break;
        piece.push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    return !piece.empty();
}

bool DosFile::dropReadAhead() {
    if (readPos_ == readEnd_) return true;
    const off_t back = -static_cast<off_t>(readEnd_ - readPos_);
    readPos_ = readEnd_ = 0;
    if (io_->lseek(fd_, back, SEEK_CUR) < 0) {
        failed_ = true;
        return false;
    }
    return true;
}

bool DosFile::rawWrite(const char* data, std::size_t size) {
    if (fd_ < 0) return false;
    if (!dropReadAhead()) return false;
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

bool DosFile::write(const void* data, std::size_t size) {
    return puts(std::string_view(static_cast<const char*>(data), size));
}

bool DosFile::puts(std::string_view text) {
    if (!isText(mode_)) return rawWrite(text.data(), text.size());
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') continue;
        if (!rawWrite(text.data() + start, i - start) || !rawWrite("\r\n", 2)) return false;
        start = i + 1;
    }
    return rawWrite(text.data() + start, text.size() - start);
}

bool DosFile::seek(std::uint32_t offset) {
    if (fd_ < 0 || !flush()) return false;
    readPos_ = readEnd_ = 0;
    atEnd_ = false;
    if (io_->lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
        failed_ = true;
        return false;
    }
    return true;
}

bool DosFile::flush() {
    if (fd_ < 0) return false;
    std::size_t done = 0;
    while (done < writeEnd_) {
        const ssize_t put = io_->write(fd_, buffer_.data() + done, writeEnd_ - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            failed_ = true;
            break;
        }
        done += static_cast<std::size_t>(put);
    }
    writeEnd_ = 0;
    return !failed_;
}

bool DosFile::close() {
    if (fd_ < 0) return false;
    flush();
    if (io_->close(std::exchange(fd_, -1)) != 0) failed_ = true;
    return !failed_;
}

}  // namespace zolk
