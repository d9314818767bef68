#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/dosfs.h"
#include "support/faulty_io.h"
#include "support/machine.h"

namespace zolk::test {
namespace {

namespace fs = std::filesystem;

std::string readAll(DosFile& file) {
    std::string text;
    char block[7];  // small, so that reads cross the pieces
    for (std::size_t got; (got = file.read(block, sizeof block)) > 0;) text.append(block, got);
    return text;
}

std::string readDos(const DosFs& dosFs, const std::string& path, OpenMode mode) {
    DosFile file = dosFs.open(path, mode);
    EXPECT_TRUE(file.isOpen()) << path;
    return readAll(file);
}

bool writeDos(const DosFs& dosFs, const std::string& path, OpenMode mode, const std::string& text) {
    DosFile file = dosFs.open(path, mode);
    const bool wrote = file.puts(text);
    return file.close() && wrote;
}

unsigned permissionsOf(const fs::path& path) {
    struct stat info;
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

// ---- DOS paths ----

struct PathCase {
    const char* name;
    const char* currentDir;
    const char* dosPath;
    const char* linuxPath;
};

class DosPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(DosPaths, NameTheLinuxPath) {
    const PathCase& c = GetParam();
    EXPECT_EQ(DosFs(c.currentDir).hostPath(c.dosPath), c.linuxPath);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DosPaths,
    ::testing::Values(
        PathCase{"DirectoryWithFinalBackslash", "/zolk-none/bbs", "C:\\zolk-none\\x\\y\\", "/zolk-none/x/y/"},
        PathCase{"DirectoryWithoutFinalBackslash", "/zolk-none/bbs", "C:\\zolk-none\\x\\y", "/zolk-none/x/y"},
        PathCase{"ForwardSlashesSmallDrive", "/zolk-none/bbs", "c:/zolk-none/x/y/", "/zolk-none/x/y/"},
        PathCase{"OtherDriveMixedSlashes", "/zolk-none/bbs", "D:\\zolk-none/x\\y", "/zolk-none/x/y"},
        PathCase{"DriveRoot", "/zolk-none/bbs", "C:\\", "/"},
        PathCase{"DriveAlone", "/zolk-none/bbs", "C:", "/"},
        PathCase{"RootedWithoutDrive", "/zolk-none/bbs", "\\zolk-none\\x", "/zolk-none/x"},
        PathCase{"NameInTheCurrentDirectory", "/zolk-none/bbs", "ZOLKVALS.CFG", "/zolk-none/bbs/ZOLKVALS.CFG"},
        PathCase{"BelowACurrentDirectoryWithSlash", "/zolk-none/bbs/", "sub\\f.dat", "/zolk-none/bbs/sub/f.dat"},
        PathCase{"ParentDirectory", "/zolk-none/bbs", "..\\tarq\\", "/zolk-none/bbs/../tarq/"},
        PathCase{"RelativeFromTheRoot", "/", "zolk-none\\f.dat", "/zolk-none/f.dat"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DosCurrentDir, IsTheDriveAndTheDirectoriesWithoutAFinalBackslash) {
    EXPECT_EQ(DosFs("/").dosCurrentDir(), "C:\\");
    EXPECT_EQ(DosFs("/home/bbs/zolk").dosCurrentDir(), "C:\\home\\bbs\\zolk");
    EXPECT_EQ(DosFs("/home/bbs/zolk/").dosCurrentDir(), "C:\\home\\bbs\\zolk");
}

// ---- names without regard to case ----

class DosNames : public ::testing::Test {
protected:
    TempDir dir;
    DosFs dosFs{dir.path().string()};
};

TEST_F(DosNames, AnyCaseFindsTheOneFileInEveryDirectoryOfThePath) {
    fs::create_directories(dir / "Doors" / "Tarq");
    writeFile(dir / "Doors" / "Tarq" / "3RDPARTY.DAT", "list");
    writeFile(dir / "ZOLKVALS.CFG", "config");

    EXPECT_EQ(readDos(dosFs, "zolkvals.cfg", OpenMode::readBinary), "config");
    EXPECT_EQ(readDos(dosFs, dir.dos() + "DOORS\\tarq\\3rdparty.dat", OpenMode::readBinary), "list");
    EXPECT_EQ(dosFs.hostPath(dir.dos() + "doors\\TARQ\\"), (dir / "Doors" / "Tarq").string() + "/");

    ASSERT_TRUE(writeDos(dosFs, "zolkvals.cfg", OpenMode::writeBinary, "new"));
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"Doors", "ZOLKVALS.CFG"}));
    EXPECT_EQ(readFile(dir / "ZOLKVALS.CFG"), "new");
    EXPECT_TRUE(dosFs.isNormalFile("ZolkVals.Cfg"));
    EXPECT_TRUE(dosFs.remove("zolkVALS.cfg"));
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"Doors"}));
}

TEST_F(DosNames, AnExactMatchComesFirstAndANewFileTakesTheGivenSpelling) {
    writeFile(dir / "abc", "small");
    writeFile(dir / "ABC", "capital");
    EXPECT_EQ(readDos(dosFs, "abc", OpenMode::readBinary), "small");
    EXPECT_EQ(readDos(dosFs, "ABC", OpenMode::readBinary), "capital");

    ASSERT_TRUE(writeDos(dosFs, "NewFile.Txt", OpenMode::writeText, "x"));
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"ABC", "NewFile.Txt", "abc"}));
}

TEST_F(DosNames, ASideNameEndingInCapitalXIsTheSameFileAsItsSmallLetterForm) {
    ASSERT_TRUE(writeDos(dosFs, "3rdparty.daX", OpenMode::writeBinary, "side copy"));
    EXPECT_TRUE(dosFs.isNormalFile("3rdparty.dax"));
    EXPECT_EQ(readDos(dosFs, "3rdparty.dax", OpenMode::readBinary), "side copy");
    ASSERT_TRUE(writeDos(dosFs, "3RDPARTY.DAX", OpenMode::writeBinary, "again"));
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"3rdparty.daX"}));
    EXPECT_EQ(readFile(dir / "3rdparty.daX"), "again");
    EXPECT_TRUE(dosFs.remove("3rdparty.dax"));
    EXPECT_TRUE(entriesOf(dir.path()).empty());
    EXPECT_FALSE(dosFs.remove("3rdparty.dax"));
}

TEST_F(DosNames, ADirectoryNeverOpensAndIsNoNormalFile) {
    fs::create_directory(dir / "SubDir");
    for (OpenMode mode : {OpenMode::readBinary, OpenMode::readText, OpenMode::updateBinary, OpenMode::writeBinary,
                          OpenMode::writeText})
        EXPECT_FALSE(dosFs.open("subdir", mode).isOpen()) << static_cast<int>(mode);
    EXPECT_FALSE(dosFs.isNormalFile("SUBDIR"));
    EXPECT_FALSE(dosFs.open("missing.dat", OpenMode::readBinary).isOpen());
    EXPECT_TRUE(fs::is_directory(dir / "SubDir"));
}

// ---- text and binary modes ----

class DosModes : public DosNames {};

TEST_F(DosModes, TextReadingDropsCarriageReturnsAndStopsAtCtrlZ) {
    writeFile(dir / "LIST.DAT", "one\r\ntwo\r\n\r\nmid\rline\r\n\x1A" "after\r\n");
    DosFile file = dosFs.open("list.dat", OpenMode::readText);
    std::string piece;
    std::vector<std::string> pieces;
    while (file.gets(piece, 99)) pieces.push_back(piece);
    EXPECT_EQ(pieces, (std::vector<std::string>{"one\n", "two\n", "\n", "midline\n"}));
    EXPECT_TRUE(file.close());

    EXPECT_EQ(readDos(dosFs, "list.dat", OpenMode::readText), "one\ntwo\n\nmidline\n");
    EXPECT_EQ(readDos(dosFs, "list.dat", OpenMode::readBinary), readFile(dir / "LIST.DAT"));
}

TEST_F(DosModes, TextWritingEndsEveryLineWithCrLfAndBinaryWritesAsGiven) {
    ASSERT_TRUE(writeDos(dosFs, "T.DAT", OpenMode::writeText, "a\n\nb\nlast"));
    EXPECT_EQ(readFile(dir / "T.DAT"), "a\r\n\r\nb\r\nlast");
    {
        DosFile file = dosFs.open("T.DAT", OpenMode::writeText);
        ASSERT_TRUE(file.write("x\ny\n", 4));
        ASSERT_TRUE(file.close());
    }
    EXPECT_EQ(readFile(dir / "T.DAT"), "x\r\ny\r\n");
    const std::string binary("\r\n\x1A\0\xFF\n", 6);
    ASSERT_TRUE(writeDos(dosFs, "B.DAT", OpenMode::writeBinary, binary));
    EXPECT_EQ(readFile(dir / "B.DAT"), binary);
}

TEST_F(DosModes, LongLinesComeInPiecesOfAtMostTheGivenLengthWithEveryByteKept) {
    std::string line;
    for (int i = 0; i < 250; ++i) line.push_back(static_cast<char>('A' + i % 26));
    writeFile(dir / "LONG.DAT", line + "\r\n" + std::string(99, 'z') + "\r\nshort\r\nno end");
    DosFile file = dosFs.open("LONG.DAT", OpenMode::readText);
    std::string piece, joined;
    std::vector<std::size_t> lengths;
    while (file.gets(piece, 99)) {
        lengths.push_back(piece.size());
        joined += piece;
    }
    EXPECT_EQ(lengths, (std::vector<std::size_t>{99, 99, 53, 99, 1, 6, 6}));
    EXPECT_EQ(joined, line + "\n" + std::string(99, 'z') + "\nshort\nno end");
}

TEST_F(DosModes, UpdateModeWritesWhereTheReadingStoppedAndSeekMovesBoth) {
    writeFile(dir / "REC.DAT", "0123456789");
    DosFile file = dosFs.open("rec.dat", OpenMode::updateBinary);
    char two[2];
    ASSERT_EQ(file.read(two, 2), 2u);
    ASSERT_TRUE(file.write("ab", 2));
    ASSERT_TRUE(file.seek(8));
    ASSERT_TRUE(file.write("YZ", 2));
    ASSERT_TRUE(file.seek(4));
    EXPECT_EQ(readAll(file), "4567YZ");
    EXPECT_TRUE(file.close());
    EXPECT_EQ(readFile(dir / "REC.DAT"), "01ab4567YZ");
}

TEST(DosFile, CloseTellsOfAFailedWrite) {
    TempDir dir;
    FaultyIo io;
    io.failAt(FaultyIo::Call::write, 1);
    DosFs dosFs(dir.path().string(), io);
    DosFile file = dosFs.open("F.DAT", OpenMode::writeBinary);
    ASSERT_TRUE(file.isOpen());
    file.write("data", 4);  // buffered: the failure shows when it goes out
    EXPECT_FALSE(file.close());
    EXPECT_FALSE(file.close());
}

// ---- replacing a file whole ----

// Each test runs with nameless files and on a file system without them.
class Replacing : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        io.refuseNamelessFiles = GetParam();
        writeFile(dir / "ZOLKVALS.CFG", old);
        fs::permissions(dir / "ZOLKVALS.CFG", fs::perms(0640));
    }
    // Writes the new content and commits; the result of the commit.
    bool replaceWith(const std::string& path, const std::string& content) {
        Replacement replacement = dosFs.replace(path, OpenMode::writeBinary);
        EXPECT_TRUE(replacement.isOpen());
        return replacement.file().write(content.data(), content.size()) && replacement.commit();
    }
    TempDir dir;
    FaultyIo io;
    DosFs dosFs{dir.path().string(), io};
    const std::string old = std::string(3000, 'o') + "old end";
};

TEST_P(Replacing, CommitPutsTheWholeNewContentInPlaceWithTheOldPermissions) {
    ASSERT_TRUE(replaceWith("zolkvals.cfg", "new"));
    EXPECT_EQ(readFile(dir / "ZOLKVALS.CFG"), "new");
    EXPECT_EQ(permissionsOf(dir / "ZOLKVALS.CFG"), 0640u);
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"ZOLKVALS.CFG"}));
}

TEST_P(Replacing, ANewFileTakesTheGivenNameAndTheUsualPermissions) {
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(replaceWith("Fresh.Dat", "first"));
    ::umask(mask);
    EXPECT_EQ(readFile(dir / "Fresh.Dat"), "first");
    EXPECT_EQ(permissionsOf(dir / "Fresh.Dat"), 0644u);
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"Fresh.Dat", "ZOLKVALS.CFG"}));
}

TEST_P(Replacing, DroppedWithoutCommitLeavesTheOldFileAndNoTrace) {
    {
        Replacement replacement = dosFs.replace("ZOLKVALS.CFG", OpenMode::writeBinary);
        ASSERT_TRUE(replacement.isOpen());
        ASSERT_TRUE(replacement.file().write("half", 4));
        ASSERT_TRUE(replacement.file().flush());
        EXPECT_EQ(readFile(dir / "ZOLKVALS.CFG"), old);
    }
    EXPECT_EQ(readFile(dir / "ZOLKVALS.CFG"), old);
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"ZOLKVALS.CFG"}));
}

TEST_P(Replacing, InADirectoryThatIsNotThereNothingOpens) {
    Replacement replacement = dosFs.replace("NOWHERE\\ZOLKVALS.CFG", OpenMode::writeBinary);
    EXPECT_FALSE(replacement.isOpen());
    EXPECT_FALSE(replacement.commit());
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"ZOLKVALS.CFG"}));
}

// The number of a process that has ended.
pid_t aGonePid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_P(Replacing, ClearsTheNamesThatAKilledReplacementOfTheSameFileLeft) {
    const std::string gone = "ZOLKVALS.CFG.zolknew-" + std::to_string(aGonePid());
    const std::string mine = "ZOLKVALS.CFG.zolknew-" + std::to_string(::getpid());
    const std::string running = "ZOLKVALS.CFG.zolknew-" + std::to_string(::getppid());
    const std::string otherFile = "ZOLKPPL.DAT.zolknew-" + std::to_string(aGonePid());
    for (const std::string& name : {gone, mine, running, otherFile}) writeFile(dir / name, "complete new content");
    ASSERT_TRUE(replaceWith("zolkvals.cfg", "new"));
    EXPECT_EQ(readFile(dir / "ZOLKVALS.CFG"), "new");
    // A running program may be about to rename its own; another file's are
    // that file's replacement's to clear.
    std::vector<std::string> left{"ZOLKVALS.CFG", otherFile, running};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(entriesOf(dir.path()), left);
}

TEST(CreatingNew, MakesAnEmptyFileOnlyWhenTheNameIsFree) {
    TempDir dir;
    DosFs dosFs(dir.path().string());
    EXPECT_TRUE(dosFs.createNew("zolkppl.daX"));
    EXPECT_EQ(readFile(dir / "zolkppl.daX"), "");
    writeFile(dir / "zolkppl.daX", "held");
    EXPECT_FALSE(dosFs.createNew("ZOLKPPL.DAX")) << "names match without regard to case";
    EXPECT_EQ(readFile(dir / "zolkppl.daX"), "held");
    EXPECT_FALSE(dosFs.createNew("NOWHERE\\ZOLKPPL.DAX"));
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"zolkppl.daX"}));
}

TEST(Stamps, ChangeWhenTheFileIsWrittenOrReplaced) {
    TempDir dir;
    DosFs dosFs(dir.path().string());
    EXPECT_EQ(dosFs.stamp("LIST.DAT"), std::nullopt);
    writeFile(dir / "LIST.DAT", "one");
    const std::optional<FileStamp> first = dosFs.stamp("list.dat");
    ASSERT_TRUE(first);
    EXPECT_EQ(dosFs.stamp("LIST.DAT"), first);
    writeFile(dir / "LIST.DAT", "one more");
    EXPECT_NE(dosFs.stamp("LIST.DAT"), first);
    const std::optional<FileStamp> second = dosFs.stamp("LIST.DAT");
    writeFile(dir / "OTHER.DAT", "one more");
    fs::rename(dir / "OTHER.DAT", dir / "LIST.DAT");
    EXPECT_NE(dosFs.stamp("LIST.DAT"), second) << "another file of the same length took its place";
}

INSTANTIATE_TEST_SUITE_P(NamelessOrNamed, Replacing, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Named" : "Nameless"; });

struct Fault {
    const char* name;
    FaultyIo::Call call;
    bool nameless;  // the call is made only on the way of nameless files
};

class ReplacingFails : public ::testing::TestWithParam<Fault> {};

TEST_P(ReplacingFails, LeavesTheOldFileWholeAndNoStrayFile) {
    const Fault& fault = GetParam();
    TempDir dir;
    FaultyIo io;
    io.refuseNamelessFiles = !fault.nameless;
    io.failAt(fault.call, 1);
    DosFs dosFs(dir.path().string(), io);
    const std::string old = "the old content, whole";
    writeFile(dir / "4THPARTY.DAT", old);
    {
        Replacement replacement = dosFs.replace("4thparty.dat", OpenMode::writeText);
        ASSERT_TRUE(replacement.isOpen());
        replacement.file().puts("new\n");
        EXPECT_FALSE(replacement.commit());
        EXPECT_EQ(readFile(dir / "4THPARTY.DAT"), old);
    }
    EXPECT_EQ(readFile(dir / "4THPARTY.DAT"), old);
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"4THPARTY.DAT"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplacingFails,
                         ::testing::Values(Fault{"NamelessWrite", FaultyIo::Call::write, true},
                                           Fault{"NamelessFsync", FaultyIo::Call::fsync, true},
                                           Fault{"NamelessLinkat", FaultyIo::Call::linkat, true},
                                           Fault{"NamelessRename", FaultyIo::Call::rename, true},
                                           Fault{"NamedWrite", FaultyIo::Call::write, false},
                                           Fault{"NamedFsync", FaultyIo::Call::fsync, false},
                                           Fault{"NamedRename", FaultyIo::Call::rename, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zolk::test
