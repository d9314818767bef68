#pragma once
// The board's files, each named here once: its DOS name, the directory it
// lies in, and whether the program takes its lock. A file that takes a lock
// has a side name (files/side_name.h): its lock, and the side copy of a
// rewrite, stand under it.
//
// DOS, and DosFs with it, matches names without regard to letter case, so
// every spelling of a name finds the same file, and a new file gets the
// name in capitals whatever the spelling. Some screens name a file in lower
// case ("zolkvals.cfg" in the configuration's messages, "3rdparty.dat" in
// the removal of the module's entry), and an operator sees that spelling
// in their messages: Spelling::lowerCase keeps it.
#include <string>
#include <string_view>

#include "platform/dos_names.h"

namespace zolk {

// Where a file lies. The module's files lie in the module's directory, but
// the program reaches them two ways: the configuration, and the list that
// the editor shows, in the directory it runs in (the configuration is read
// there before anything names a directory); the player file through the
// configuration's zolksdir.
enum class BoardDir {
    host,     // the host game's directory, the configuration's tarqsdir
    module,   // the module's directory as the configuration names it, zolksdir
    current,  // the module's directory as the directory the program runs in
};

enum class Spelling { asNamed, lowerCase };

// The directory the program runs in, the module's: a name with nothing in
// front of it lies there.
inline constexpr std::string_view kCurrentDirectory{};

struct BoardFile {
    const char* name;  // as the program names it to the operator
    BoardDir dir;
    bool locked;       // reading or changing it takes its lock, or a rewrite its side copy

    // The name in that spelling.
    std::string spelled(Spelling spelling = Spelling::asNamed) const;
    // Its path in a directory that ends in a backslash (kCurrentDirectory
    // for the directory the program runs in).
    std::string in(std::string_view directory, Spelling spelling = Spelling::asNamed) const;
    // The path of its lock and side copy there.
    std::string sideIn(std::string_view directory, Spelling spelling = Spelling::asNamed) const;
};

inline constexpr BoardFile kConfigFile{"ZOLKVALS.CFG", BoardDir::current, false};
inline constexpr BoardFile kFourthList{"4THPARTY.DAT", BoardDir::current, true};
inline constexpr BoardFile kModulePlayers{"ZOLKPPL.DAT", BoardDir::module, true};
inline constexpr BoardFile kHostList{"3RDPARTY.DAT", BoardDir::host, true};
inline constexpr BoardFile kHostPlayers{"player.dat", BoardDir::host, true};

// Every file of the board, the configuration first.
inline constexpr BoardFile kBoardFiles[] = {kConfigFile, kFourthList, kModulePlayers, kHostList, kHostPlayers};

// The longest host directory: the host list's name behind it must fit the
// 80-byte buffer of the DOS programs with its terminator.
inline constexpr DirLimit kHostDirLimit{80 - 1 - std::string_view(kHostList.name).size(), kHostList.name};

}  // namespace zolk
