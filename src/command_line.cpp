/*
 * Turns the program's arguments into an Invocation. --help and --version are answered when they
 * stand alone as the first argument. A raw pass over argv then refuses empty arguments and flags
 * written with "=value", and CLI11 parses the run's options and the command tree. takeOptions and
 * takeOldContent check what the parse gathered. Every refusal writes one line on err and returns
 * an Invocation whose endStatus is kBadArgumentStatus. enterDirectory is a separate step, taken
 * once the arguments are read.
 */
#include "command_line.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "commands/command_tree.h"
#include "platform/shown_text.h"

namespace zolk {

namespace {

// The text must hold the %COMMANDS% marker: writeUsage splits the text at its first occurrence and
// puts the command lines there.
constexpr const char* kUsage =
    "Usage: zolkcfge [-C DIR | --dir DIR] [--drive L:=DIR]... [--user USER[:GROUP]]\n"
    "                [--check]\n"
    "       zolkcfge --help | --version\n"
    "       zolkcfge [OPTIONS] COMMAND [ARGUMENTS]\n"
    "\n"
    "ZOLK CONFIGURE sets up and maintains the Zolk add-on module of the door\n"
    "game Tarq: its configuration file ZOLKVALS.CFG, its entry in the game's\n"
    "3RDPARTY.DAT, its 4THPARTY.DAT list and its player file.\n"
    "\n"
    "Run it at a terminal from the module's directory, with no arguments, or\n"
    "name that directory with --dir. A command does the job of one screen\n"
    "without a terminal, for scripts.\n"
    "\n"
    "  -C, --dir DIR   work in DIR, the module's directory, as if started there\n"
    "  --drive L:=DIR  the DOS drive L: is the Linux directory DIR, as the DOS\n"
    "                  emulator of the board has it; give one for each drive.\n"
    "                  Without any, the variable ZOLKCFGE_DRIVES may hold the\n"
    "                  table (C:=/srv/dosemu/c;D:=/srv/bbs); without either,\n"
    "                  every drive letter is the root directory /\n"
    "  --user USER[:GROUP]\n"
    "                  run as root, work in a directory that others can change\n"
    "                  as USER (and GROUP, else USER's own group); without it,\n"
    "                  as the directory's owner, or nobody for one of root's\n"
    "  --check         check the board and say what is wrong with it, one line\n"
    "                  for each fault, without a terminal and changing nothing;\n"
    "                  exit status 0: no error (warnings or none); 1: an error,\n"
    "                  or the report could not be written; 2: a wrong argument\n"
    "  --old-content put-back|keep\n"
    "                  for a command: what to do with the old content that a\n"
    "                  stopped change left beside a file; without it, the\n"
    "                  command changes nothing while it is there\n"
    "  --help          show this text and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "Commands (the options above go before or after them):\n"
    "%COMMANDS%"
    "\n"
    "A command exits with status 0 when done, 1 when it was refused or failed\n"
    "(its file holds its old content or its new one), 2 for a wrong usage.\n"
    "Errors are 'error: ...' lines on standard error. uninstall, fourth remove\n"
    "and players delete ask at a terminal; elsewhere they need --yes.\n"
    "\n"
    "--help and --version stand alone. See zolkcfge(1) for the keys of every\n"
    "screen, every command, the files they use and the drives of DOS emulators.\n";

// The usage text with a line for each command.
void writeUsage(std::ostream& out) {
    const std::string_view usage = kUsage;
    const std::size_t mark = usage.find("%COMMANDS%");
    out << usage.substr(0, mark);
    for (const CommandShape& shape : commandShapes()) {
        // A shape with no words gives just "  reinstall", with no trailing space; "fourth add"
        // gives "  fourth add PATH NAME". Its summary follows on its own line, indented six
        // spaces.
        std::string line = std::string("  ") + shape.name + (shape.words[0] ? " " : "") + shape.words;
        out << line << "\n" << "      " << shape.summary << "\n";
    }
    // Skips the marker itself and writes the rest of the text after the command lines.
    out << usage.substr(mark + std::string_view("%COMMANDS%").size());
}
void writeVersion(std::ostream& out) { out << "ZOLK CONFIGURE 1.17 (zolkcfge " << buildVersion() << ")\n"; }

// A flag that answers a question and ends the program; it takes no other
// argument.
struct Answer {
    std::string_view flag;
    void (*write)(std::ostream& out);
};

// These are matched only against the first argument, and nothing may follow them; elsewhere on the
// line, --help is left to the parser, which has no help flag and so reports it as unknown.
constexpr Answer kAnswers[] = {
    {"--help", writeUsage},
    {"--version", writeVersion},
};

// An Invocation that carries only a status; the caller ends with it and opens no screen.
Invocation endingWith(int status) {
    Invocation run;
    run.endStatus = status;
    return run;
}

// The reason quotes what was given, byte for byte as it can be read.
Invocation refused(std::ostream& err, const std::string& why) {
    err << "zolkcfge: " << asciiSafe(why) << "; try 'zolkcfge --help'\n";
    // Every refusal of an argument ends with status 2, whatever the reason.
    return endingWith(kBadArgumentStatus);
}

Invocation unknownArgument(std::ostream& err, std::string_view argument) {
    return refused(err, "unknown argument '" + std::string(argument) + "'");
}

// What each option's value is, for the refusal of an option given without
// one.
constexpr std::pair<std::string_view, std::string_view> kValueNames[] = {
    {"--dir", "a directory"},
    {"--drive", "a drive, as in C:=/srv/dosemu/c"},
    {"--user", "a user, as in tarq or tarq:bbs"},
    {"--old-content", "put-back or keep"},
    {"--host-dir", "a DOS path, as in C:\\DOORS\\TARQ\\"},
};

// CLI11 names the option first in its refusal of a missing value: "--dir: 1
// required TEXT missing".
std::string missingValue(const std::string& message) {
    // With no colon in the message, find gives npos and the whole message is compared, matches no
    // name and comes back unchanged. With "--dir: 1 required TEXT missing", the option is "--dir"
    // and the result is "--dir needs a directory".
    const std::string option = message.substr(0, message.find(':'));
    for (const auto& [name, value] : kValueNames)
        if (option == name) return option + " needs " + std::string(value);
    return message;
}

// The options of every run, and of every command after its name too. Each
// may be given once, but --drive, given once for each drive.
struct Options {
    // Vectors keep every occurrence, so takeOptions can refuse a repeat; checks counts the times
    // --check was given.
    std::vector<std::string> dirs, drives, users, oldContent;
    int checks = 0;
};

void addOptions(CLI::App& app, Options& options) {
    // Each occurrence takes exactly one value and no more, so in "--dir X install" the word
    // install is left for the command tree; TakeAll keeps every occurrence instead of only one.
    const auto each = [&](const char* names, std::vector<std::string>& into) {
        app.add_option(names, into)
            ->expected(1)
            ->allow_extra_args(false)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    };
    each("-C,--dir", options.dirs);
    each("--drive", options.drives);
    each("--user", options.users);
    each("--old-content", options.oldContent);
    // Because the flag is bound to an int, CLI11 counts its occurrences, and takeOptions refuses a
    // count above one.
    app.add_flag("--check", options.checks);
}

// Takes the options' values into the invocation; why one is refused, if it is.
std::optional<std::string> takeOptions(const Options& options, Invocation& run) {
    if (options.dirs.size() > 1) return "--dir is given twice";
    if (!options.dirs.empty()) {
        // An empty directory would mean the start directory in the Invocation, so an explicit
        // empty value is refused.
        if (options.dirs[0].empty()) return "--dir needs a directory";
        run.directory = options.dirs[0];
    }
    for (const std::string& item : options.drives)
        if (std::optional<std::string> wrong = run.drives.add(item)) return "--drive " + *wrong;
    if (options.users.size() > 1) return "--user is given twice";
    if (!options.users.empty()) {
        std::string why;
        // parseIdentity fills why when it gives nothing back.
        run.user = acting::parseIdentity(options.users[0], why);
        if (!run.user) return "--user " + why;
    }
    if (options.checks > 1) return "--check is given twice";
    run.check = options.checks == 1;
    return std::nullopt;
}

std::optional<std::string> takeOldContent(const Options& options, CommandRequest& request) {
    // Without the option, the request's oldContent stays unset, and CommandTalk then stops the
    // command when old content turns up.
    if (options.oldContent.empty()) return std::nullopt;
    if (options.oldContent.size() > 1) return "--old-content is given twice";
    if (options.oldContent[0] == "put-back")
        request.oldContent = OldContentChoice::putBack;
    else if (options.oldContent[0] == "keep")
        request.oldContent = OldContentChoice::keepFile;
    else
        return "--old-content '" + options.oldContent[0] + "': put-back or keep";
    return std::nullopt;
}

// An answer that never reached its reader (a full disk, a closed pipe) is a
// failure, not a success: the flush makes a buffered write show its error.
int answered(std::ostream& out, std::ostream& err) {
    // A flush that fails leaves the stream failed, and its bool test is then false.
    if (out.flush()) return 0;
    err << "zolkcfge: cannot write to standard output\n";
    return 1;
}

}  // namespace

const char* buildVersion() { return ZOLK_BUILD_VERSION; }

Invocation readArguments(int argc, char** argv, const char* drivesVariable, std::ostream& out, std::ostream& err) {
    if (argc >= 2) {
        for (const Answer& answer : kAnswers) {
            if (argv[1] != answer.flag) continue;
            // Only the argument right after the flag is named in the refusal.
            if (argc > 2) return unknownArgument(err, argv[2]);
            answer.write(out);
            // Status 0 when the answer was written, 1 when it could not be.
            return endingWith(answered(out, err));
        }
    }
    // The parser passes over an empty argument; a script that gives one has
    // lost a value on the way.
    // Nor does it say which flag was given a value ("--check=all").
    for (int at = 1; at < argc; ++at) {
        const std::string_view argument = argv[at];
        // An empty argument is reported as the unknown argument ''.
        if (argument.empty()) return unknownArgument(err, "");
        // "--check=all" or "--yes=1" is refused here as unknown, because CLI11 would not name the
        // flag in its own message.
        for (const std::string_view flag : {"--check", "--json", "--yes", "--no-add", "--force"})
            if (argument.starts_with(flag) && argument.substr(flag.size()).starts_with('='))
                return unknownArgument(err, argument);
    }

    CLI::App app{"", "zolkcfge"};
    // set_help_flag with no arguments removes CLI11's own help flag. allow_extras keeps unknown
    // arguments for remaining() instead of failing the parse.
    app.set_help_flag();
    app.allow_extras();
    Options options;
    addOptions(app, options);
    CommandRequest request;
    addCommands(app, request);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ArgumentMismatch& wrong) {
        // This catch must come first: ArgumentMismatch derives from ParseError, so the general
        // handler would otherwise take it.
        return refused(err, missingValue(wrong.what()));
    } catch (const CLI::ParseError& wrong) {
        return refused(err, wrong.what());
    }
    // remaining(true) also gathers what the subcommands left, so a stray word after a command is
    // refused here.
    if (const std::vector<std::string> unknown = app.remaining(true); !unknown.empty())
        return unknownArgument(err, unknown.front());

    Invocation run;
    if (std::optional<std::string> wrong = takeOptions(options, run)) return refused(err, *wrong);
    request.name = chosenCommand(app);
    if (request.name == kSeveralCommands) return refused(err, "give one command at a time");
    // The check command and --check ask for the same thing, so giving both counts as a repeat.
    if (request.name == "check") {
        if (run.check) return refused(err, "--check is given twice");
        run.check = true;
    } else if (!request.name.empty()) {
        if (run.check) return refused(err, "--check goes with no command");
        // A group given alone, such as "players", has no shape, and refusalOfWords lists the
        // commands it holds.
        if (std::string wrong = refusalOfWords(request); !wrong.empty()) return refused(err, wrong);
        if (std::optional<std::string> wrong = takeOldContent(options, request)) return refused(err, *wrong);
        run.command = std::move(request);
    }
    // Also refuses --old-content beside the check command, since check never sets run.command.
    if (!run.command && !options.oldContent.empty()) return refused(err, "--old-content goes with a command");
    // Options give the whole table; the variable counts only without them.
    if (run.drives.empty() && drivesVariable)
        if (std::optional<std::string> wrong = run.drives.addList(drivesVariable))
            return refused(err, "ZOLKCFGE_DRIVES " + *wrong);
    return run;
}

std::optional<int> enterDirectory(const Invocation& invocation, std::ostream& err) {
    // With no directory given, nothing changes. Otherwise the directory is entered, and a failure
    // gives one line with the reason from errno and status 2.
    if (invocation.directory.empty() || ::chdir(invocation.directory.c_str()) == 0) return std::nullopt;
    err << "zolkcfge: cannot work in " << asciiSafe(invocation.directory) << ": " << std::strerror(errno) << "\n";
    return kBadArgumentStatus;
}

}  // namespace zolk
