/*
 * Tests how the argument reader turns a command line into an Invocation without running anything.
 * readLine builds an argv headed by the program name, puts the temporary directory in place of
 * "{dir}", and calls readArguments with streams it can inspect afterwards. CommandsGiven checks
 * each accepted line field by field against a Given row. CommandsRefused checks that each rejected
 * line ends with status 2 and exactly one error line that points to --help. Both suites name and
 * print their cases by label.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "command_line.h"
#include "support/machine.h"
#include "support/module_setup.h"

namespace zolk::test {
namespace {

// Pairs the text readArguments wrote on its error stream with the Invocation it returned, so a
// test can check both.
struct Read {
    std::string invocationErr;
    Invocation invocation;
};

// args is taken by value and has the program name inserted before any pointer is taken, so the
// argv built from it stays valid for the whole readArguments call.
Read readLine(const TempDir& dir, std::vector<std::string> args) {
    args.insert(args.begin(), "zolkcfge");
    std::vector<char*> argv;
    // Each placeholder is replaced before data() is taken, so every argv entry points at the final
    // string; the vector is never resized afterwards, which keeps those pointers valid.
    for (std::string& arg : args) {
        arg = withPlace(arg, "{dir}", dir.path().string());
        argv.push_back(arg.data());
    }
    // The trailing null mirrors main's argv, while argc counts only the real arguments: for
    // {"players", "list"} it is 3, including the program name.
    argv.push_back(nullptr);
    std::ostringstream out, err;
    Invocation invocation = readArguments(static_cast<int>(args.size()), argv.data(), nullptr, out, err);
    // Reading arguments writes nothing to standard output, whether the line is accepted or
    // refused.
    EXPECT_EQ(out.str(), "");
    return {err.str(), std::move(invocation)};
}

struct Given {
    const char* label;
    std::vector<std::string> args;
    const char* command;  // null: none
    std::vector<std::string> words;
    const char* directory = "";
    // For example, the Install row gives 12, which is force (4) plus no-add (8).
    unsigned switches = 0;  // json 1, yes 2, force 4, no-add 8
    const char* hostDir = "";
    // nullopt means the line gives no --old-content.
    std::optional<OldContentChoice> oldContent = std::nullopt;
    // Expected for "--check" and for the bare word "check", which is read as a check with no
    // command.
    bool check = false;
};

// Lets gtest print a failing case as its label instead of the struct's bytes.
void PrintTo(const Given& c, std::ostream* os) { *os << c.label; }

class CommandsGiven : public ::testing::TestWithParam<Given> {};

TEST_P(CommandsGiven, AreReadWithTheOptionsOfEveryRun) {
    const Given& c = GetParam();
    const TempDir dir;
    const Read read = readLine(dir, c.args);
    ASSERT_EQ(read.invocationErr, "");
    ASSERT_EQ(read.invocation.endStatus, std::nullopt);
    EXPECT_EQ(read.invocation.check, c.check);
    // The expected directory goes through the same placeholder replacement as the arguments, so
    // both sides name the same temporary path.
    EXPECT_EQ(read.invocation.directory, withPlace(c.directory, "{dir}", dir.path().string()));
    // With no command expected, only check and directory are compared, and the test stops before
    // looking at the request.
    if (!c.command) {
        EXPECT_FALSE(read.invocation.command);
        return;
    }
    ASSERT_TRUE(read.invocation.command);
    const CommandRequest& request = *read.invocation.command;
    EXPECT_EQ(request.name, c.command);
    EXPECT_EQ(request.words, c.words);
    // Each request flag is compared against its own bit of the row's switches mask.
    EXPECT_EQ(request.json, (c.switches & 1) != 0);
    EXPECT_EQ(request.yes, (c.switches & 2) != 0);
    EXPECT_EQ(request.force, (c.switches & 4) != 0);
    EXPECT_EQ(request.noAdd, (c.switches & 8) != 0);
    EXPECT_EQ(request.hostDir, c.hostDir);
    EXPECT_EQ(request.oldContent, c.oldContent);
}

// The empty prefix leaves test names as the suite plus the label. Options are read on either side
// of the command, and "-C DIR" and "--dir=DIR" both set the directory.
INSTANTIATE_TEST_SUITE_P(
    , CommandsGiven,
    ::testing::Values(
        Given{"OptionsAfterTheCommand", {"players", "list", "--json", "-C", "{dir}"}, "players list", {}, "{dir}", 1},
        Given{"OptionsOnBothSides", {"--dir={dir}", "fourth", "add", "C:\\X.DAT", "Name"}, "fourth add",
              {"C:\\X.DAT", "Name"}, "{dir}"},
        Given{"Install", {"install", "--host-dir", "C:\\TARQ\\", "--no-add", "--force"}, "install", {}, "", 12,
              "C:\\TARQ\\"},
        Given{"ShortYes", {"uninstall", "-y"}, "uninstall", {}, "", 2},
        Given{"OldContent", {"fourth", "remove", "3", "--yes", "--old-content", "keep"}, "fourth remove", {"3"}, "", 2,
              "", OldContentChoice::keepFile},
        Given{"OldContentPutBack", {"--old-content=put-back", "reinstall"}, "reinstall", {}, "", 0, "",
              OldContentChoice::putBack},
        Given{"CheckCommand", {"check", "-C", "{dir}"}, nullptr, {}, "{dir}", 0, "", std::nullopt, true},
        Given{"NoCommand", {"-C", "{dir}"}, nullptr, {}, "{dir}"}),
    [](const ::testing::TestParamInfo<Given>& info) { return std::string(info.param.label); });

// A refused line, and the reason expected between the "zolkcfge: " prefix and the help hint.
struct Wrong {
    const char* label;
    std::vector<std::string> args;
    const char* why;
};

void PrintTo(const Wrong& c, std::ostream* os) { *os << c.label; }

class CommandsRefused : public ::testing::TestWithParam<Wrong> {};

TEST_P(CommandsRefused, WithStatus2AndOneLine) {
    const Wrong& c = GetParam();
    const TempDir dir;
    const Read read = readLine(dir, c.args);
    EXPECT_EQ(read.invocation.endStatus, 2);
    // The whole error stream is compared, so any second line or a different wording fails the
    // case.
    EXPECT_EQ(read.invocationErr, std::string("zolkcfge: ") + c.why + "; try 'zolkcfge --help'\n");
}

// A flag given "=value" is refused, as is --yes on a command that asks nothing. A repeated command
// and a second command are refused with the same message.
INSTANTIATE_TEST_SUITE_P(
    , CommandsRefused,
    ::testing::Values(Wrong{"CheckTwice", {"check", "--check"}, "--check is given twice"},
                      Wrong{"CheckWithACommand", {"--check", "players", "list"}, "--check goes with no command"},
                      Wrong{"OldContentWithoutACommand", {"--old-content", "keep"}, "--old-content goes with a command"},
                      Wrong{"OldContentUnknown", {"players", "list", "--old-content", "maybe"},
                            "--old-content 'maybe': put-back or keep"},
                      Wrong{"InstallWithoutHostDir", {"install"}, "install needs --host-dir DOSPATH"},
                      Wrong{"HostDirWithoutValue", {"install", "--host-dir"},
                            "--host-dir needs a DOS path, as in C:\\DOORS\\TARQ\\"},
                      Wrong{"AddWithOneWord", {"fourth", "add", "C:\\X.DAT"}, "fourth add takes PATH NAME"},
                      Wrong{"RemoveWithTwoWords", {"fourth", "remove", "1", "2"}, "fourth remove takes N [--yes]"},
                      Wrong{"SetWithNothing", {"config", "set"}, "config set takes KEY=VALUE..."},
                      Wrong{"FlagWithAValue", {"players", "list", "--json=yes"}, "unknown argument '--json=yes'"},
                      Wrong{"YesWhereNoneIsAsked", {"reinstall", "--yes"}, "unknown argument '--yes'"},
                      Wrong{"CommandTwice", {"reinstall", "reinstall"}, "give one command at a time"},
                      Wrong{"TwoCommands", {"players", "list", "fourth", "list"}, "give one command at a time"}),
    [](const ::testing::TestParamInfo<Wrong>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zolk::test
