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

std::string readDos(const DosFs& dosFs, const std::string& path, ReadMode mode) {
    DosFile file = dosFs.open(path, mode);
    EXPECT_TRUE(file.isOpen()) << path;
    return readAll(file);
}

// Writes the file that the DOS name finds, or the new one it names.
bool writeDos(const DosFs& dosFs, const std::string& path, OpenMode mode, const std::string& text) {
    DosFile file = openAnyMode(dosFs.hostPath(path), mode);
    const bool wrote = file.puts(text);
    return file.close() && wrote;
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
    // Names that match nothing on disk are spelled in capitals, as a new
    // file would be.
    ::testing::Values(
        PathCase{"DirectoryWithFinalBackslash", "/zolk-none/bbs", "C:\\zolk-none\\x\\y\\", "/ZOLK-NONE/X/Y/"},
        PathCase{"DirectoryWithoutFinalBackslash", "/zolk-none/bbs", "C:\\zolk-none\\x\\y", "/ZOLK-NONE/X/Y"},
        PathCase{"ForwardSlashesSmallDrive", "/zolk-none/bbs", "c:/zolk-none/x/y/", "/ZOLK-NONE/X/Y/"},
        PathCase{"OtherDriveMixedSlashes", "/zolk-none/bbs", "D:\\zolk-none/x\\y", "/ZOLK-NONE/X/Y"},
        PathCase{"DriveRoot", "/zolk-none/bbs", "C:\\", "/"},
        PathCase{"DriveAlone", "/zolk-none/bbs", "C:", "/"},
        PathCase{"RootedWithoutDrive", "/zolk-none/bbs", "\\zolk-none\\x", "/ZOLK-NONE/X"},
        PathCase{"NameInTheCurrentDirectory", "/zolk-none/bbs", "zolkvals.cfg", "/zolk-none/bbs/ZOLKVALS.CFG"},
        PathCase{"BelowACurrentDirectoryWithSlash", "/zolk-none/bbs/", "sub\\f.dat", "/zolk-none/bbs/SUB/F.DAT"},
        PathCase{"ParentDirectory", "/zolk-none/bbs", "..\\tarq\\", "/zolk-none/TARQ/"},
        PathCase{"RelativeFromTheRoot", "/", "zolk-none\\f.dat", "/ZOLK-NONE/F.DAT"}),
    [](const auto& info) { return std::string(info.param.name); });

// A path lies on a drive when its letter, or the drive of the current
// directory for a path from the root, names one of the table; a Linux path
// and a relative one always do, and so does any path below /dev/null of a
// drive that holds /dev.
TEST(OnADrive, IsTheTablesWordWhateverThePathLeadsTo) {
    TempDir root;
    DriveTable drives;
    for (const std::string& item : {"C:=" + root.path().string(), std::string("D:=/dev")})
        ASSERT_EQ(drives.add(item), std::nullopt) << item;
    const std::pair<const char*, bool> cases[] = {
        {"C:\\DOORS\\", true},  {"c:", true},          {"D:\\NULL\\X\\", true},  {"\\DOORS", true},
        {"ZOLKVALS.CFG", true}, {"/dev/null/X", true}, {"E:\\DOORS\\", false}, {"e:", false},
    };
    for (const auto& [path, onADrive] : cases) {
        EXPECT_EQ(DosFs(root.path().string(), SysIo::real(), drives).onADrive(path), onADrive) << path;
        EXPECT_EQ(DosFs("/", SysIo::real(), drives).onADrive(path), onADrive && path[0] != '\\') << path;
    }
}

// ".." stops at the root of the drive, as on DOS, and is taken by name:
// through a link to a directory elsewhere it comes back to the link's own
// directory. No DOS path leads out of the drive table.
TEST(DosPathsOnATable, DotDotStopsAtTheRootOfTheDrive) {
    TempDir root;
    const fs::path c = root.path() / "c";
    fs::create_directories(c / "DOORS" / "ZOLK");
    fs::create_directories(root.path() / "outside");
    fs::create_directory_symlink(root.path() / "outside", c / "LINK");
    DriveTable drives;
    ASSERT_EQ(drives.add("C:=" + c.string()), std::nullopt);
    const std::string onC = c.string();
    const std::pair<const char*, std::string> cases[] = {
        {"C:\\..\\..\\outside\\", onC + "/OUTSIDE/"},
        {"C:\\..\\..\\outside\\3RDPARTY.DAT", onC + "/OUTSIDE/3RDPARTY.DAT"},
        {"c:/../outside", onC + "/OUTSIDE"},
        {"C:..\\..", onC},
        {"C:\\DOORS\\..\\..\\..\\ZOLK\\", onC + "/ZOLK/"},
        {"C:\\DOORS\\.\\ZOLK\\..\\TARQ\\", onC + "/DOORS/TARQ/"},
        {"\\..\\outside\\", onC + "/OUTSIDE/"},
        {"..\\TARQ\\", onC + "/DOORS/TARQ/"},
        {"..\\..\\..\\..\\..\\outside\\", onC + "/OUTSIDE/"},
        {".\\ZOLKVALS.CFG", onC + "/DOORS/ZOLK/ZOLKVALS.CFG"},
        {"C:\\LINK\\..\\..\\X", onC + "/X"},
        {"D:\\..\\..\\outside\\", "/dev/null/OUTSIDE/"},
    };
    const DosFs onTheDrive((c / "DOORS" / "ZOLK").string(), SysIo::real(), drives);
    for (const auto& [dosPath, linuxPath] : cases) EXPECT_EQ(onTheDrive.hostPath(dosPath), linuxPath) << dosPath;

    // From a current directory on no drive of the table, ".." has no drive
    // to climb in: it stays where it is.
    const DosFs offTheTable((root.path() / "outside").string(), SysIo::real(), drives);
    EXPECT_EQ(offTheTable.hostPath("..\\..\\X"), (root.path() / "outside" / "X").string());
    EXPECT_EQ(offTheTable.hostPath("C:\\..\\X"), onC + "/X");
}

// In capitals, as DOS gives its current directory to its programs.
TEST(DosCurrentDir, IsTheDriveAndTheDirectoriesWithoutAFinalBackslash) {
    EXPECT_EQ(DosFs("/").dosCurrentDir(), "C:\\");
    EXPECT_EQ(DosFs("/home/bbs/zolk").dosCurrentDir(), "C:\\HOME\\BBS\\ZOLK");
    EXPECT_EQ(DosFs("/home/Bbs/zolk-1.0/").dosCurrentDir(), "C:\\HOME\\BBS\\ZOLK-1.0");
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
}

// One rule for every spelling: the entry in capitals when there is one, else
// the first match in byte order; a new file is spelled in capitals.
TEST_F(DosNames, EverySpellingFindsTheSameTwinAndANewFileIsSpelledInCapitals) {
    const struct {
        std::vector<const char*> entries;
        const char* found;
    } cases[] = {
        {{"abc", "ABC"}, "ABC"},
        {{"abc", "Abc", "aBc"}, "Abc"},
        {{"aBc"}, "aBc"},
        {{}, "ABC"},
    };
    for (const auto& c : cases) {
        TempDir here;
        DosFs in(here.path().string());
        for (const char* name : c.entries) writeFile(here / name, name);
        for (const char* spelling : {"abc", "ABC", "aBC", "Abc"}) {
            EXPECT_EQ(in.hostPath(spelling), (here / c.found).string()) << spelling;
            EXPECT_EQ(in.spellingsOf(spelling).size(), c.entries.size());
        }
    }
    ASSERT_TRUE(writeDos(dosFs, "NewFile.Txt", OpenMode::writeText, "x"));
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"NEWFILE.TXT"}));
}

// While the way is held, a directory on the way is found once, by the same
// rule, and the last part of every name anew; once the last hold ends, a
// twin that came on the way meanwhile is found again.
TEST_F(DosNames, AHeldWayFindsItsDirectoriesOnceAndItsFilesEveryTime) {
    fs::create_directories(dir / "doors" / "tarq");
    writeFile(dir / "doors" / "tarq" / "player.dat", "old");
    const std::string file = dir.dos() + "Doors\\Tarq\\Player.Dat";
    const fs::path small = dir / "doors" / "tarq", capitals = dir / "DOORS" / "TARQ";
    EXPECT_EQ(dosFs.hostPath(file), (small / "player.dat").string());
    {
        const DosFs::WayFoundOnce outer(dosFs);
        EXPECT_EQ(dosFs.hostPath(file), (small / "player.dat").string());
        fs::create_directories(capitals);
        writeFile(capitals / "PLAYER.DAT", "twin");
        writeFile(small / "PLAYER.DAT", "capitals");
        {
            const DosFs::WayFoundOnce inner(dosFs);
            EXPECT_EQ(dosFs.hostPath(file), (small / "PLAYER.DAT").string()) << "the file is found anew";
        }
        EXPECT_EQ(readDos(dosFs, file, OpenMode::readBinary), "capitals") << "the way is held until the last hold ends";
        EXPECT_EQ(dosFs.spellingsOf(file), (std::vector<std::string>{"PLAYER.DAT", "player.dat"}));
    }
    EXPECT_EQ(dosFs.hostPath(file), (capitals / "PLAYER.DAT").string()) << "the capitals rule once the hold ends";
    EXPECT_EQ(readDos(dosFs, file, OpenMode::readBinary), "twin");
    EXPECT_EQ(DosFs(dir.path().string()).hostPath(file), (capitals / "PLAYER.DAT").string());
}

TEST_F(DosNames, ASideNameEndingInCapitalXIsTheSameFileAsItsSmallLetterForm) {
    writeFile(dir / "3rdparty.daX", "side copy");
    EXPECT_TRUE(dosFs.isNormalFile("3rdparty.dax"));
    EXPECT_EQ(readDos(dosFs, "3RDPARTY.DAX", OpenMode::readBinary), "side copy");
    ASSERT_TRUE(writeDos(dosFs, "3RDPARTY.DAX", OpenMode::writeBinary, "again"));
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"3rdparty.daX"}));
    EXPECT_EQ(readFile(dir / "3rdparty.daX"), "again");
}

// A pipe, a device or a directory under a file's name never opens, and
// nothing waits on it.
TEST_F(DosNames, OnlyAPlainFileOpens) {
    fs::create_directory(dir / "SubDir");
    ASSERT_EQ(::mkfifo((dir / "PIPE.DAT").c_str(), 0666), 0);
    ASSERT_EQ(::symlink("/dev/null", (dir / "NULL.DAT").c_str()), 0);
    for (const char* name : {"subdir", "pipe.dat", "null.dat"}) {
        for (const ReadMode mode : {ReadMode(OpenMode::readBinary), ReadMode(OpenMode::readText)}) {
            int error = 0;
            EXPECT_FALSE(dosFs.open(name, mode, &error).isOpen()) << name << " " << static_cast<int>(mode.mode());
            EXPECT_EQ(error, kNotAPlainFile) << name;
        }
        EXPECT_FALSE(dosFs.isNormalFile(name));
    }
    int error = 0;
    EXPECT_FALSE(dosFs.open("missing.dat", OpenMode::readBinary, &error).isOpen());
    EXPECT_EQ(error, ENOENT);
    EXPECT_TRUE(fs::is_directory(dir / "SubDir"));
}

// A link is followed when root, this user or the owner of what it points to
// made it; a link that leads nowhere is no file, and its name is where a new
// file would come, rather than where it points.
TEST_F(DosNames, LinksAreFollowedOnPurposeOnly) {
    fs::create_directory(dir / "shared");
    writeFile(dir / "shared" / "REAL.DAT", "real");
    fs::create_symlink(dir / "shared" / "REAL.DAT", dir / "HOP.DAT");
    fs::create_symlink("HOP.DAT", dir / "LIST.DAT");
    EXPECT_EQ(readDos(dosFs, "list.dat", OpenMode::readBinary), "real");
    const Resolved r = dosFs.resolve("LIST.DAT");
    EXPECT_EQ(r.name, (dir / "LIST.DAT").string());
    EXPECT_EQ(r.target, (dir / "shared" / "REAL.DAT").string());
    EXPECT_TRUE(r.exists);

    fs::create_symlink(dir / "shared" / "GONE.DAT", dir / "DANGLING.DAT");
    EXPECT_FALSE(dosFs.resolve("dangling.dat").exists);
    EXPECT_FALSE(dosFs.open("dangling.dat", OpenMode::readBinary).isOpen());
    EXPECT_EQ(dosFs.resolve("dangling.dat").name, (dir / "DANGLING.DAT").string());
    EXPECT_FALSE(fs::exists(dir / "shared" / "GONE.DAT"));

    // A link made by another user to a file that is not theirs.
    fs::create_symlink(dir / "shared" / "REAL.DAT", dir / "PLANTED.DAT");
    ASSERT_EQ(::lchown((dir / "PLANTED.DAT").c_str(), 4242, 4242), 0);
    const Resolved planted = dosFs.resolve("planted.dat");
    EXPECT_EQ(planted.error, kUnsafeLink);
    EXPECT_EQ(planted.refused, (dir / "PLANTED.DAT").string());
    EXPECT_FALSE(dosFs.open("planted.dat", OpenMode::readBinary).isOpen());
    EXPECT_EQ(readFile(dir / "shared" / "REAL.DAT"), "real");
    // The same link to a file of theirs is followed.
    ASSERT_EQ(::lchown((dir / "shared" / "REAL.DAT").c_str(), 4242, 4242), 0);
    EXPECT_EQ(readDos(dosFs, "planted.dat", OpenMode::readBinary), "real");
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
        DosFile file = openAnyMode(dir / "T.DAT", OpenMode::writeText);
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
    DosFile file = openAnyMode(dir / "REC.DAT", OpenMode::updateBinary);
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
    DosFile file = openAnyMode(dir / "F.DAT", OpenMode::writeBinary, io);
    ASSERT_TRUE(file.isOpen());
    file.write("data", 4);  // buffered: the failure shows when it goes out
    EXPECT_FALSE(file.close());
    EXPECT_FALSE(file.close());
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

}  // namespace
}  // namespace zolk::test
