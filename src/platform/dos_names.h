#pragma once
// What a DOS program can take: names of at most eight characters and an
// extension of three, and paths short enough for the buffers of the host
// game and the module's game program. The rules stand here once, for the
// screens that warn about a path and for anything else that checks one.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zolk {

// The longest module directory, final backslash included: "ZOLK.EXE *" and
// the line end behind it must fit the host list's 80-byte line.
inline constexpr std::size_t kModuleDirMaxChars = 68;

// A directory's limit with the name that the DOS programs put behind it, as
// the warnings name it. The host directory's is beside the host's list of
// modules, in files/board_files.h.
struct DirLimit {
    std::size_t maxChars;
    const char* followedBy;
};
inline constexpr DirLimit kModuleDirLimit{kModuleDirMaxChars, "ZOLK.EXE *"};

// A name that DOS can hold as it is: one to eight characters, then
// optionally a dot and one to three more, each a letter (either case), a
// digit or one of ! # $ % & ' ( ) - @ ^ _ ` { } ~. "." and ".." name
// directories and pass too.
bool isDos83Name(std::string_view name);

// The names of a DOS path between its separators ("\" or "/"), after the
// drive letter and colon if there are any: "C:\DOORS\tarq\" gives DOORS
// and tarq.
std::vector<std::string_view> dosPathParts(std::string_view dosPath);

// The names of a DOS path that are no 8.3 names, in order.
std::vector<std::string> non83Parts(std::string_view dosPath);

// A name or path in capitals, as DOS keeps the names of its directory
// entries and gives its current directory: letters a to z become A to Z,
// every other byte stays.
std::string dosCapitals(std::string_view name);

}  // namespace zolk
