/*
 * Tests how zolkcfge reads its command line. readArguments turns argv and the optional
 * ZOLKCFGE_DRIVES text into an Invocation, writing answers to the given out and err streams. An
 * empty endStatus means the program goes on to run; 0 and 1 end it after --help or --version, and
 * 2 refuses the arguments. Place gives each test a temporary directory, and "{dir}" in arguments,
 * variables and expected text is swapped for its path. enterDirectory is tested apart: it changes
 * the process's working directory, which the fixture puts back after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "command_line.h"
#include "platform/shown_text.h"
#include "support/machine.h"
#include "support/module_setup.h"

namespace zolk::test {
namespace {

// A directory for the drives and --dir, with a subdirectory and a file;
// "{dir}" in a text stands for it.
class Place {
public:
    // The subdirectory and the empty file let cases name a real directory, a path that exists but
    // is no directory, and a missing one such as "{dir}/none".
    Place() {
        std::filesystem::create_directory(dir / "sub");
        writeFile(dir / "file", "");
    }
    // Turns a text written with "{dir}" into one naming the temporary directory, so "{dir}/sub"
    // becomes that directory's sub path.
    std::string at(const std::string& text) const { return withPlace(text, "{dir}", dir.path().string()); }
    TempDir dir;
};

struct Outcome {
    Invocation invocation;
    std::string out;
    std::string err;
};

// args is taken by value so each one can be rewritten in place. argv holds pointers into those
// strings, so args must not grow or be freed before readArguments returns. A null drivesVariable
// passes no variable at all, which is not the same as "", a variable that is set but empty (the
// EmptyVariable case).
Outcome runWith(const Place& place, std::vector<std::string> args, const char* drivesVariable = nullptr) {
    // argv[0] is the program's name, as main receives it; argc below counts it but not the closing
    // null.
    args.insert(args.begin(), "zolkcfge");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        arg = place.at(arg);
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // The text is kept in a local so that the c_str pointer stays valid for the whole call.
    const std::string variable = drivesVariable ? place.at(drivesVariable) : "";
    std::ostringstream out, err;
    Invocation invocation = readArguments(static_cast<int>(args.size()), argv.data(),
                                          drivesVariable ? variable.c_str() : nullptr, out, err);
    return {std::move(invocation), out.str(), err.str()};
}

// No directory ("") means the utility stays in the directory it started in.
TEST(CommandLine, NoArgumentsRunTheUtilityWhereItStarts) {
    const Outcome outcome = runWith(Place(), {});
    EXPECT_EQ(outcome.invocation.endStatus, std::nullopt);
    EXPECT_EQ(outcome.invocation.directory, "");
    EXPECT_TRUE(outcome.invocation.drives.empty());
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
}

TEST(CommandLine, HelpNamesTheOptionsTheVariableTheDirectoryAndTheManual) {
    // Asked for help, the program answers whatever the variable holds.
    const Outcome outcome = runWith(Place(), {"--help"}, "not a table");
    EXPECT_EQ(outcome.invocation.endStatus, 0);
    EXPECT_EQ(outcome.err, "");
    // rfind at position 0 only tests that the help begins with this usage text.
    EXPECT_EQ(outcome.out.rfind("Usage: zolkcfge [-C DIR | --dir DIR] [--drive L:=DIR]... [--user USER[:GROUP]]\n"
                                "                [--check]\n"
                                "       zolkcfge --help | --version\n",
                                0),
              0u);
    // Each of these pieces must appear somewhere in the help, in any order.
    for (const char* part : {"--help", "--version", "-C, --dir DIR", "--drive L:=DIR", "--check", "ZOLKCFGE_DRIVES",
                             "no arguments", "module's directory", "zolkcfge(1)"})
        EXPECT_NE(outcome.out.find(part), std::string::npos) << part;
}

TEST(CommandLine, VersionGivesTheTitleAndTheBuildVersion) {
    const Outcome outcome = runWith(Place(), {"--version"});
    EXPECT_EQ(outcome.invocation.endStatus, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, std::string("ZOLK CONFIGURE 1.17 (zolkcfge ") + buildVersion() + ")\n");
    // The build version must be digits and dots with at least one dot, as in "1.4".
    const std::string version = buildVersion();
    EXPECT_TRUE(!version.empty() && version.find_first_not_of("0123456789.") == std::string::npos &&
                version.find('.') != std::string::npos)
        << version;
}

// Standard output on a full disk: every write, and so the flush, fails.
class FullDisk : public std::streambuf {
protected:
    // Returning eof from overflow and 0 from xsputn makes every character fail, so the ostream
    // sets badbit as a full disk would.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// Failing to write the answer gives status 1, not 2: the arguments were right, but the answer was
// lost.
TEST(CommandLine, AnAnswerThatCannotBeWrittenIsAFailureNamedOnStandardError) {
    for (std::string flag : {"--help", "--version"}) {
        FullDisk full;
        std::ostream out(&full);
        std::ostringstream err;
        // argv is built by hand because runWith always writes to a string stream; const_cast only
        // fits main's char* signature.
        char* argv[] = {const_cast<char*>("zolkcfge"), flag.data(), nullptr};
        EXPECT_EQ(readArguments(2, argv, nullptr, out, err).endStatus, 1) << flag;
        EXPECT_EQ(err.str(), "zolkcfge: cannot write to standard output\n") << flag;
    }
}

// ---- arguments that run the utility ----

struct Accepted {
    const char* label;
    std::vector<std::string> args;
    const char* drivesVariable;
    const char* directory;
    // Only the listed letters are checked; letters not listed are left untested.
    std::vector<std::pair<char, const char*>> drives;  // what each letter stands for; null: no drive
    bool check = false;
    std::optional<acting::Identity> user = std::nullopt;
};

// Lets gtest print a failing case by its label instead of dumping the struct's bytes.
void PrintTo(const Accepted& accepted, std::ostream* os) { *os << accepted.label; }

class AcceptedArguments : public ::testing::TestWithParam<Accepted> {};

// Directory and drives are compared after "{dir}" is swapped for the path.
TEST_P(AcceptedArguments, GiveTheDirectoryAndTheDrives) {
    const Accepted& c = GetParam();
    const Place place;
    const Outcome outcome = runWith(place, c.args, c.drivesVariable);
    EXPECT_EQ(outcome.invocation.endStatus, std::nullopt);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.invocation.directory, place.at(c.directory));
    EXPECT_EQ(outcome.invocation.check, c.check);
    EXPECT_EQ(outcome.invocation.user, c.user);
    for (const auto& [letter, directory] : c.drives) {
        if (directory)
            EXPECT_EQ(outcome.invocation.drives.directoryOf(letter), place.at(directory)) << letter;
        else
            EXPECT_EQ(outcome.invocation.drives.directoryOf(letter), std::nullopt) << letter;
    }
}

// The label doubles as the test name, so each must be unique and fit a gtest name. The cases
// expect that without --drive and without the variable C: stands for "/", and an empty variable
// also maps C: and Z: to "/". Drive letters are read in either case (d: is D). A relative --dir is
// kept as given, without checking that it exists. Once any --drive is given, the whole variable is
// ignored, even when it is malformed.
INSTANTIATE_TEST_SUITE_P(
    , AcceptedArguments,
    ::testing::Values(
        Accepted{"DirShort", {"-C", "{dir}"}, nullptr, "{dir}", {{'C', "/"}}},
        Accepted{"DirShortAttached", {"-C{dir}"}, nullptr, "{dir}", {}},
        Accepted{"DirLong", {"--dir", "{dir}/sub"}, nullptr, "{dir}/sub", {}},
        Accepted{"DirLongWithEquals", {"--dir={dir}"}, nullptr, "{dir}", {}},
        Accepted{"DirRelativeAsGiven", {"-C", "doors/zolk"}, nullptr, "doors/zolk", {}},
        Accepted{"Drives", {"--drive", "C:={dir}", "--drive=d:={dir}/sub"}, nullptr, "",
                 {{'C', "{dir}"}, {'D', "{dir}/sub"}, {'E', nullptr}}},
        Accepted{"DrivesAndDir", {"--drive", "C:={dir}", "-C", "{dir}/sub"}, nullptr, "{dir}/sub", {{'C', "{dir}"}}},
        Accepted{"Variable", {}, "C:={dir};D:={dir}/sub", "", {{'C', "{dir}"}, {'D', "{dir}/sub"}}},
        Accepted{"VariableWithDir", {"--dir", "{dir}"}, "C:={dir}", "{dir}", {{'C', "{dir}"}, {'D', nullptr}}},
        Accepted{"EmptyVariable", {}, "", "", {{'C', "/"}, {'Z', "/"}}},
        Accepted{"OptionsWinOverTheVariable", {"--drive", "D:={dir}/sub"}, "C:={dir}", "",
                 {{'C', nullptr}, {'D', "{dir}/sub"}}},
        Accepted{"OptionsWinOverAWrongVariable", {"--drive", "D:={dir}/sub"}, "nonsense", "",
                 {{'D', "{dir}/sub"}}},
        Accepted{"Check", {"--check"}, nullptr, "", {{'C', "/"}}, true},
        Accepted{"CheckWithDirAndDrive", {"--drive=C:={dir}", "--check", "-C", "{dir}/sub"}, nullptr, "{dir}/sub",
                 {{'C', "{dir}"}}, true},
        // Users and groups that every system has: root (0) and nobody.
        Accepted{"UserByName", {"--user", "root"}, nullptr, "", {}, false, acting::Identity{0, 0}},
        Accepted{"UserAndGroupByNumber", {"--user=65534:100"}, nullptr, "", {}, false, acting::Identity{65534, 100}},
        Accepted{"UserAndGroupByName", {"--user", "0:root"}, nullptr, "", {}, false, acting::Identity{0, 0}}),
    [](const ::testing::TestParamInfo<Accepted>& info) { return std::string(info.param.label); });

// ---- arguments that are refused ----

struct Refused {
    const char* label;
    std::vector<std::string> args;
    const char* drivesVariable;
    // The reason only: the test adds the "zolkcfge: " prefix and the help hint itself.
    const char* line;  // on standard error
};

void PrintTo(const Refused& refused, std::ostream* os) { *os << refused.label; }

class RefusedArguments : public ::testing::TestWithParam<Refused> {};

// Every refusal ends with status 2, writes nothing to standard output, and writes exactly one line
// to standard error. The expected line goes through place.at too, because the messages quote the
// paths given.
TEST_P(RefusedArguments, OneLineSaysWhyAndPointsToHelp) {
    const Refused& c = GetParam();
    const Place place;
    const Outcome outcome = runWith(place, c.args, c.drivesVariable);
    EXPECT_EQ(outcome.invocation.endStatus, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, place.at(std::string("zolkcfge: ") + c.line + "; try 'zolkcfge --help'\n"));
}

// Only the first bad argument is named ('x', not the later --help). --help and --version take no
// other argument, not even each other. A drive letter given twice is caught in any case. The
// variable is still checked when only -C is given. Control bytes are shown as \x with two
// upper-case hex digits.
INSTANTIATE_TEST_SUITE_P(
    , RefusedArguments,
    ::testing::Values(
        Refused{"Word", {"x"}, nullptr, "unknown argument 'x'"},
        Refused{"ShortFlag", {"-h"}, nullptr, "unknown argument '-h'"},
        Refused{"FlagInCapitals", {"--HELP"}, nullptr, "unknown argument '--HELP'"},
        Refused{"Empty", {""}, nullptr, "unknown argument ''"},
        Refused{"LongerFlag", {"--versions"}, nullptr, "unknown argument '--versions'"},
        Refused{"DosPath", {"C:\\doors\\tarq\\"}, nullptr, "unknown argument 'C:\\doors\\tarq\\'"},
        Refused{"SecondFlag", {"--help", "--version"}, nullptr, "unknown argument '--version'"},
        Refused{"WordAfterFlag", {"--version", "extra"}, nullptr, "unknown argument 'extra'"},
        Refused{"FlagAfterWord", {"x", "--help"}, nullptr, "unknown argument 'x'"},
        Refused{"HelpAfterAnOption", {"--dir", "{dir}", "--help"}, nullptr, "unknown argument '--help'"},
        Refused{"LongerOption", {"--drives=C:={dir}"}, nullptr, "unknown argument '--drives=C:={dir}'"},
        Refused{"WordAfterAnOption", {"-C", "{dir}", "{dir}"}, nullptr, "unknown argument '{dir}'"},
        Refused{"DriveWithoutValue", {"--drive"}, nullptr, "--drive needs a drive, as in C:=/srv/dosemu/c"},
        Refused{"DirWithoutValue", {"-C"}, nullptr, "--dir needs a directory"},
        Refused{"DirEmpty", {"--dir="}, nullptr, "--dir needs a directory"},
        Refused{"DirTwice", {"-C", "{dir}", "--dir", "{dir}/sub"}, nullptr, "--dir is given twice"},
        Refused{"WrongDrive", {"--drive", "C:=doors"}, nullptr,
                "--drive 'C:=doors': doors is no absolute directory (it starts with /)"},
        Refused{"MissingDriveDirectory", {"--drive=C:={dir}/none"}, nullptr,
                "--drive 'C:={dir}/none': {dir}/none: No such file or directory"},
        Refused{"CheckTwice", {"--check", "--check"}, nullptr, "--check is given twice"},
        Refused{"CheckWithAValue", {"--check=all"}, nullptr, "unknown argument '--check=all'"},
        Refused{"CheckWithHelp", {"--check", "--help"}, nullptr, "unknown argument '--help'"},
        Refused{"DriveTwice", {"--drive", "C:={dir}", "--drive=c:={dir}/sub"}, nullptr,
                "--drive 'c:={dir}/sub': drive C is given twice"},
        Refused{"UserWithoutValue", {"--user"}, nullptr, "--user needs a user, as in tarq or tarq:bbs"},
        Refused{"UnknownUser", {"--user", "no-such-user-here"}, nullptr,
                "--user no user 'no-such-user-here' on this system"},
        Refused{"UnknownGroup", {"--user=root:no-such-group-here"}, nullptr,
                "--user no group 'no-such-group-here' on this system"},
        Refused{"EmptyUser", {"--user=:root"}, nullptr, "--user no user '' on this system"},
        Refused{"UserTwice", {"--user", "root", "--user", "root"}, nullptr, "--user is given twice"},
        Refused{"WrongVariable", {}, "C:={dir};1:=/", "ZOLKCFGE_DRIVES '1:=/': 1 is no drive letter (A to Z)"},
        Refused{"WrongVariableWithDir", {"-C", "{dir}"}, "C:={dir}/file",
                "ZOLKCFGE_DRIVES 'C:={dir}/file': {dir}/file is not a directory"},
        // What was given is quoted, but a control byte in it never reaches
        // the terminal as such: it could retitle the window or clear it.
        Refused{"ControlBytesInAnArgument", {"x\x1b]0;PWN\a"}, nullptr, "unknown argument 'x\\x1B]0;PWN\\x07'"},
        Refused{"ControlBytesInADrive", {"--drive", "C:=/srv/x\x1b]0;PWN\a"}, nullptr,
                "--drive 'C:=/srv/x\\x1B]0;PWN\\x07': /srv/x\\x1B]0;PWN\\x07: No such file or directory"},
        Refused{"ControlBytesInTheVariable", {}, "C:=\x1b[2J\r",
                "ZOLKCFGE_DRIVES 'C:=\\x1B[2J\\x0D': \\x1B[2J\\x0D is no absolute directory (it starts with /)"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.label); });

// ---- the module's directory ----

class EnterDirectory : public ::testing::Test {
protected:
    // The working directory belongs to the whole process, so it must be restored, or later tests
    // would run inside a removed temporary directory.
    void TearDown() override { std::filesystem::current_path(started); }
    // A default Invocation with only the directory set, because enterDirectory is tested on that
    // field alone.
    Invocation workingIn(const std::string& directory) const {
        Invocation invocation;
        invocation.directory = place.at(directory);
        return invocation;
    }
    // Declared before place, so it is captured before the fixture's temporary directory is made.
    const std::filesystem::path started = std::filesystem::current_path();
    Place place;
};

TEST_F(EnterDirectory, GoesThereOrStaysWithoutOne) {
    std::ostringstream err;
    // An empty directory yields no end status and leaves the working directory as it was.
    EXPECT_EQ(enterDirectory(workingIn(""), err), std::nullopt);
    EXPECT_EQ(std::filesystem::current_path(), started);
    EXPECT_EQ(enterDirectory(workingIn("{dir}/sub"), err), std::nullopt);
    EXPECT_EQ(std::filesystem::current_path(), place.dir / "sub");
    EXPECT_EQ(err.str(), "");
}

TEST_F(EnterDirectory, RefusesWhatIsNoDirectoryWithOneLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"{dir}/none", "No such file or directory"},
        {"{dir}/file", "Not a directory"},
        {"{dir}/x\x1b]0;PWN\a", "No such file or directory"},
    };
    // Each failure ends with status 2, and the process stays where it started. The path is quoted
    // through asciiSafe, as refused arguments are.
    for (const auto& [directory, reason] : cases) {
        std::ostringstream err;
        EXPECT_EQ(enterDirectory(workingIn(directory), err), 2);
        EXPECT_EQ(err.str(), "zolkcfge: cannot work in " + asciiSafe(place.at(directory)) + ": " + reason + "\n");
        EXPECT_EQ(std::filesystem::current_path(), started);
    }
}

}  // namespace
}  // namespace zolk::test
