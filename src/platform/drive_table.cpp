/*
 * Parses the sysop's drive items into a table of 26 Linux directories, one slot per letter, and
 * maps between letters and Linux paths in both directions. add checks one item and fills an empty
 * slot, and addList splits a list on ";" and feeds each item to add. directoryOf turns a letter
 * into its directory, placeOf finds the drive holding a Linux path by its deepest directory, and
 * dosFormOf builds the backslashed DOS text from that place. A table with no drives makes every
 * letter the root and puts every path on C.
 */
#include "platform/drive_table.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zolk {

namespace {

namespace fs = std::filesystem;

// Either case maps to 0-25, the slot in directories_; any other character gives nothing, which
// callers treat as no drive.
std::optional<int> driveIndex(char letter) {
    if (letter >= 'A' && letter <= 'Z') return letter - 'A';
    if (letter >= 'a' && letter <= 'z') return letter - 'a';
    return std::nullopt;
}

std::string quoted(std::string_view item) { return "'" + std::string(item) + "': "; }

// A path as the kernel names it, so that a path written with "..", a final
// slash or through a symbolic link meets the drive it lies on. The part of
// it that does not exist is taken as written.
std::string realForm(std::string_view linuxPath) {
    std::error_code error;
    // The part of the path that exists is resolved and the rest is kept; on failure, lexical
    // normalising still removes "." and "..".
    fs::path path = fs::weakly_canonical(fs::path(linuxPath), error);
    if (error) path = fs::path(linuxPath).lexically_normal();
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// The DOS form of a path inside a drive: its names behind "X:\".
std::string dosPathOn(char letter, std::string_view inside) {
    std::string dos{letter, ':', '\\'};
    for (char c : inside) dos.push_back(c == '/' ? '\\' : c);
    return dos;
}

}  // namespace

std::optional<std::string> DriveTable::add(std::string_view item) {
    // The ":=" must start at position 1, right after one letter: "C:=/x" passes, while "CC:=/x" or
    // an item with no ":=" (npos) is refused.
    const std::size_t assign = item.find(":=");
    if (assign != 1)
        return quoted(item) + "a drive is a letter, ':=' and a directory, as in C:=/srv/dosemu/c";
    const std::optional<int> index = driveIndex(item[0]);
    if (!index) return quoted(item) + std::string(1, item[0]) + " is no drive letter (A to Z)";
    const std::string directory(item.substr(assign + 2));
    if (directory.empty()) return quoted(item) + "no directory after ':='";
    if (directory.front() != '/') return quoted(item) + directory + " is no absolute directory (it starts with /)";
    std::error_code error;
    // canonical fails on a missing directory, so only existing directories enter the table, in the
    // same real form that placeOf compares with.
    const fs::path real = fs::canonical(directory, error);
    if (error) return quoted(item) + directory + ": " + error.message();
    if (!fs::is_directory(real, error)) return quoted(item) + directory + " is not a directory";
    std::string& slot = directories_[static_cast<std::size_t>(*index)];
    // A letter is reported as given twice only after its second directory has passed every other
    // check.
    if (!slot.empty()) return quoted(item) + "drive " + static_cast<char>('A' + *index) + " is given twice";
    slot = real.string();
    return std::nullopt;
}

std::optional<std::string> DriveTable::addList(std::string_view list) {
    while (!list.empty()) {
        // When no ";" remains, find gives npos and min turns it into the rest of the list:
        // "C:=/a;;D:=/b" gives end 5, then an empty item (end 0) that is skipped, then the last
        // item.
        const std::size_t end = std::min(list.find(';'), list.size());
        if (end > 0)
            if (std::optional<std::string> wrong = add(list.substr(0, end))) return wrong;
        list.remove_prefix(end < list.size() ? end + 1 : end);
    }
    return std::nullopt;
}

bool DriveTable::empty() const {
    for (const std::string& directory : directories_)
        if (!directory.empty()) return false;
    return true;
}

std::optional<std::string> DriveTable::directoryOf(char letter) const {
    const std::optional<int> index = driveIndex(letter);
    if (!index) return std::nullopt;
    // An empty table makes every letter name the root, whatever its slot holds.
    if (empty()) return "/";
    const std::string& directory = directories_[static_cast<std::size_t>(*index)];
    if (directory.empty()) return std::nullopt;
    return directory;
}

std::optional<DriveTable::Place> DriveTable::placeOf(std::string_view linuxPath) const {
    if (empty()) {
        std::string_view inside = linuxPath;
        while (!inside.empty() && inside.front() == '/') inside.remove_prefix(1);
        while (!inside.empty() && inside.back() == '/') inside.remove_suffix(1);
        return Place{'C', std::string(inside)};
    }
    const std::string path = realForm(linuxPath);
    std::optional<Place> best;
    std::size_t bestDepth = 0;
    for (std::size_t index = 0; index < directories_.size(); ++index) {
        const std::string& directory = directories_[index];
        if (directory.empty()) continue;
        // The root ranks at depth 0, so it holds everything but loses to any other holding drive;
        // with C:=/srv and D:=/srv/d, "/srv/d/x" goes to D with "x" inside. The "<=" keeps the
        // first letter when two give one directory.
        const std::size_t depth = directory == "/" ? 0 : directory.size();
        const bool holds = depth == 0 || path == directory ||
                           (path.starts_with(directory) && path[directory.size()] == '/');
        if (!holds || (best && depth <= bestDepth)) continue;
        std::string_view inside = std::string_view(path).substr(std::min(depth, path.size()));
        while (!inside.empty() && inside.front() == '/') inside.remove_prefix(1);
        best = Place{static_cast<char>('A' + index), std::string(inside)};
        bestDepth = depth;
    }
    return best;
}

std::optional<std::string> DriveTable::dosFormOf(std::string_view linuxPath) const {
    const std::optional<Place> place = placeOf(linuxPath);
    if (!place) return std::nullopt;
    return dosPathOn(place->letter, place->inside);
}

std::string withFinalBackslash(std::string dosPath) {
    if (dosPath.empty() || dosPath.back() != '\\') dosPath.push_back('\\');
    return dosPath;
}

// The default table is empty, so placeOf always gives a place here.
std::string dosFormOf(std::string_view linuxPath) { return *DriveTable().dosFormOf(linuxPath); }

std::string dosDirectoryOf(std::string_view linuxDir) { return withFinalBackslash(dosFormOf(linuxDir)); }

}  // namespace zolk
