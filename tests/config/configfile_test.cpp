/*
 * Tests reading and saving the 1112-byte ZOLKVALS.CFG record through gettemps and savetemps on a
 * test machine that simulates the screen and the keyboard. Reads are checked byte for byte by
 * encoding the read record again. A short, missing or unreadable file ends the program with a
 * message and a <MORE> pause, which is checked on the screen captured when the first key is
 * awaited. FailedSave makes one step of writing the new file fail through FaultyIo. It checks that
 * the old file stays as it was, that no other file is left in the directory, and that the save
 * returns instead of ending the program.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include <random>
#include <string>

#include "config/configfile.h"
#include "support/faulty_io.h"
#include "support/machine.h"

namespace zolk::test {
namespace {

// A fixed seed makes each test's content the same on every run; each byte keeps the low 8 bits of
// one mt19937 draw.
std::string randomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// What every screen does: the file of the current directory.
mytemps readConfig(Dos& dos) { return gettemps(dos, kCurrentDirectory); }

std::string asString(const MytempsBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class ConfigFile : public ::testing::Test {
protected:
    // The module directory is the machine's current directory, so this is the file that readConfig
    // and savetemps use.
    std::filesystem::path file() const { return m.moduleDir / "ZOLKVALS.CFG"; }
    Machine m;
};

TEST_F(ConfigFile, AWholeRecordIsReadAndSavedBackByteForByte) {
    const std::string bytes = randomBytes(1112, 7);
    writeFile(file(), bytes);
    std::optional<mytemps> rec;
    // m.run gives nullopt when the call returns normally and an exit status when the call ends the
    // program, so nullopt here means the read went through.
    EXPECT_EQ(m.run([&](Dos& dos) { rec = readConfig(dos); }), std::nullopt);
    ASSERT_TRUE(rec);
    EXPECT_EQ(asString(encodeMytemps(*rec)), bytes);
    // No key is read and row 1 stays empty, so a full-size file is read without any message or
    // pause.
    EXPECT_EQ(m.keys.keysRead(), 0u);
    EXPECT_EQ(m.row(1), "");

    savetemps(m.dos, *rec);
    EXPECT_EQ(readFile(file()), bytes);
    // Only the record file remains after the save, so writing leaves no temporary file behind.
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (std::vector<std::string>{"ZOLKVALS.CFG"}));
}

// A 2000-byte file is read as its first 1112 bytes; the save then rewrites the file at 1112 bytes,
// dropping the rest.
TEST_F(ConfigFile, ALongerFileGivesItsFirst1112BytesAndTheNextSaveCutsIt) {
    const std::string bytes = randomBytes(2000, 8);
    writeFile(file(), bytes);
    const mytemps rec = readConfig(m.dos);
    EXPECT_EQ(asString(encodeMytemps(rec)), bytes.substr(0, 1112));
    savetemps(m.dos, rec);
    EXPECT_EQ(readFile(file()), bytes.substr(0, 1112));
}

TEST_F(ConfigFile, SavingWhereThereIsNoFileCreatesIt) {
    mytemps rec;
    setField(rec.tarqsdir, "C:\\TARQ\\");
    savetemps(m.dos, rec);
    // A new file is spelled in capitals, whatever spelling asked for it.
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (std::vector<std::string>{"ZOLKVALS.CFG"}));
    EXPECT_EQ(readFile(m.moduleDir / "ZOLKVALS.CFG"), asString(encodeMytemps(rec)));
}

class ShortConfigFile : public ConfigFile, public ::testing::WithParamInterface<std::size_t> {};

// The sizes 0, 1 and 1111 are each at least one byte short. The typed "x" answers the pause, and
// the program ends with status 0 without touching the file.
TEST_P(ShortConfigFile, IsCorruptedAndEndsTheProgramUnchanged) {
    const std::string bytes = randomBytes(GetParam(), 9);
    writeFile(file(), bytes);
    m.keys.type("x");
    EXPECT_EQ(m.run(readConfig), 0);
    const Frame& atPause = m.keys.screenAtWait(0);
    const std::string message = "ERROR!!! zolkvals.cfg file is corrupted! RE-BUILD IT";
    EXPECT_EQ(m.row(1), message);
    EXPECT_TRUE(coloursAt(atPause, 1, 1, message.size(), 4));
    EXPECT_EQ(textAt(atPause, 1, 2, 6), "<MORE>");
    EXPECT_TRUE(coloursAt(atPause, 1, 2, 6, 2));
    EXPECT_EQ(readFile(file()), bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShortConfigFile, ::testing::Values(0u, 1u, 1111u),
                         [](const auto& info) { return std::to_string(info.param) + "Bytes"; });

// After two blank rows the message is on row 3 and the pause on row 5; the read does not create a
// file.
TEST_F(ConfigFile, AMissingFileIsNamedInTheMessageAndEndsTheProgram) {
    m.keys.type("x");
    EXPECT_EQ(m.run(readConfig), 0);
    const Frame& atPause = m.keys.screenAtWait(0);
    EXPECT_EQ(m.row(1), "");
    EXPECT_EQ(m.row(2), "");
    EXPECT_EQ(m.row(3), "ERROR: Cannot open file: zolkvals.cfg");
    EXPECT_TRUE(coloursAt(atPause, 1, 3, 7, 4));
    EXPECT_TRUE(coloursAt(atPause, 8, 3, 18, 9));
    EXPECT_TRUE(coloursAt(atPause, 26, 3, 12, 15));
    EXPECT_EQ(m.row(4), "");
    EXPECT_EQ(textAt(atPause, 1, 5, 6), "<MORE>");
    EXPECT_TRUE(entriesOf(m.moduleDir.path()).empty());
}

// The record comes from the directory the read is given, whatever the
// directories that the current directory's record names.
TEST_F(ConfigFile, IsReadFromTheDirectoryItIsGiven) {
    TempDir other;
    mytemps here, there;
    setField(here.tarqsdir, "C:\\HERE\\");
    // The current directory's record names the other directory, which shows that the read does not
    // follow that field.
    setField(here.zolksdir, other.dos().c_str());  // names the other directory
    setField(there.tarqsdir, "C:\\THERE\\");
    writeFile(file(), asString(encodeMytemps(here)));
    writeFile(other / "ZOLKVALS.CFG", asString(encodeMytemps(there)));

    const struct {
        std::string directory;
        const char* tarqsdir;
    } cases[] = {{std::string(kCurrentDirectory), "C:\\HERE\\"}, {other.dos(), "C:\\THERE\\"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directory);
        std::optional<mytemps> rec;
        EXPECT_EQ(m.run([&](Dos& dos) { rec = gettemps(dos, c.directory); }), std::nullopt);
        ASSERT_TRUE(rec);
        EXPECT_EQ(fieldText(rec->tarqsdir), c.tarqsdir);
    }

    // A directory without the file: its path is the one named.
    TempDir empty;
    m.keys.type("x");
    EXPECT_EQ(m.run([&](Dos& dos) { gettemps(dos, empty.dos()); }), 0);
    EXPECT_EQ(m.row(3), "ERROR: Cannot open file: " + empty.dos() + "zolkvals.cfg");
}

// A directory with the file's name gets the same message as a missing file.
TEST_F(ConfigFile, ADirectoryOfThatNameIsNoConfiguration) {
    std::filesystem::create_directory(m.moduleDir / "zolkvals.cfg");
    m.keys.type("x");
    EXPECT_EQ(m.run(readConfig), 0);
    EXPECT_EQ(m.row(3), "ERROR: Cannot open file: zolkvals.cfg");
}

// Any step of writing the new file may fail; the old file must stay whole
// and the operator must be told.
struct SaveFault {
    const char* name;
    FaultyIo::Call call;
    // reasonText of this value is the line expected between "ERROR " and the closing line.
    int error;  // the one the failing call gives
};

class FailedSave : public ::testing::TestWithParam<SaveFault> {};

TEST_P(FailedSave, IsReportedAndLeavesTheOldFileUnchanged) {
    FaultyIo io;
    io.failAt(GetParam().call, 1);
    // The Machine is built on the faulty io, so savetemps meets the failure set by failAt.
    Machine m(io);
    const std::string old = randomBytes(1500, 10);
    writeFile(m.moduleDir / "ZOLKVALS.CFG", old);
    mytemps rec;
    setField(rec.tarqsdir, "C:\\CHANGED\\");
    // The colour set before the save is the one the checks expect for the message text, while
    // <MORE> has its own colour.
    m.con.textcolor(11);
    m.keys.type("x");
    EXPECT_EQ(m.run([&](Dos& dos) { savetemps(dos, rec); }), std::nullopt);
    // The one typed key is used up by the message's pause.
    EXPECT_EQ(m.keys.keysLeft(), 0u);

    const Frame& atPause = m.keys.screenAtWait(0);
    EXPECT_EQ(textAt(atPause, 1, 1, 6), "ERROR ");
    // The system's reason, then the rest of the message.
    EXPECT_EQ(rowOf(atPause, 2), reasonText(GetParam().error));
    EXPECT_EQ(textAt(atPause, 1, 3, 26), "This is not working!<MORE>");
    EXPECT_TRUE(coloursAt(atPause, 1, 1, 5, 11));
    EXPECT_TRUE(coloursAt(atPause, 1, 3, 20, 11));
    EXPECT_TRUE(coloursAt(atPause, 21, 3, 6, 2));
    EXPECT_EQ(readFile(m.moduleDir / "ZOLKVALS.CFG"), old);
    EXPECT_EQ(entriesOf(m.moduleDir.path()), (std::vector<std::string>{"ZOLKVALS.CFG"}));
}

// The cases cover the four writing steps (open, write, fsync and rename), each failing with its
// own errno.
INSTANTIATE_TEST_SUITE_P(Steps, FailedSave,
                         ::testing::Values(SaveFault{"Open", FaultyIo::Call::open, EACCES},
                                           SaveFault{"Write", FaultyIo::Call::write, ENOSPC},
                                           SaveFault{"Fsync", FaultyIo::Call::fsync, EIO},
                                           SaveFault{"Rename", FaultyIo::Call::rename, EIO}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zolk::test
