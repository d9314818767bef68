// What the file layer tells and asks the operator, heard through a recording
// operator: the layer writes nothing itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/data_files.h"
#include "files/file_changes.h"
#include "support/machine.h"
#include "support/recording_talk.h"

namespace zolk::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Each test gets a fresh Machine and a RecordingTalk, and FileWork is built from both, so whatever
// the file layer says lands in talk. The members must keep this order, because work is initialized
// from m and talk.
struct Heard : ::testing::Test {
    Machine m;
    RecordingTalk talk;
    FileWork work{m.fs, m.clock, talk};

    fs::path at(const std::string& name) const { return m.moduleDir / name; }
    // The result of moduleDir.dos() ends in a separator: the twins test drops its last character
    // to get the bare directory.
    std::string dosName(const std::string& name) const { return m.moduleDir.dos() + name; }
};

// Both spellings exist side by side, yet beforeChange succeeds; the recording holds "wait", then
// one notice naming the capitals spelling as the one used.
TEST_F(Heard, TwinsAreToldOnceARunAfterTheScreenIsBroughtUp) {
    writeFile(at("ZOLKPPL.DAT"), "capitals");
    writeFile(at("zolkppl.dat"), "small letters");
    EXPECT_EQ(beforeChange(work, "ZOLKPPL.DAT"), std::nullopt);
    std::string directory = m.moduleDir.dos();
    directory.pop_back();
    const std::string twins = "twins in " + directory + ": ZOLKPPL.DAT and zolkppl.dat; used ZOLKPPL.DAT";
    EXPECT_EQ(talk.heard, (Lines{"wait", twins}));

    // Every later change of the file, however spelled, goes on without a word.
    EXPECT_EQ(beforeChange(work, "zolkppl.dat"), std::nullopt);
    // A mixed-case spelling still reaches the capitals file, which gets "new", while the
    // small-letters twin keeps its bytes.
    EXPECT_EQ(writeNewContent(work, "ZolkPpl.Dat", nullptr, [](DosFile& out) { return out.puts("new"); }),
              std::nullopt);
    // told() holds only the twins line, though heard began with "wait", so the later calls added
    // nothing the operator is told.
    EXPECT_EQ(talk.told(), (Lines{twins}));
    EXPECT_EQ(readFile(at("ZOLKPPL.DAT")), "new");
    EXPECT_EQ(readFile(at("zolkppl.dat")), "small letters");
}

TEST_F(Heard, AFileWithoutTwinsOrLeftoversIsChangedWithoutAWord) {
    writeFile(at("ZOLKPPL.DAT"), "old");
    EXPECT_EQ(writeNewContent(work, "ZOLKPPL.DAT", nullptr, [](DosFile& out) { return out.puts("new"); }),
              std::nullopt);
    // A plain change leaves only the "wait" line.
    EXPECT_EQ(talk.heard, (Lines{"wait"}));
}

// What the board does while the offer of old content waits for its answer.
enum class Meanwhile { nothing, fileWritten, copyReplaced, lockNameTaken };

// putBack is the operator's answer; fileAfter is the expected content of ZOLKPPL.DAT, and
// copyStays says whether the .zolkold copy remains.
struct OfferCase {
    const char* name;
    bool putBack;
    Meanwhile meanwhile;
    const char* outcome;  // as the recording writes it, before the file's name
    const char* refusal;  // after it, where the answer was refused
    const char* fileAfter;
    bool copyStays;
};

class Offer : public Heard, public ::testing::WithParamInterface<OfferCase> {};

// The file holds cut-short content beside a .zolkold copy, and whileAsked runs while the offer is
// pending, so a case can disturb the file, the copy or the lock name before the answer is carried
// out.
TEST_P(Offer, TheAnswerIsCarriedOutOnlyOnTheFileAndCopyAskedAbout) {
    const OfferCase& c = GetParam();
    writeFile(at("ZOLKPPL.DAT"), "cut sho");
    writeFile(at("ZOLKPPL.DAT.zolkold"), "old content");
    talk.putBack = c.putBack;
    talk.whileAsked = [&] {
        switch (c.meanwhile) {
        case Meanwhile::nothing: break;
        case Meanwhile::fileWritten: writeFile(at("ZOLKPPL.DAT"), "written meanwhile"); break;
        case Meanwhile::copyReplaced:
            fs::remove(at("ZOLKPPL.DAT.zolkold"));
            writeFile(at("ZOLKPPL.DAT.zolkold"), "another copy");
            break;
        // A directory under the lock name ZOLKPPL.DAX makes the answer refused with "not a lock".
        case Meanwhile::lockNameTaken: fs::create_directory(at("ZOLKPPL.DAX")); break;
        }
    };

    EXPECT_EQ(beforeChange(work, "ZOLKPPL.DAT"), std::nullopt);

    const std::string file = dosName("ZOLKPPL.DAT");
    // For example, the lock case expects "lock refused <dir>ZOLKPPL.DAT: not a lock ZOLKPPL.DAX";
    // an empty refusal adds no colon.
    std::string outcome = std::string(c.outcome) + " " + file;
    if (*c.refusal) outcome += std::string(": ") + c.refusal;
    EXPECT_EQ(talk.told(), (Lines{"offer " + file + " from " + file + ".zolkold" + (c.putBack ? ": yes" : ": no"),
                                  outcome}));
    EXPECT_EQ(readFile(at("ZOLKPPL.DAT")), c.fileAfter);
    EXPECT_EQ(fs::exists(at("ZOLKPPL.DAT.zolkold")), c.copyStays);
    // A directory left under the lock name passes this check; only a plain file left behind fails
    // it.
    EXPECT_FALSE(fs::is_regular_file(at("ZOLKPPL.DAX"))) << "the answer's lock is gone";
}

// The two meanwhile cases keep both the file and the copy as they were disturbed, since an answer
// is not carried out on anything changed after it was asked about.
INSTANTIATE_TEST_SUITE_P(
    Answers, Offer,
    ::testing::Values(
        OfferCase{"YesPutsTheOldContentBack", true, Meanwhile::nothing, "put back", "", "old content", false},
        OfferCase{"NoKeepsTheFileAndRemovesTheCopy", false, Meanwhile::nothing, "copy removed", "", "cut sho", false},
        OfferCase{"YesToAFileWrittenMeanwhileDoesNothing", true, Meanwhile::fileWritten, "changed meanwhile", "",
                  "written meanwhile", true},
        OfferCase{"NoToACopyReplacedMeanwhileDoesNothing", false, Meanwhile::copyReplaced, "changed meanwhile", "",
                  "cut sho", true},
        OfferCase{"ALockNameThatIsNoPlainFileRefusesTheAnswer", true, Meanwhile::lockNameTaken, "lock refused",
                  "not a lock ZOLKPPL.DAX", "cut sho", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Heard, ALinkThatIsNotFollowedIsToldAsARefusal) {
    // Only root can give the link uid 4242.
    if (::geteuid() != 0) GTEST_SKIP() << "a link of another user's is made by root only";
    fs::create_directory(at("shared"));
    writeFile(at("shared") / "REAL.DAT", "real");
    fs::create_symlink(at("shared") / "REAL.DAT", at("PLANTED.DAT"));
    ASSERT_EQ(::lchown(at("PLANTED.DAT").c_str(), 4242, 4242), 0);

    int error = 0;
    // The lower-case name still reaches PLANTED.DAT; the open fails with kUnsafeLink and tells the
    // operator.
    EXPECT_FALSE(openDataFile(work, "planted.dat", OpenMode::readBinary, &error).isOpen());
    EXPECT_EQ(error, kUnsafeLink);
    EXPECT_EQ(talk.told(), (Lines{"refused: unsafe link " + dosName("PLANTED.DAT")}));
    // A change is refused too, and says so to its caller, which tells the
    // operator in its own way.
    const Failure refused = writeNewContent(work, "planted.dat", nullptr, [](DosFile& out) { return out.puts("x"); });
    // The write also fails, with kind unsafeLink, without telling the operator a second time, and
    // the link's target keeps "real".
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, FileFailure::Kind::unsafeLink);
    EXPECT_EQ(talk.told().size(), 1u) << "told once, by the open";
    EXPECT_EQ(readFile(at("shared") / "REAL.DAT"), "real");
}

TEST_F(Heard, OldContentThatIsNotOfferedBackRefusesTheChangeWithoutAQuestion) {
    writeFile(at("ZOLKPPL.DAT"), "cut sho");
    writeFile(at("OTHER.DAT"), "some other file");
    // The copy shares its inode with another file, so it is not offered: beforeChange returns a
    // leftover failure naming the copy, asks nothing, and leaves the file untouched.
    fs::create_hard_link(at("OTHER.DAT"), at("ZOLKPPL.DAT.zolkold"));
    const Failure refused = beforeChange(work, "ZOLKPPL.DAT");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, FileFailure::Kind::leftover);
    EXPECT_EQ(refused->file, dosName("ZOLKPPL.DAT.zolkold"));
    EXPECT_EQ(talk.told(), Lines{});
    EXPECT_EQ(readFile(at("ZOLKPPL.DAT")), "cut sho");
}

}  // namespace
}  // namespace zolk::test
