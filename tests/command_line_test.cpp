#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "command_line.h"

namespace zolk::test {
namespace {

struct Outcome {
    std::optional<int> status;
    std::string out;
    std::string err;
};

std::optional<int> handle(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
    args.insert(args.begin(), "zolkcfge");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return handleArguments(static_cast<int>(args.size()), argv.data(), out, err);
}

Outcome runWith(std::vector<std::string> args) {
    std::ostringstream out, err;
    const std::optional<int> status = handle(std::move(args), out, err);
    return {status, out.str(), err.str()};
}

// Standard output on a full disk: every write, and so the flush, fails.
class FullDisk : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(CommandLine, NoArgumentsRunTheUtility) {
    const Outcome outcome = runWith({});
    EXPECT_FALSE(outcome.status.has_value());
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
}

TEST(CommandLine, HelpNamesTheFlagsTheDirectoryAndTheManual) {
    const Outcome outcome = runWith({"--help"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out.rfind("Usage: zolkcfge [--help | --version]\n", 0), 0u);
    for (const char* part : {"--help", "--version", "no arguments", "module's directory", "zolkcfge(1)"})
        EXPECT_NE(outcome.out.find(part), std::string::npos) << part;
}

TEST(CommandLine, VersionGivesTheTitleAndTheBuildVersion) {
    const Outcome outcome = runWith({"--version"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, std::string("ZOLK CONFIGURE 1.17 (zolkcfge ") + buildVersion() + ")\n");
    const std::string version = buildVersion();
    EXPECT_TRUE(!version.empty() && version.find_first_not_of("0123456789.") == std::string::npos &&
                version.find('.') != std::string::npos)
        << version;
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenIsAFailureNamedOnStandardError) {
    for (const char* flag : {"--help", "--version"}) {
        FullDisk full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(handle({flag}, out, err), 1) << flag;
        EXPECT_EQ(err.str(), "zolkcfge: cannot write to standard output\n") << flag;
    }
}

struct Refused {
    const char* label;
    std::vector<std::string> args;
    const char* named;
};

void PrintTo(const Refused& refused, std::ostream* os) { *os << refused.label; }

class RefusedArguments : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedArguments, OneLineNamesTheArgumentAndHelp) {
    const Outcome outcome = runWith(GetParam().args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, std::string("zolkcfge: unknown argument '") + GetParam().named +
                               "'; try 'zolkcfge --help'\n");
}

INSTANTIATE_TEST_SUITE_P(
    , RefusedArguments,
    ::testing::Values(Refused{"Word", {"x"}, "x"}, Refused{"ShortFlag", {"-h"}, "-h"},
                      Refused{"FlagInCapitals", {"--HELP"}, "--HELP"}, Refused{"Empty", {""}, ""},
                      Refused{"LongerFlag", {"--versions"}, "--versions"},
                      Refused{"DosPath", {"C:\\doors\\tarq\\"}, "C:\\doors\\tarq\\"},
                      Refused{"SecondFlag", {"--help", "--version"}, "--version"},
                      Refused{"WordAfterFlag", {"--version", "extra"}, "extra"},
                      Refused{"FlagAfterWord", {"x", "--help"}, "x"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zolk::test
