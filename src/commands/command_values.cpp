/*
 * Turns command-line words into board values and writes the commands' answers. splitItem and
 * switchValue read KEY=VALUE items and switches. boardText converts UTF-8 into the board's bytes.
 * checkedPath applies a screen entry's rules to a path. Every rejected value goes to misused,
 * while warningLine reports problems that let the command go on.
 */
#include "commands/command_values.h"

#include "commands/command_failure.h"
#include "commands/dos_text.h"
#include "platform/dos_names.h"
#include "platform/shown_text.h"
#include "platform/text_fields.h"

namespace zolk {

std::pair<std::string, std::string> splitItem(const std::string& item) {
    const std::size_t equals = item.find('=');
    // The split is at the first '=': "a=b=c" gives "a" and "b=c", "a=" gives an empty value, and
    // "=x" is refused because its key would be empty.
    if (equals == std::string::npos || equals == 0) misused("'" + item + "' is no KEY=VALUE item");
    return {item.substr(0, equals), item.substr(equals + 1)};
}

bool switchValue(const std::string& key, const std::string& value) {
    std::string lower;
    // Only ASCII letters are folded, so "YES" and "Yes" both match "yes".
    for (const char c : value) lower += lowerAscii(c);
    if (lower == "yes" || lower == "true" || lower == "1") return true;
    if (lower == "no" || lower == "false" || lower == "0") return false;
    misused(key + " is yes or no, not '" + value + "'");
}

std::string boardText(const std::string& key, const std::string& value) {
    const std::optional<std::string> bytes = dosTextOf(value);
    if (!bytes) misused(key + " '" + value + "' holds a character that DOS cannot show");
    return *bytes;
}

void warningLine(std::ostream& err, const std::string& what) { err << "warning: " << asciiSafe(what) << "\n"; }

std::string checkedPath(const DosFs& fs, const PathEntryUse& use, const std::string& key, const std::string& value,
                        std::ostream& err) {
    const std::string path = boardText(key, value);
    // Worked out before the empty check because back() needs a character; on an empty path it
    // stays false and the next line refuses the path anyway.
    const bool endsInBackslash = !path.empty() && path.back() == '\\';
    if (path.empty()) misused(key + " is empty");
    if (use.ending == PathEnding::backslash && !endsInBackslash)
        misused(key + " '" + value + "' does not end in a \\ (backslash)");
    if (use.ending == PathEnding::noBackslash && endsInBackslash)
        misused(key + " '" + value + "' ends in a \\ (backslash)");
    // Format errors come first, then lengths. For example, with maxChars 79, a 90-character path
    // fails here and never reaches the directory limit.
    if (path.size() > use.maxChars)
        misused(key + " has " + std::to_string(path.size()) + " characters; the field holds " +
                std::to_string(use.maxChars));
    if (use.dirLimit && path.size() > use.dirLimit->maxChars)
        misused(key + " has " + std::to_string(path.size()) + " characters; at most " +
                std::to_string(use.dirLimit->maxChars) + " fit before " + use.dirLimit->followedBy);
    // Warnings come only after every check has passed, so a refused value prints none.
    if (use.existenceSuffix && !fs.isNormalFile(path + use.existenceSuffix))
        warningLine(err, path + use.existenceSuffix + " is not there");
    // Only uses with a directory limit warn about names that are not 8.3.
    if (use.dirLimit)
        for (const std::string& name : non83Parts(path))
            warningLine(err, name + " is no DOS 8.3 name; a DOS program may not find it");
    return path;
}

void writeJson(std::ostream& out, const Json& value) {
    // A dump on one line; bytes that are not valid UTF-8 are replaced instead of making the dump
    // throw.
    out << value.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
}

}  // namespace zolk
