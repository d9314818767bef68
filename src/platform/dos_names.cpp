/*
 * Checks names and paths against what DOS can hold. dosPathParts cuts a path at its separators,
 * after dropping any drive prefix. non83Parts runs each piece through isDos83Name, which splits a
 * name at its first dot and tests each side with isDosNamePiece. isDosNamePiece tests every
 * character with isDosNameChar. dosCapitals changes ASCII letters only.
 */
#include "platform/dos_names.h"

namespace zolk {

namespace {

// Bytes above 127 are DOS characters too, but a Linux name spells them in
// UTF-8, which a DOS program under an emulator sees as other characters.
bool isDosNameChar(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

bool isDosNamePiece(std::string_view piece, std::size_t maxChars) {
    if (piece.empty() || piece.size() > maxChars) return false;
    for (char c : piece)
        if (!isDosNameChar(c)) return false;
    return true;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

bool isDos83Name(std::string_view name) {
    if (name == "." || name == "..") return true;
    // Only the first dot splits, so "A.B.C" has the extension "B.C", which fails because a dot is
    // not a name character.
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return isDosNamePiece(name, 8);
    return isDosNamePiece(name.substr(0, dot), 8) && isDosNamePiece(name.substr(dot + 1), 3);
}

std::vector<std::string_view> dosPathParts(std::string_view dosPath) {
    // Only the colon's position is checked, so any character before it counts as a drive.
    if (dosPath.size() >= 2 && dosPath[1] == ':') dosPath.remove_prefix(2);
    std::vector<std::string_view> parts;
    while (!dosPath.empty()) {
        std::size_t end = 0;
        while (end < dosPath.size() && !isSeparator(dosPath[end])) ++end;
        // Doubled or trailing separators give empty pieces, which are skipped: "C:\DOORS\\x\"
        // gives DOORS and x.
        if (end > 0) parts.push_back(dosPath.substr(0, end));
        // Drops the separator along with the piece, unless the piece ran to the end.
        dosPath.remove_prefix(end < dosPath.size() ? end + 1 : end);
    }
    return parts;
}

std::vector<std::string> non83Parts(std::string_view dosPath) {
    std::vector<std::string> wrong;
    for (std::string_view part : dosPathParts(dosPath))
        if (!isDos83Name(part)) wrong.emplace_back(part);
    return wrong;
}

std::string dosCapitals(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

}  // namespace zolk
