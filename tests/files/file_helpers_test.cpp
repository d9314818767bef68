/*
 * Tests the helpers the program uses on board files: the side name made from a file name, trimming
 * of line ends, the current directory in DOS form, locks, side copies and the fatal file error
 * report. A lock is the file under its side name. get_access_hard looks for a lock in any
 * spelling, waits up to three seconds for another holder's lock and then replaces it, and
 * unlock_file removes only a lock this program made. get_access_hard_copy takes the lock with the
 * file's bytes in it. The Machine's clock counts the seconds asked for, and FaultyIo either fails
 * a chosen call or runs a hook before each call, which lets another program's move land between
 * two steps.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "files/curdr.h"
#include "console/file_reports.h"
#include "files/file_changes.h"
#include "files/side_name.h"
#include "files/trim.h"
#include "support/faulty_io.h"
#include "support/machine.h"
#include "support/recording_talk.h"

namespace zolk::test {
namespace {

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

// Only the last character changes, and it becomes a capital even in a lower-case name, so "a"
// gives "X" and an empty name stays empty.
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

// Only trailing CR, LF and spaces go, in any mix; a tab stops the trimming, as do leading spaces
// and inner line ends such as the one in "x\ny\n".
TEST(Trim, RemovesTrailingLineEndsAndSpacesOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"name  \r\n", "name"},        {"name\n\r \n \r", "name"}, {"   ", ""},
        {"", ""},                      {"  lead", "  lead"},       {"tab\t", "tab\t"},
        {"tab\t \r\n", "tab\t"},       {"in side \n", "in side"}, {"\r\n", ""},
        {"x\ny\n", "x\ny"},
    };
    for (const auto& [text, trimmed] : cases) {
        // 32 bytes hold the longest case with its terminator.
        char buffer[32];
        std::strcpy(buffer, text);
        // The char* form trims in place and returns the buffer it was given.
        EXPECT_EQ(trim(buffer), buffer);
        EXPECT_STREQ(buffer, trimmed) << '"' << text << '"';
        std::string copy = text;
        EXPECT_EQ(trim(copy), trimmed);
    }
}

// In capitals, as DOS gives it, whatever the case of the names on disk.
TEST(Curdr, GivesTheCurrentDirectoryInDosForm) {
    Machine m;
    std::string expected = m.moduleDir.dosCurrent();
    // curdr gives the directory without the last character of the dosCurrent form; only the root
    // keeps its backslash, as the next line shows.
    expected.pop_back();
    EXPECT_EQ(curdr(m.fs), expected);
    EXPECT_EQ(curdr(DosFs("/")), "C:\\");
    // Lower-case letters on disk come back in capitals under C:.
    EXPECT_EQ(curdr(DosFs("/doors/Zolk-2")), "C:\\DOORS\\ZOLK-2");
}

class Locks : public ::testing::Test {
protected:
    Machine m;
    fs::path at(const char* name) const { return m.moduleDir / name; }
};

// lstat, so that the inode is the lock's own; a changed inode shows that a lock was removed and
// made anew rather than rewritten.
ino_t inodeOf(const fs::path& path) {
    struct stat info;
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

TEST_F(Locks, WithNoLockTheLockIsTakenAtOnceAsAnEmptyFileOfOurOwn) {
    writeFile(at("ZOLKPPL.DAT"), "players");
    fs::permissions(at("ZOLKPPL.DAT"), fs::perms(0640));
    EXPECT_EQ(get_access_hard(m.work, "ZOLKPPL.DAT"), std::nullopt);
    EXPECT_EQ(m.clock.slept, 0);
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"ZOLKPPL.DAT", "ZOLKPPL.DAX"}));
    EXPECT_EQ(readFile(at("ZOLKPPL.DAX")), "");
    // The lock takes the file's owner bits only: 0640 gives 0600 here, and 0400 gives 0400 in the
    // next test.
    EXPECT_EQ(fs::status(at("ZOLKPPL.DAX")).permissions(), fs::perms(0600));
    EXPECT_EQ(readFile(at("ZOLKPPL.DAT")), "players");

    unlock_file(m.fs, "ZOLKPPL.DAT");
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"ZOLKPPL.DAT"}));
}

TEST_F(Locks, ALockIsNoMoreReadableThanItsFile) {
    writeFile(at("ZOLKPPL.DAT"), "players");
    fs::permissions(at("ZOLKPPL.DAT"), fs::perms(0400));
    EXPECT_EQ(get_access_hard(m.work, "ZOLKPPL.DAT"), std::nullopt);
    EXPECT_EQ(fs::status(at("ZOLKPPL.DAX")).permissions(), fs::perms(0400));
    unlock_file(m.fs, "ZOLKPPL.DAT");
}

// The other holder's file is removed and a new one made: whatever that name
// led to is never cut.
TEST_F(Locks, ALockThatStaysIsWaitedForThreeTimesThenReplacedByOurOwn) {
    writeFile(at("PLAYER.DAX"), "another node's lock");
    const ino_t theirs = inodeOf(at("PLAYER.DAX"));
    // The hard link keeps the old lock's inode reachable, so KEEP.ME still holding the old text
    // proves that the lock was unlinked, not truncated.
    fs::create_hard_link(at("PLAYER.DAX"), at("KEEP.ME"));
    // The lock, spelled in capitals on disk, is still found and waited for three seconds.
    EXPECT_EQ(get_access_hard(m.work, "player.dat"), std::nullopt);  // the host spells it in small letters
    EXPECT_EQ(m.clock.slept, 3);
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"KEEP.ME", "PLAYER.DAX"}));
    EXPECT_EQ(readFile(at("PLAYER.DAX")), "");
    EXPECT_NE(inodeOf(at("PLAYER.DAX")), theirs);
    EXPECT_EQ(readFile(at("KEEP.ME")), "another node's lock");
}

// Another program that takes the lock between the look for it and the taking
// keeps it: the lock is made in one step, and is waited for when it is there.
TEST_F(Locks, ALockTakenByAnotherProgramAtTheLastMomentIsWaitedFor) {
    FaultyIo io(m.moduleDir.path().string());
    DosFs fs(m.moduleDir.path().string(), io);
    FileWork work{fs, m.clock, m.talk};
    bool taken = false;
    io.beforeCall = [&](const FaultyIo::Made& call) {
        // The hook acts once, before the first open, so the lock appears after the look for it
        // found none.
        if (call.call != FaultyIo::Call::open || taken) return;
        writeFile(at("ZOLKPPL.DAX"), "node 2");
        taken = true;
    };
    EXPECT_EQ(get_access_hard(work, "ZOLKPPL.DAT"), std::nullopt);
    EXPECT_EQ(m.clock.slept, 3);
    // Empty, so the other program's lock was replaced by ours, and only after the three waits.
    EXPECT_EQ(readFile(at("ZOLKPPL.DAX")), "") << "taken over only after the waits";
}

TEST_F(Locks, ALockThatGoesDuringTheWaitsIsTakenThen) {
    struct ReleasingClock : Clock {
        fs::path lock;
        int slept = 0;
        void sleepSeconds(int seconds) override {
            slept += seconds;
            // The lock goes after the second second, so the third wait never comes and slept stays
            // 2.
            if (slept == 2) fs::remove(lock);
        }
    } clock;
    clock.lock = at("ZOLKPPL.DAX");
    writeFile(clock.lock, "node 2");
    RecordingTalk talk;
    FileWork work{m.fs, clock, talk};
    EXPECT_EQ(get_access_hard(work, "ZOLKPPL.DAT"), std::nullopt);
    EXPECT_EQ(clock.slept, 2);
    // The screen is brought to the terminal before the lock is looked for,
    // and again before each second of the wait.
    EXPECT_EQ(talk.heard, (Names{"wait", "wait", "wait"}));
    // No ZOLKPPL.DAT was written and none appears, so taking a lock does not create the file.
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"ZOLKPPL.DAX"}));
}

TEST_F(Locks, TheSideCopyWaitsForAnotherHoldersLockAsTheLockDoes) {
    writeFile(at("ZOLKPPL.DAT"), "players");
    writeFile(at("ZOLKPPL.DAX"), "");
    SideCopy copy;
    EXPECT_EQ(get_access_hard_copy(m.work, "ZOLKPPL.DAT", copy), std::nullopt);
    // An empty lock counts as another holder's as well: three waits, then the lock is replaced by
    // a copy that holds the file's bytes.
    EXPECT_EQ(m.clock.slept, 3);
    EXPECT_EQ(readFile(at("ZOLKPPL.DAX")), "players");
    copy.remove();
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"ZOLKPPL.DAT"}));
}

TEST_F(Locks, ASideCopyKnowsWhetherAnotherHolderTouchedItOrTheFile) {
    writeFile(at("ZOLKPPL.DAT"), "players");
    {
        SideCopy made;
        ASSERT_EQ(get_access_hard_copy(m.work, "ZOLKPPL.DAT", made), std::nullopt);
        EXPECT_TRUE(made.untouched(m.fs));
        made.remove();
        // After remove() the copy reports itself touched, since it is gone.
        EXPECT_FALSE(made.untouched(m.fs)) << "the side copy is gone";
    }
    const std::pair<const char*, std::string> touches[] = {
        {"ZOLKPPL.DAT", "players and one more"}, {"ZOLKPPL.DAX", ""}};
    for (const auto& [name, bytes] : touches) {
        SideCopy again;
        ASSERT_EQ(get_access_hard_copy(m.work, "ZOLKPPL.DAT", again), std::nullopt);
        writeFile(at(name), bytes);
        EXPECT_FALSE(again.untouched(m.fs)) << name;
        again.remove();
    }
    // Taken over: removed and made anew by another holder.
    SideCopy last;
    ASSERT_EQ(get_access_hard_copy(m.work, "ZOLKPPL.DAT", last), std::nullopt);
    fs::remove(at("ZOLKPPL.DAX"));
    // Same bytes as our copy under the same name, yet a new file; untouched must tell the two
    // apart by more than their contents.
    writeFile(at("ZOLKPPL.DAX"), "players");
    EXPECT_FALSE(last.untouched(m.fs));
    last.remove();
    // remove() leaves a lock that is no longer ours.
    EXPECT_EQ(readFile(at("ZOLKPPL.DAX")), "players") << "the other holder's lock was removed";
}

TEST_F(Locks, EverySpellingOfAFileTakesTheOneLock) {
    writeFile(at("3RDPARTY.DAT"), "list");
    EXPECT_EQ(get_access_hard(m.work, "3rdparty.dat"), std::nullopt);
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"3RDPARTY.DAT", "3RDPARTY.DAX"}));
    // The capitals spelling finds the lock made for the small-letter request, waits three seconds
    // and takes it over.
    EXPECT_EQ(get_access_hard(m.work, "3RDPARTY.DAT"), std::nullopt);
    EXPECT_EQ(m.clock.slept, 3) << "the other spelling's lock was not seen";
    // A mixed spelling still finds and removes the lock.
    unlock_file(m.fs, "3rdParty.Dat");
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"3RDPARTY.DAT"}));
}

TEST_F(Locks, ALockSpelledInSmallLettersByAnotherProgramIsWaitedFor) {
    writeFile(at("zolkppl.dax"), "node 2");
    EXPECT_EQ(get_access_hard(m.work, "ZOLKPPL.DAT"), std::nullopt);
    EXPECT_EQ(m.clock.slept, 3);
    // The lock taken over keeps the small-letter name it had on disk; no second lock in capitals
    // is made.
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"zolkppl.dax"}));
    EXPECT_EQ(readFile(at("zolkppl.dax")), "");
}

TEST_F(Locks, UnlockingRemovesOnlyALockOfOurOwn) {
    writeFile(at("ZOLKPPL.DAT"), "players");
    const Screen before = m.con;
    // With no lock, and under a directory that does not exist, unlocking changes nothing and
    // prints nothing.
    unlock_file(m.fs, "ZOLKPPL.DAT");
    unlock_file(m.fs, "NOWHERE\\ZOLKPPL.DAT");
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"ZOLKPPL.DAT"}));
    for (int row = 1; row <= kScreenHeight; ++row) EXPECT_EQ(m.con.rowText(row), before.rowText(row));

    writeFile(at("ZOLKPPL.DAX"), "node 2");
    // A lock this program did not make is left where it is.
    unlock_file(m.fs, "ZOLKPPL.DAT");
    EXPECT_EQ(readFile(at("ZOLKPPL.DAX")), "node 2") << "another holder's lock";

    // Ours, taken over meanwhile: theirs now.
    fs::remove(at("ZOLKPPL.DAX"));
    ASSERT_EQ(get_access_hard(m.work, "ZOLKPPL.DAT"), std::nullopt);
    fs::rename(at("ZOLKPPL.DAX"), at("OURS.OLD"));  // kept, so that its inode is not the next file's
    writeFile(at("ZOLKPPL.DAX"), "node 3");
    // The lock now under the name is another holder's, so it stays.
    unlock_file(m.fs, "ZOLKPPL.DAT");
    EXPECT_EQ(readFile(at("ZOLKPPL.DAX")), "node 3");
}

class Copies : public Locks {};

TEST_F(Copies, CopyByteForByteIncludingLineEndsCtrlZAndBinary) {
    // The length 22 is given because the literal holds a NUL byte.
    std::string bytes("line\r\n\x1A" "after ctrl-z\0\xFF\r", 22);
    for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<char>(i * 37 % 256));  // more than one block
    writeFile(at("ZOLKPPL.DAT"), bytes);
    SideCopy copy;
    // The small-letter request copies the capitals file, and the side copy comes in capitals
    // beside it.
    ASSERT_EQ(get_access_hard_copy(m.work, "zolkppl.dat", copy), std::nullopt);
    EXPECT_EQ(m.clock.slept, 0);
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"ZOLKPPL.DAT", "ZOLKPPL.DAX"}));
    EXPECT_EQ(readFile(at("ZOLKPPL.DAX")), bytes);
    EXPECT_EQ(readFile(at("ZOLKPPL.DAT")), bytes);

    // Read back through the descriptor that made it, from its start.
    DosFile reader = copy.reader(OpenMode::readBinary);
    // One byte more than the file is asked for, so a read that ran past the end would show.
    std::string back(bytes.size() + 1, '\0');
    back.resize(reader.read(back.data(), back.size()));
    EXPECT_EQ(back, bytes);
}

TEST_F(Copies, AMissingSourceIsCreatedEmptyAndSoIsTheCopy) {
    SideCopy copy;
    // A missing source is created empty, in capitals, before its empty copy is made.
    ASSERT_EQ(get_access_hard_copy(m.work, "4thparty.dat", copy), std::nullopt);
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"4THPARTY.DAT", "4THPARTY.DAX"}));
    EXPECT_EQ(fs::file_size(at("4THPARTY.DAT")), 0u);
    EXPECT_EQ(fs::file_size(at("4THPARTY.DAX")), 0u);
}

TEST_F(Copies, ACopyOfASmallLetterNameIsFoundInEverySpelling) {
    writeFile(at("3rdparty.dat"), "C:\\ZOLK\\ZOLK.EXE *\r\ntitle\r\n");
    SideCopy copy;
    // The file keeps its small-letter name; the copy is made as 3RDPARTY.DAX and opens under the
    // small-letter and mixed spellings alike.
    ASSERT_EQ(get_access_hard_copy(m.work, (m.moduleDir.dos() + "3rdparty.dat").c_str(), copy), std::nullopt);
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (Names{"3RDPARTY.DAX", "3rdparty.dat"}));
    EXPECT_TRUE(m.fs.isNormalFile("3rdparty.dax"));
    DosFile reader = m.fs.open("3rdparty.daX", OpenMode::readText);
    std::string line;
    ASSERT_TRUE(reader.gets(line, 99));
    // Text mode turns the CR LF into LF, and gets keeps the line end.
    EXPECT_EQ(line, "C:\\ZOLK\\ZOLK.EXE *\n");
}

TEST(CopiesThatFail, NameTheCopyAndTheReasonWhenItCannotBeMadeWhole) {
    FaultyIo io;
    // The first write fails, which is the first write of the copy's bytes.
    io.failAt(FaultyIo::Call::write, 1);
    Machine m(io);
    writeFile(m.moduleDir / "ZOLKPPL.DAT", "players");
    SideCopy copy;
    const Failure failure = get_access_hard_copy(m.work, "ZOLKPPL.DAT", copy);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->file, "ZOLKPPL.DAX");
    EXPECT_EQ(failure->error, ENOSPC);
    // The copy is known as not whole while the file keeps its bytes; remove() clears the copy.
    EXPECT_FALSE(copy.whole());
    EXPECT_EQ(readFile(m.moduleDir / "ZOLKPPL.DAT"), "players");
    copy.remove();
}

TEST(CopiesThatFail, ADirectoryUnderTheSideNameIsRefusedAndLeftAlone) {
    Machine m;
    writeFile(m.moduleDir / "ZOLKPPL.DAT", "players");
    std::filesystem::create_directory(m.moduleDir / "ZOLKPPL.DAX");
    SideCopy copy;
    // A directory under the side name is refused at once by both calls, with no wait, and is left
    // in place.
    for (const Failure& failure : {get_access_hard(m.work, "ZOLKPPL.DAT"), get_access_hard_copy(m.work, "ZOLKPPL.DAT", copy)}) {
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind, FileFailure::Kind::notALock);
        EXPECT_EQ(failure->file, "ZOLKPPL.DAX");
    }
    EXPECT_EQ(m.clock.slept, 0);
    EXPECT_TRUE(std::filesystem::is_directory(m.moduleDir / "ZOLKPPL.DAX"));
    EXPECT_EQ(readFile(m.moduleDir / "ZOLKPPL.DAT"), "players");
}

class FileError : public ::testing::TestWithParam<int> {};

TEST_P(FileError, ShowsTheTextAsItIsPausesAndEndsWithStatusZero) {
    // 0 keeps the lock of the file named, 1 erases it; the last check tells them apart.
    const int eraseIt = GetParam();
    Machine m;
    ASSERT_EQ(get_access_hard(m.work, "zolkppl.dat"), std::nullopt);
    ASSERT_TRUE(m.fs.isNormalFile("ZOLKPPL.DAX"));
    // The colours set here are the ones the error lines must show; the <MORE> prompt shows 2 on 0
    // instead.
    m.con.textcolor(14);
    m.con.textbackground(1);
    m.keys.type(" ");
    EXPECT_EQ(m.run([&](Dos& dos) { fileError(dos, "zolkppl.dat", eraseIt); }), 0);

    const Screen& atPause = m.keys.screenAtWait(0);
    const std::string line = "ERROR:`BRIGHT BLUE`  Sorry but the file zolkppl.dat was not found!";
    // One column past the text is read so that its trailing blank is checked too.
    EXPECT_EQ(textAt(atPause, 1, 2, line.size() + 1), line + " ");
    EXPECT_TRUE(coloursAt(atPause, 1, 2, line.size(), 14, 1));
    EXPECT_EQ(textAt(atPause, 1, 3, 28), "Program is now terminating. ");
    EXPECT_TRUE(coloursAt(atPause, 1, 3, 27, 14, 1));
    EXPECT_EQ(textAt(atPause, 1, 4, 7), "<MORE> ");
    EXPECT_TRUE(coloursAt(atPause, 1, 4, 6, 2, 0));
    // The one space typed answers the <MORE> pause, and nothing else is read.
    EXPECT_EQ(m.keys.keysLeft(), 0u);
    EXPECT_EQ(m.fs.isNormalFile("ZOLKPPL.DAX"), eraseIt == 0);
}

INSTANTIATE_TEST_SUITE_P(EraseIt, FileError, ::testing::Values(0, 1), [](const auto& info) {
    return info.param ? "TheSideCopyErased" : "TheSideCopyKept";
});

}  // namespace
}  // namespace zolk::test
