#include "command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/shown_text.h"

namespace zolk {

namespace {

constexpr const char* kUsage =
    "Usage: zolkcfge [-C DIR | --dir DIR] [--drive L:=DIR]... [--user USER[:GROUP]]\n"
    "                [--check]\n"
    "       zolkcfge --help | --version\n"
    "\n"
    "ZOLK CONFIGURE sets up and maintains the Zolk add-on module of the door\n"
    "game Tarq: its configuration file ZOLKVALS.CFG, its entry in the game's\n"
    "3RDPARTY.DAT, its 4THPARTY.DAT list and its player file.\n"
    "\n"
    "Run it at a terminal from the module's directory, with no arguments, or\n"
    "name that directory with --dir.\n"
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
    "  --help          show this text and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "--help and --version stand alone. See zolkcfge(1) for the keys of every\n"
    "screen, the files it uses and the drives of DOS emulators.\n";

void writeUsage(std::ostream& out) { out << kUsage; }
void writeVersion(std::ostream& out) { out << "ZOLK CONFIGURE 1.17 (zolkcfge " << buildVersion() << ")\n"; }

// A flag that answers a question and ends the program; it takes no other
// argument.
struct Answer {
    std::string_view flag;
    void (*write)(std::ostream& out);
};

constexpr Answer kAnswers[] = {
    {"--help", writeUsage},
    {"--version", writeVersion},
};

using Refusal = std::optional<std::string>;

// An option of a run: "--name VALUE", "--name=VALUE", and for a short name
// "-N VALUE" or "-NVALUE"; an option without a value is its name alone.
struct Option {
    std::string_view longName;
    std::string_view shortName;  // empty when there is none
    const char* valueName;       // what the value is, for a refusal; null for no value
    // Takes the value into the invocation; why it is refused, if it is.
    Refusal (*take)(Invocation& run, std::string_view value);
};

constexpr Option kOptions[] = {
    {"--dir", "-C", "a directory",
     [](Invocation& run, std::string_view directory) -> Refusal {
         if (!run.directory.empty()) return "--dir is given twice";
         if (directory.empty()) return "--dir needs a directory";
         run.directory = directory;
         return std::nullopt;
     }},
    {"--drive", "", "a drive, as in C:=/srv/dosemu/c",
     [](Invocation& run, std::string_view item) -> Refusal {
         if (Refusal wrong = run.drives.add(item)) return "--drive " + *wrong;
         return std::nullopt;
     }},
    {"--user", "", "a user, as in tarq or tarq:bbs",
     [](Invocation& run, std::string_view value) -> Refusal {
         if (run.user) return "--user is given twice";
         std::string why;
         run.user = acting::parseIdentity(value, why);
         if (!run.user) return "--user " + why;
         return std::nullopt;
     }},
    {"--check", "", nullptr,
     [](Invocation& run, std::string_view) -> Refusal {
         if (run.check) return "--check is given twice";
         run.check = true;
         return std::nullopt;
     }},
};

Invocation endingWith(int status) {
    Invocation run;
    run.endStatus = status;
    return run;
}

// The reason quotes what was given, byte for byte as it can be read.
Invocation refused(std::ostream& err, const std::string& why) {
    err << "zolkcfge: " << asciiSafe(why) << "; try 'zolkcfge --help'\n";
    return endingWith(kBadArgumentStatus);
}

Invocation unknownArgument(std::ostream& err, std::string_view argument) {
    return refused(err, "unknown argument '" + std::string(argument) + "'");
}

// The value that an argument gives an option inside itself ("--dir=X",
// "-CX"), an empty value for the bare name, or nothing when the argument is
// not this option.
std::optional<std::string_view> attachedValue(const Option& option, std::string_view argument) {
    if (argument == option.longName || (!option.shortName.empty() && argument == option.shortName))
        return std::string_view();
    if (!option.valueName) return std::nullopt;
    if (argument.starts_with(option.longName) && argument.substr(option.longName.size()).starts_with('='))
        return argument.substr(option.longName.size() + 1);
    if (!option.shortName.empty() && argument.starts_with(option.shortName))
        return argument.substr(option.shortName.size());
    return std::nullopt;
}

// An answer that never reached its reader (a full disk, a closed pipe) is a
// failure, not a success: the flush makes a buffered write show its error.
int answered(std::ostream& out, std::ostream& err) {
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
            if (argc > 2) return unknownArgument(err, argv[2]);
            answer.write(out);
            return endingWith(answered(out, err));
        }
    }
    Invocation run;
    for (int at = 1; at < argc; ++at) {
        const std::string_view argument = argv[at];
        const Option* found = nullptr;
        std::optional<std::string_view> value;
        for (const Option& option : kOptions)
            if ((value = attachedValue(option, argument))) {
                found = &option;
                break;
            }
        if (!found) return unknownArgument(err, argument);
        const bool bare = argument == found->longName || argument == found->shortName;
        if (bare && found->valueName) {
            if (at + 1 == argc) return refused(err, std::string(argument) + " needs " + found->valueName);
            value = argv[++at];
        }
        if (Refusal wrong = found->take(run, *value)) return refused(err, *wrong);
    }
    // Options give the whole table; the variable counts only without them.
    if (run.drives.empty() && drivesVariable)
        if (Refusal wrong = run.drives.addList(drivesVariable)) return refused(err, "ZOLKCFGE_DRIVES " + *wrong);
    return run;
}

std::optional<int> enterDirectory(const Invocation& invocation, std::ostream& err) {
    if (invocation.directory.empty() || ::chdir(invocation.directory.c_str()) == 0) return std::nullopt;
    err << "zolkcfge: cannot work in " << asciiSafe(invocation.directory) << ": " << std::strerror(errno) << "\n";
    return kBadArgumentStatus;
}

}  // namespace zolk
