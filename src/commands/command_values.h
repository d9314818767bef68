#pragma once
// The values that the commands take and give: KEY=VALUE items, switches,
// texts of the board, directories by the rules of the screens' entry.
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>

#include "console/path_entry.h"
#include "platform/dosfs.h"

namespace zolk {

using Json = nlohmann::ordered_json;

// "KEY=VALUE"; a wrong usage without the "=".
std::pair<std::string, std::string> splitItem(const std::string& item);
// yes/no, true/false, 1/0 (any letter case); a wrong usage otherwise.
bool switchValue(const std::string& key, const std::string& value);
// A text for the board, in its bytes; a wrong usage when it has no bytes
// there.
std::string boardText(const std::string& key, const std::string& value);
// A directory or file as the screen's entry takes it: a wrong usage for
// what the entry calls a format or length error; a warning line on err for
// names that DOS programs may not find and, where the entry looks for a
// file, for one that is not there.
std::string checkedPath(const DosFs& fs, const PathEntryUse& use, const std::string& key, const std::string& value,
                        std::ostream& err);

// A warning, which does not stop the command.
void warningLine(std::ostream& err, const std::string& what);

// Writes a JSON value on one line, and flushes: an answer that never
// reaches its reader fails the command.
void writeJson(std::ostream& out, const Json& value);

}  // namespace zolk
