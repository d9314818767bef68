#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "files/curdr.h"
#include "files/file_error.h"
#include "files/locks.h"
#include "files/side_name.h"
#include "files/trim.h"
#include "support/faulty_io.h"
#include "support/machine.h"

namespace zolk::test {
namespace {

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

TEST(SideName, ReplacesTheLastCharacterByACapitalX) {
    const std::pair<const char*, const char*> cases[] = {
        {"ZOLKPPL.DAT", "ZOLKPPL.DAX"},
        {"player.dat", "player.daX"},
        {"C:\\DOORS\\TARQ\\3RDPARTY.DAT", "C:\\DOORS\\TARQ\\3RDPARTY.DAX"},
        {"4THPARTY.DAT", "4THPARTY.DAX"},
        {"a", "X"},
        {"", ""},
    };
    for (const auto& [name, side] : cases) EXPECT_EQ(sideName(name), side) << name;
}

TEST(Trim, RemovesTrailingLineEndsAndSpacesOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"name  \r\n", "name"},        {"name\n\r \n \r", "name"}, {"   ", ""},
        {"", ""},                      {"  lead", "  lead"},       {"tab\t", "tab\t"},
        {"tab\t \r\n", "tab\t"},       {"in side \n", "in side"}, {"\r\n", ""},
        {"x\ny\n", "x\ny"},
    };
    for (const auto& [text, trimmed] : cases) {
        char buffer[32];
        std::strcpy(buffer, text);
        EXPECT_EQ(trim(buffer), buffer);
        EXPECT_STREQ(buffer, trimmed) << '"' << text << '"';
        std::string copy = text;
        EXPECT_EQ(trim(copy), trimmed);
    }
}

TEST(Curdr, GivesTheCurrentDirectoryInDosForm) {
    Machine m;
    std::string expected = m.moduleDir.dos();
    expected.pop_back();
    EXPECT_EQ(curdr(m.fs), expected);
    EXPECT_EQ(curdr(DosFs("/")), "C:\\");
}

class Locks : public ::testing::Test {
protected:
    Machine m;
    fs::path at(const char* name) const { return m.moduleDir / name; }
};

TEST_F(Locks, WithNoLockTheLockIsTakenAtOnceAsAnEmptyFile) {
    writeFile(at("ZOLKPPL.DAT"), "players");
    get_access_hard(m.dos, "ZOLKPPL.DAT");
    EXPECT_EQ(m.clock.slept, 0);
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"ZOLKPPL.DAT", "ZOLKPPL.DAX"}));
    EXPECT_EQ(readFile(at("ZOLKPPL.DAX")), "");
    EXPECT_EQ(readFile(at("ZOLKPPL.DAT")), "players");

    unlock_file(m.dos, "ZOLKPPL.DAT");
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"ZOLKPPL.DAT"}));
}

TEST_F(Locks, ALockThatStaysIsWaitedForThreeTimesThenTakenOverEmptied) {
    writeFile(at("PLAYER.DAX"), "another node's lock");
    get_access_hard(m.dos, "player.dat");  // the host spells it in small letters
    EXPECT_EQ(m.clock.slept, 3);
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"PLAYER.DAX"}));
    EXPECT_EQ(readFile(at("PLAYER.DAX")), "");
}

// Another program that takes the lock between the look for it and the taking
// keeps it: the lock is made in one step, and is waited for when it is there.
TEST_F(Locks, ALockTakenByAnotherProgramAtTheLastMomentIsWaitedFor) {
    FaultyIo io(m.moduleDir.path().string());
    DosFs fs(m.moduleDir.path().string(), io);
    Dos dos{m.con, fs, m.clock};
    bool taken = false;
    io.beforeCall = [&](const FaultyIo::Made& call) {
        if (call.call != FaultyIo::Call::open || taken) return;
        writeFile(at("ZOLKPPL.DAX"), "node 2");
        taken = true;
    };
    get_access_hard(dos, "ZOLKPPL.DAT");
    EXPECT_EQ(m.clock.slept, 3);
    EXPECT_EQ(readFile(at("ZOLKPPL.DAX")), "") << "taken over only after the waits";
}

TEST_F(Locks, ALockThatGoesDuringTheWaitsIsTakenThen) {
    struct ReleasingClock : Clock {
        fs::path lock;
        int slept = 0;
        void sleepSeconds(int seconds) override {
            slept += seconds;
            if (slept == 2) fs::remove(lock);
        }
    } clock;
    clock.lock = at("ZOLKPPL.DAX");
    writeFile(clock.lock, "node 2");
    Dos dos{m.con, m.fs, clock};
    get_access_hard(dos, "ZOLKPPL.DAT");
    EXPECT_EQ(clock.slept, 2);
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"ZOLKPPL.DAX"}));
}

TEST_F(Locks, TheSideCopyWaitsForAnotherHoldersLockAsTheLockDoes) {
    writeFile(at("ZOLKPPL.DAT"), "players");
    writeFile(at("ZOLKPPL.DAX"), "");
    EXPECT_TRUE(get_access_hard_copy(m.dos, "ZOLKPPL.DAT"));
    EXPECT_EQ(m.clock.slept, 3);
    EXPECT_EQ(readFile(at("ZOLKPPL.DAX")), "players");
}

TEST_F(Locks, ASideCopyKnowsWhetherAnotherHolderTouchedItOrTheFile) {
    writeFile(at("ZOLKPPL.DAT"), "players");
    const SideCopy made = takeSideCopy(m.dos, "ZOLKPPL.DAT");
    ASSERT_TRUE(made.whole);
    EXPECT_TRUE(untouchedSince(m.dos, "zolkppl.dat", made));
    const std::pair<const char*, std::string> touches[] = {
        {"ZOLKPPL.DAT", "players and one more"}, {"ZOLKPPL.DAX", ""}};
    for (const auto& [name, bytes] : touches) {
        const SideCopy again = takeSideCopy(m.dos, "ZOLKPPL.DAT");
        writeFile(at(name), bytes);
        EXPECT_FALSE(untouchedSince(m.dos, "ZOLKPPL.DAT", again)) << name;
        unlock_file(m.dos, "ZOLKPPL.DAT");
    }
    const SideCopy last = takeSideCopy(m.dos, "ZOLKPPL.DAT");
    unlock_file(m.dos, "ZOLKPPL.DAT");
    EXPECT_FALSE(untouchedSince(m.dos, "ZOLKPPL.DAT", last)) << "the side copy is gone";
}

TEST_F(Locks, EverySpellingOfAFileTakesTheOneLockNamedAfterItOnDisk) {
    writeFile(at("3RDPARTY.DAT"), "list");
    get_access_hard(m.dos, "3rdparty.dat");
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"3RDPARTY.DAT", "3RDPARTY.DAX"}));
    get_access_hard(m.dos, "3RDPARTY.DAT");
    EXPECT_EQ(m.clock.slept, 3) << "the other spelling's lock was not seen";
    unlock_file(m.dos, "3rdParty.Dat");
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"3RDPARTY.DAT"}));
}

TEST_F(Locks, ADirectoryUnderTheSideNameIsNoLock) {
    fs::create_directory(at("ZOLKPPL.DAX"));
    get_access_hard(m.dos, "ZOLKPPL.DAT");
    EXPECT_EQ(m.clock.slept, 0);
}

TEST_F(Locks, UnlockingWhatIsNotLockedDoesNothingAndSaysNothing) {
    writeFile(at("ZOLKPPL.DAT"), "players");
    const Screen before = m.con;
    unlock_file(m.dos, "ZOLKPPL.DAT");
    unlock_file(m.dos, "NOWHERE\\ZOLKPPL.DAT");
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"ZOLKPPL.DAT"}));
    for (int row = 1; row <= kScreenHeight; ++row) EXPECT_EQ(m.con.rowText(row), before.rowText(row));
}

class Copies : public Locks {};

TEST_F(Copies, CopyByteForByteIncludingLineEndsCtrlZAndBinary) {
    std::string bytes("line\r\n\x1A" "after ctrl-z\0\xFF\r", 22);
    for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<char>(i * 37 % 256));  // more than one block
    writeFile(at("ZOLKPPL.DAT"), bytes);
    writeFile(at("ZOLKPPL.DAX"), std::string(100000, '!'));  // an older, longer copy is cut
    EXPECT_TRUE(mycopy(m.dos, "ZOLKPPL.DAT", "X"));
    EXPECT_EQ(readFile(at("ZOLKPPL.DAX")), bytes);
    EXPECT_EQ(readFile(at("ZOLKPPL.DAT")), bytes);

    // The copy is named after the file as it stands on disk, whatever the
    // spelling it was asked for by, so that every spelling shares one lock.
    fs::remove(at("ZOLKPPL.DAX"));
    EXPECT_TRUE(get_access_hard_copy(m.dos, "zolkppl.dat"));
    EXPECT_EQ(m.clock.slept, 0);
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"ZOLKPPL.DAT", "ZOLKPPL.DAX"}));
    EXPECT_EQ(readFile(at("ZOLKPPL.DAX")), bytes);
}

TEST_F(Copies, AMissingSourceIsCreatedEmptyAndSoIsTheCopy) {
    EXPECT_TRUE(mycopy(m.dos, "4THPARTY.DAT", "X"));
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"4THPARTY.DAT", "4THPARTY.DAX"}));
    EXPECT_EQ(fs::file_size(at("4THPARTY.DAT")), 0u);
    EXPECT_EQ(fs::file_size(at("4THPARTY.DAX")), 0u);
}

TEST_F(Copies, ACopyOfASmallLetterNameEndsInCapitalXAndIsFoundInSmallLetters) {
    writeFile(at("3rdparty.dat"), "C:\\ZOLK\\ZOLK.EXE *\r\ntitle\r\n");
    EXPECT_TRUE(mycopy(m.dos, (m.moduleDir.dos() + "3rdparty.dat").c_str(), "X"));
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"3rdparty.daX", "3rdparty.dat"}));
    EXPECT_TRUE(m.fs.isNormalFile("3rdparty.dax"));
    DosFile copy = m.fs.open("3rdparty.dax", OpenMode::readText);
    std::string line;
    ASSERT_TRUE(copy.gets(line, 99));
    EXPECT_EQ(line, "C:\\ZOLK\\ZOLK.EXE *\n");
}

TEST_F(Copies, ASuffixOfSeveralCharactersReplacesAsManyAtTheEnd) {
    writeFile(at("LIST.DAT"), "x");
    EXPECT_TRUE(mycopy(m.dos, "LIST.DAT", "BAK"));
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"LIST.BAK", "LIST.DAT"}));
}

TEST(CopiesThatFail, SayFalseWhenTheCopyCannotBeMadeWhole) {
    FaultyIo io;
    io.failAt(FaultyIo::Call::write, 1);
    Machine m(io);
    writeFile(m.moduleDir / "ZOLKPPL.DAT", "players");
    EXPECT_FALSE(mycopy(m.dos, "ZOLKPPL.DAT", "X"));
    EXPECT_EQ(readFile(m.moduleDir / "ZOLKPPL.DAT"), "players");
}

TEST(CopiesThatFail, SayFalseWhenTheCopyCannotBeCreated) {
    Machine m;
    writeFile(m.moduleDir / "ZOLKPPL.DAT", "players");
    std::filesystem::create_directory(m.moduleDir / "ZOLKPPL.DAX");
    EXPECT_FALSE(mycopy(m.dos, "ZOLKPPL.DAT", "X"));
    EXPECT_FALSE(mycopy(m.dos, "NOWHERE\\ZOLKPPL.DAT", "X"));
    EXPECT_FALSE(get_access_hard_copy(m.dos, "ZOLKPPL.DAT"));
    EXPECT_EQ(readFile(m.moduleDir / "ZOLKPPL.DAT"), "players");
}

class FileError : public ::testing::TestWithParam<int> {};

TEST_P(FileError, ShowsTheTextAsItIsPausesAndEndsWithStatusZero) {
    const int eraseIt = GetParam();
    Machine m;
    writeFile(m.moduleDir / "ZOLKPPL.DAX", "");
    m.con.textcolor(14);
    m.con.textbackground(1);
    m.keys.type(" ");
    EXPECT_EQ(m.run([&](Dos& dos) { fileError(dos, "zolkppl.dat", eraseIt); }), 0);

    const Screen& atPause = m.keys.screenAtWait(0);
    const std::string line = "ERROR:`BRIGHT BLUE`  Sorry but the file zolkppl.dat was not found!";
    EXPECT_EQ(textAt(atPause, 1, 2, line.size() + 1), line + " ");
    EXPECT_TRUE(coloursAt(atPause, 1, 2, line.size(), 14, 1));
    EXPECT_EQ(textAt(atPause, 1, 3, 28), "Program is now terminating. ");
    EXPECT_TRUE(coloursAt(atPause, 1, 3, 27, 14, 1));
    EXPECT_EQ(textAt(atPause, 1, 4, 7), "<MORE> ");
    EXPECT_TRUE(coloursAt(atPause, 1, 4, 6, 2, 0));
    EXPECT_EQ(m.keys.keysLeft(), 0u);
    EXPECT_EQ(m.fs.isNormalFile("ZOLKPPL.DAX"), eraseIt == 0);
}

INSTANTIATE_TEST_SUITE_P(EraseIt, FileError, ::testing::Values(0, 1), [](const auto& info) {
    return info.param ? "TheSideCopyErased" : "TheSideCopyKept";
});

}  // namespace
}  // namespace zolk::test
