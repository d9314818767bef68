#pragma once
// An open file, in DOS binary or text mode. Text mode reads drop carriage
// returns and stop at a Ctrl-Z byte; text writes end each line with CR LF.
// Every error is remembered, so that close() can tell whether all went well.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sysio.h"

namespace zolk {

enum class OpenMode {
    readBinary,    // "rb"
    writeBinary,   // "wb": created or cut to length 0
    updateBinary,  // "r+b": read and write, not cut
    readText,      // "r"
    writeText,     // "w": created or cut to length 0
};

// A mode that only reads, as a file is opened by name outside the file layer
// (src/files/), which alone opens a data file to write it: a writing mode
// given here does not compile.
class ReadMode {
public:
    consteval ReadMode(OpenMode mode) : mode_(mode) {
        if (mode != OpenMode::readBinary && mode != OpenMode::readText) throw "a file opened by name is only read";
    }
    constexpr OpenMode mode() const { return mode_; }

private:
    OpenMode mode_;
};

class DosFile {
public:
    // A read or write of at least this many bytes bypasses the file's buffer
    // once the buffer holds nothing: the bytes go straight between the
    // caller's memory and the file.
    static constexpr std::size_t kBufferSize = 64 * 1024;

    DosFile() = default;
    DosFile(SysIo& io, int fd, OpenMode mode);
    DosFile(DosFile&& other) noexcept;
    DosFile& operator=(DosFile&& other) noexcept;
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;
    ~DosFile();

    bool isOpen() const { return fd_ >= 0; }
    explicit operator bool() const { return isOpen(); }
    int fd() const { return fd_; }

    // Reads up to size bytes; fewer at the end of the file or on an error.
    // In text mode, as fread on a DOS text stream: carriage returns are
    // dropped and a Ctrl-Z ends the file.
    std::size_t read(void* data, std::size_t size);
    // Reads one piece of a line, as fgets does with a buffer of maxChars + 1
    // bytes: up to and including the line feed, or maxChars characters.
    // False when nothing is left.
    bool gets(std::string& piece, std::size_t maxChars);
    // Copies the rest of this binary file to another, byte for byte: inside
    // the kernel where the system can, else through the buffer. False when
    // a write failed; a failed read shows in failed().
    bool copyBytesTo(DosFile& to);
    // In text mode each "\n" goes out as CR LF, as fwrite and fputs do on a
    // DOS text stream.
    bool write(const void* data, std::size_t size);
    bool puts(std::string_view text);
    bool seek(std::uint32_t offset);

    // Writes out what is buffered; false if any read or write has failed.
    bool flush();
    // Closes the file; false if anything failed since it was opened.
    bool close();
    bool failed() const { return failed_; }
    // The system's reason for the first failure (errno), 0 when none.
    int error() const { return error_; }
    // Lets go of the descriptor without closing it, dropping what is
    // buffered.
    int release();

private:
    void fail();
    bool fillBuffer();
    // One read or write call's worth, retried when interrupted; a failure
    // is remembered.
    std::size_t readOut(char* data, std::size_t size);
    bool writeOut(const char* data, std::size_t size);
    // Text-mode reading of at most size bytes, handed to put in runs:
    // carriage returns dropped, a Ctrl-Z ends the file; with toLineEnd it
    // stops after a line feed.
    template <typename Sink>
    std::size_t takeText(Sink&& put, std::size_t size, bool toLineEnd);
    bool dropReadAhead();
    bool rawWrite(const char* data, std::size_t size);

    SysIo* io_ = nullptr;
    int fd_ = -1;
    OpenMode mode_ = OpenMode::readBinary;
    std::vector<char> buffer_;
    std::size_t readPos_ = 0, readEnd_ = 0;  // read-ahead in buffer_
    std::size_t writeEnd_ = 0;                // pending output in buffer_
    bool atEnd_ = false;                      // end of file or Ctrl-Z seen
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace zolk
