#pragma once
// The DOS drives as the board's emulator has them: each drive letter stands
// for a Linux directory of the sysop's choice ("C:=/srv/dosemu/c"). Without
// a table every letter stands for the root of the Linux file system.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zolk {

class DriveTable {
public:
    // Adds one drive: a letter A-Z in either case, ":=" and an absolute
    // directory that exists, kept in its real form (no "..", symbolic link
    // or final slash in it). When the item is wrong nothing is added, and
    // the result is one line that quotes the item and says what is wrong.
    std::optional<std::string> add(std::string_view item);
    // Adds the drives of a list whose items are separated by ";"; empty
    // items are skipped. Stops at the first wrong item, with its line.
    std::optional<std::string> addList(std::string_view list);

    bool empty() const;

    // The Linux directory that a letter (either case) stands for, "/" for
    // the root; nothing when the letter names no drive.
    std::optional<std::string> directoryOf(char letter) const;

    // Where a Linux path lies: the drive that holds it (the one of the
    // deepest directory when several do; the first letter among equals)
    // and the path inside that drive, with no slash at either end.
    struct Place {
        char letter;
        std::string inside;
    };
    std::optional<Place> placeOf(std::string_view linuxPath) const;

    // The DOS form of a Linux path: "C:\DOORS\ZOLK", or "C:\" for the root
    // of a drive; nothing when no drive holds it.
    std::optional<std::string> dosFormOf(std::string_view linuxPath) const;

private:
    std::array<std::string, 26> directories_;  // empty where a letter names no drive
};

// A DOS path with one backslash at its end, as directory fields hold them:
// "C:\DOORS\ZOLK" gives "C:\DOORS\ZOLK\", and "C:\" stays as it is.
std::string withFinalBackslash(std::string dosPath);

// The DOS form of a Linux path without a table, on the drive that stands
// for the root: "/home/bbs/zolk" gives "C:\home\bbs\zolk", and "/" gives
// "C:\".
std::string dosFormOf(std::string_view linuxPath);
// The same for a directory, with its final backslash: "/doors/tarq" gives
// "C:\doors\tarq\".
std::string dosDirectoryOf(std::string_view linuxDir);

}  // namespace zolk
