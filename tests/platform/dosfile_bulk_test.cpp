#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/dosfs.h"
#include "support/faulty_io.h"
#include "support/machine.h"

// Large reads and writes go past the file's buffer, and text is moved in runs
// rather than byte by byte; every byte must come out as the one-byte-at-a-time
// rules of the DOS modes give it, wherever the buffer's edges fall.
namespace zolk::test {
namespace {

constexpr std::size_t kBuffer = DosFile::kBufferSize;

// What reading a file as text and writing what was read as text gives, by
// the rules themselves: carriage returns go, a Ctrl-Z ends the text, every
// line feed goes out as CR LF.
std::string asTextCopy(const std::string& bytes) {
    std::string out;
    for (char c : bytes) {
        if (c == '\x1a') break;
        if (c == '\r') continue;
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string randomBytes(std::size_t size, unsigned seed, const std::string& alphabet = "") {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = alphabet.empty() ? static_cast<char>(random()) : alphabet[random() % alphabet.size()];
    return bytes;
}

// Lines in DOS form over several buffers, with the pairs and the odd bytes
// placed on the buffer's edges.
std::string dosLines(std::size_t size) {
    std::string text;
    for (int i = 0; text.size() < size; ++i) text += "line " + std::to_string(i) + " `2colour\r\n";
    return text;
}

// Large contents compared with the first difference named, not printed whole.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                         << ", first difference at byte " << at;
}

struct TextCase {
    const char* what;
    std::string bytes;
};

std::vector<TextCase> textCases() {
    std::string crOnEdge = dosLines(3 * kBuffer);
    crOnEdge[kBuffer - 1] = '\r';
    crOnEdge[kBuffer] = '\n';
    std::string loneCrOnEdge = dosLines(2 * kBuffer);
    loneCrOnEdge[kBuffer - 1] = '\r';
    loneCrOnEdge[kBuffer] = 'x';
    std::string ctrlZLate = dosLines(2 * kBuffer);
    ctrlZLate[kBuffer + 100] = '\x1a';
    return {
        {"empty", ""},
        {"lines in DOS form over several buffers", dosLines(5 * kBuffer + 17)},
        {"a pair split by the buffer's edge", crOnEdge},
        {"a lone carriage return on the edge", loneCrOnEdge},
        {"Ctrl-Z in the second buffer", ctrlZLate},
        {"line feeds alone", "a\nb\n\nc\n"},
        {"a line feed first", "\nx\r\n"},
        {"no final line end", "a\r\nlast"},
        {"carriage returns alone", "a\rb\r\r\nc\r"},
        {"every byte, many buffers", randomBytes(3 * kBuffer, 7, std::string("\r\n\r\nab\x1a\0\xff", 9))},
        {"every byte but Ctrl-Z", randomBytes(3 * kBuffer, 8, std::string("\r\n\r\nab\0\xff\x1b", 9))},
    };
}

class BulkTransfers : public ::testing::Test {
protected:
    std::string path(const char* name) const { return (dir.path() / name).string(); }
    TempDir dir;
    DosFs fs{dir.path().string()};
};

TEST_F(BulkTransfers, TextCopiesGiveWhatTheRulesGiveByteByByte) {
    for (const TextCase& c : textCases()) {
        SCOPED_TRACE(c.what);
        writeFile(dir / "IN.DAT", c.bytes);
        const std::string expected = asTextCopy(c.bytes);
        for (std::size_t block : {std::size_t{1}, std::size_t{99}, kBuffer, 2 * kBuffer + 3}) {
            DosFile in = fs.open("IN.DAT", OpenMode::readText);
            DosFile out = openAnyMode(dir / "BLOCKS.DAT", OpenMode::writeText);
            std::string buffer(block, '\0');
            while (const std::size_t got = in.read(buffer.data(), block)) ASSERT_TRUE(out.write(buffer.data(), got));
            ASSERT_TRUE(out.close());
            EXPECT_TRUE(sameBytes(readFile(dir / "BLOCKS.DAT"), expected)) << "read in blocks of " << block;
        }
        DosFile in = fs.open("IN.DAT", OpenMode::readText);
        DosFile out = openAnyMode(dir / "PIECES.DAT", OpenMode::writeText);
        std::string piece;
        while (in.gets(piece, 99)) {
            ASSERT_LE(piece.size(), 99u);
            ASSERT_TRUE(piece.find('\n') == std::string::npos || piece.find('\n') == piece.size() - 1);
            ASSERT_TRUE(out.puts(piece));
        }
        ASSERT_TRUE(out.close());
        EXPECT_TRUE(sameBytes(readFile(dir / "PIECES.DAT"), expected));
    }
}

TEST_F(BulkTransfers, LargeAndSmallBinaryTransfersMixInFileOrder) {
    const std::string bytes = randomBytes(5 * kBuffer + 11, 3);
    {
        DosFile out = openAnyMode(dir / "BIN.DAT", OpenMode::writeBinary);
        ASSERT_TRUE(out.write(bytes.data(), 5));
        ASSERT_TRUE(out.write(bytes.data() + 5, 2 * kBuffer));
        ASSERT_TRUE(out.write(bytes.data() + 5 + 2 * kBuffer, 3));
        ASSERT_TRUE(out.write(bytes.data() + 8 + 2 * kBuffer, bytes.size() - 8 - 2 * kBuffer));
        ASSERT_TRUE(out.close());
    }
    ASSERT_TRUE(sameBytes(readFile(dir / "BIN.DAT"), bytes));

    DosFile in = fs.open("BIN.DAT", OpenMode::readBinary);
    std::string got(bytes.size() + 10, '\0');
    std::size_t at = in.read(got.data(), 10);
    at += in.read(got.data() + at, 3 * kBuffer);  // past what the buffer holds
    at += in.read(got.data() + at, 7);
    at += in.read(got.data() + at, got.size() - at);
    got.resize(at);
    EXPECT_TRUE(sameBytes(got, bytes));
    EXPECT_EQ(in.read(got.data(), kBuffer), 0u);
    EXPECT_TRUE(in.close());
}

TEST_F(BulkTransfers, UpdateModeWritesRightAfterALargeRead) {
    const std::string bytes = randomBytes(2 * kBuffer, 4);
    writeFile(dir / "REC.DAT", bytes);
    DosFile file = openAnyMode(dir / "REC.DAT", OpenMode::updateBinary);
    std::string head(kBuffer + 5, '\0');
    ASSERT_EQ(file.read(head.data(), head.size()), head.size());
    ASSERT_TRUE(file.write("XYZ", 3));
    ASSERT_TRUE(file.close());
    std::string expected = bytes;
    expected.replace(kBuffer + 5, 3, "XYZ");
    EXPECT_TRUE(sameBytes(readFile(dir / "REC.DAT"), expected));
}

// In-kernel copies that the system gives up on after a number of calls, as
// one that cannot copy between two file systems does: the buffered copy must
// go on from where they stopped.
class KernelCopyGivingUp : public SysIo {
public:
    explicit KernelCopyGivingUp(int calls) : calls_(calls) {}
    int made = 0;
    ssize_t copyRange(int from, int to, size_t size) override {
        if (made++ == calls_) {
            errno = EXDEV;
            return -1;
        }
        return SysIo::copyRange(from, to, std::min<size_t>(size, kBuffer + 3));
    }

private:
    int calls_;
};

TEST_F(BulkTransfers, ByteCopiesGiveTheSameBytesHoweverTheyGo) {
    const std::string bytes = randomBytes(5 * kBuffer + 11, 6);
    writeFile(dir / "BIN.DAT", bytes);
    // (kernel calls before it gives up, bytes read before the copy)
    for (const auto& [calls, readFirst] : {std::pair{-1, 0}, {0, 0}, {2, 0}, {-1, 10}, {-1, 3 * kBuffer}}) {
        SCOPED_TRACE(testing::Message() << calls << " kernel calls, " << readFirst << " bytes read first");
        KernelCopyGivingUp io(calls);
        DosFs fsOf(dir.path().string(), io);
        DosFile in = fsOf.open("BIN.DAT", OpenMode::readBinary);
        DosFile out = openAnyMode(dir / "COPY.DAT", OpenMode::writeBinary, io);
        std::string head(readFirst, '\0');
        ASSERT_EQ(in.read(head.data(), head.size()), head.size());
        ASSERT_TRUE(out.write("ab", 2));
        EXPECT_TRUE(in.copyBytesTo(out));
        EXPECT_TRUE(in.close());
        EXPECT_TRUE(out.close());
        EXPECT_TRUE(sameBytes(readFile(dir / "COPY.DAT"), "ab" + bytes.substr(readFirst)));
        if (calls >= 0) {
            EXPECT_EQ(io.made, calls + 1);
        }
    }
}

TEST_F(BulkTransfers, AFailedLargeReadShowsWhenTheFileIsClosed) {
    writeFile(dir / "BIN.DAT", randomBytes(4 * kBuffer, 5));
    FaultyIo io(dir.path().string());
    io.failAt(FaultyIo::Call::read, 2);
    DosFs faulty(dir.path().string(), io);
    DosFile in = faulty.open("BIN.DAT", OpenMode::readBinary);
    std::string got(4 * kBuffer, '\0');
    ASSERT_EQ(in.read(got.data(), 10), 10u);
    // What the buffer held comes; the read past it fails.
    EXPECT_EQ(in.read(got.data(), got.size()), kBuffer - 10);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(in.read(got.data(), got.size()), 0u);
    EXPECT_FALSE(in.close());
}

}  // namespace
}  // namespace zolk::test
