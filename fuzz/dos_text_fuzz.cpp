// The DOS text reader that the list files go through. Input: one byte for
// the piece size (1 to 128 characters), one byte for the length, then the
// file's content. From 0xF8 on, the length byte puts lines of filler before
// the content, so that the content starts 1 to 57 bytes before the end of
// the 64 KiB read buffer; such a file is slow to read, so only a few inputs
// ask for one.
//
// Read in text mode, the file comes in the pieces that fgets gives of its
// bytes with the carriage returns taken out, cut at the first Ctrl-Z; read
// in binary mode, in the pieces of its bytes as they are. Trimming a piece
// takes off its trailing spaces and line ends, and nothing else. The side
// copy of the file is the file byte for byte.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "console/screen_talk.h"
#include "files/file_changes.h"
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
    static std::string trimmed;  // kept, so that big files cost no allocation per piece
    trimmed = piece;
    FUZZ_CHECK(trim(trimmed) == fuzz::withoutLineEnd(piece));
    // The C string form stops at a NUL and trims the same way.
    char buffer[kMaxPiece + 1];
    std::memcpy(buffer, piece.data(), piece.size());
    buffer[piece.size()] = '\0';
    FUZZ_CHECK(trim(buffer) == buffer);
    FUZZ_CHECK(buffer == fuzz::withoutLineEnd(piece.c_str()));
}

// Reads the whole file piece by piece; the pieces must be those in which
// fgets reads the expected text.
void checkPieces(const DosFs& fs, ReadMode mode, std::size_t maxChars, std::string_view expected) {
    DosFile file = fs.open("list.dat", mode);
    FUZZ_CHECK(file.isOpen());
    std::string piece;
    std::size_t at = 0;
    while (file.gets(piece, maxChars)) {
        FUZZ_CHECK(piece == fuzz::nextLinePiece(expected, at, maxChars));
        checkTrim(piece);
    }
    FUZZ_CHECK(at == expected.size());
    FUZZ_CHECK(!file.gets(piece, maxChars));  // nothing more after the end
    FUZZ_CHECK(file.close());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::size_t maxChars = 1 + in.byte() % kMaxPiece;
    const std::string content = fileContent(in);

    const auto file = fuzz::scratchDir() / "LIST.DAT";
    fuzz::writeBytes(file, content);
    fuzz::FuzzMachine machine;
    checkPieces(machine.fs, OpenMode::readText, maxChars, fuzz::textModeRead(content));
    checkPieces(machine.fs, OpenMode::readBinary, maxChars, content);

    // The copy is named after the file by the rule of names, its last
    // character turned into an X, however the caller spelled it.
    SideCopy copy;
    FUZZ_CHECK(!lockWithSideCopy(ScreenWork(machine.dos), "list.dat", copy));
    FUZZ_CHECK(fuzz::readBytes(fuzz::scratchDir() / "LIST.DAX") == content);
    FUZZ_CHECK(fuzz::readBytes(file) == content);
    copy.remove();
    FUZZ_CHECK(!std::filesystem::exists(fuzz::scratchDir() / "LIST.DAX"));
    return 0;
}
