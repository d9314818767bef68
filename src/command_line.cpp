#include "command_line.h"

#include <string_view>

namespace zolk {

namespace {

constexpr const char* kUsage =
    "Usage: zolkcfge [--help | --version]\n"
    "\n"
    "ZOLK CONFIGURE sets up and maintains the Zolk add-on module of the door\n"
    "game Tarq: its configuration file ZOLKVALS.CFG, its entry in the game's\n"
    "3RDPARTY.DAT, its 4THPARTY.DAT list and its player file.\n"
    "\n"
    "Run it with no arguments from the module's directory, at a terminal.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "See zolkcfge(1) for the keys of every screen and the files it uses.\n";

int unknownArgument(std::ostream& err, std::string_view argument) {
    err << "zolkcfge: unknown argument '" << argument << "'; try 'zolkcfge --help'\n";
    return 2;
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

std::optional<int> handleArguments(int argc, char** argv, std::ostream& out, std::ostream& err) {
    if (argc < 2) return std::nullopt;
    const std::string_view flag = argv[1];
    if (flag != "--help" && flag != "--version") return unknownArgument(err, flag);
    // A flag answers alone; anything after it is as unknown as any other word.
    if (argc > 2) return unknownArgument(err, argv[2]);
    if (flag == "--help")
        out << kUsage;
    else
        out << "ZOLK CONFIGURE 1.17 (zolkcfge " << buildVersion() << ")\n";
    return answered(out, err);
}

}  // namespace zolk
