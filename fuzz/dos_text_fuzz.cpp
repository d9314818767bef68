// The DOS text reader that the list files go through. Input: one byte for
// the piece size (1 to 128 characters), one byte for the length, then the
// file's content. From 0xF8 on, the length byte puts lines of filler before
// the content, so that the content starts 1 to 57 bytes before the end of
// the 64 KiB read buffer; such a file is slow to read, so only a few inputs
// ask for one.
//
// Read in text mode, the pieces never exceed their size, a line feed ends a
// piece, and joined they give the file's bytes with the carriage returns
// taken out, cut at the first Ctrl-Z. Read in binary mode they give the file
// whole. Trimming a piece takes off its trailing spaces and line ends, and
// nothing else. The side copy of the file is the file byte for byte.
#include <cstdint>
#include <cstring>
#include <string>

#include "files/locks.h"
#include "files/trim.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "support/fuzz_machine.h"
#include "support/text_model.h"

using namespace zolk;

namespace {

constexpr std::size_t kReadBuffer = 64 * 1024;
constexpr std::size_t kMaxPiece = 128;

std::string fileContent(fuzz::FuzzInput& in) {
    const std::uint8_t length = in.byte();
    const std::string part = in.rest();
    if (length < 0xF8) return part;
    const std::size_t fillerSize = kReadBuffer - 1 - (length & 7) * 8;
    std::string content;
    while (content.size() < fillerSize) content += "a line of filler\r\n";
    content.resize(fillerSize);
    return content + part;
}

void checkTrim(const std::string& piece) {
    std::string trimmed = piece;
    FUZZ_CHECK(trim(trimmed) == fuzz::withoutLineEnd(piece));
    // The C string form stops at a NUL and trims the same way.
    char buffer[kMaxPiece + 1];
    std::memcpy(buffer, piece.data(), piece.size());
    buffer[piece.size()] = '\0';
    FUZZ_CHECK(trim(buffer) == buffer);
    FUZZ_CHECK(buffer == fuzz::withoutLineEnd(piece.c_str()));
}

// Reads the whole file piece by piece, checking each piece on the way.
std::string readPieces(const DosFs& fs, OpenMode mode, std::size_t maxChars) {
    DosFile file = fs.open("list.dat", mode);
    FUZZ_CHECK(file.isOpen());
    std::string joined, piece;
    bool lastWasShort = false;
    while (file.gets(piece, maxChars)) {
        FUZZ_CHECK(!lastWasShort);  // only the last piece ends short of a line end
        FUZZ_CHECK(!piece.empty() && piece.size() <= maxChars);
        const std::size_t lineFeed = piece.find('\n');
        FUZZ_CHECK(lineFeed == std::string::npos || lineFeed == piece.size() - 1);
        lastWasShort = piece.size() < maxChars && piece.back() != '\n';
        if (mode == OpenMode::readText) {
            FUZZ_CHECK(piece.find('\r') == std::string::npos);
            FUZZ_CHECK(piece.find(fuzz::kCtrlZ) == std::string::npos);
        }
        checkTrim(piece);
        joined += piece;
    }
    FUZZ_CHECK(!file.gets(piece, maxChars));  // nothing more after the end
    FUZZ_CHECK(file.close());
    return joined;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::size_t maxChars = 1 + in.byte() % kMaxPiece;
    const std::string content = fileContent(in);

    const auto file = fuzz::scratchDir() / "LIST.DAT";
    fuzz::writeBytes(file, content);
    fuzz::FuzzMachine machine;
    FUZZ_CHECK(readPieces(machine.fs, OpenMode::readText, maxChars) == fuzz::textModeRead(content));
    FUZZ_CHECK(readPieces(machine.fs, OpenMode::readBinary, maxChars) == content);

    FUZZ_CHECK(mycopy(machine.dos, "list.dat", "X"));
    FUZZ_CHECK(fuzz::readBytes(fuzz::scratchDir() / "list.daX") == content);
    FUZZ_CHECK(fuzz::readBytes(file) == content);
    return 0;
}
