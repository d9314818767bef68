#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "support/machine.h"

namespace zolk::test {

// Writes the machine's "ZOLKVALS.CFG": a 1112-byte record naming the host
// game's directory and the module's directory, both in DOS form with their
// final backslash.
void writeModuleConfig(Machine& m, const std::string& tarqsdir, const std::string& zolksdir);

// The screen's 25 rows of 80 characters run together, so that a text that
// wrapped at the right edge reads as one.
std::string screenText(const Frame& screen);

// A file of a directory, found ignoring the case of its name; nothing if
// there is none.
std::optional<std::string> readIgnoringCase(const std::filesystem::path& dir, const std::string& name);
// The names of a directory's files, in capitals.
std::set<std::string> upperCaseNames(const std::filesystem::path& dir);
// The text with every "{name}" in it replaced.
std::string withPlace(std::string text, std::string_view name, std::string_view replacement);
// A drive table made of a list that must be right ("C:=/dir;D:=/other").
DriveTable driveTable(const std::string& list);
// A directory on drive C: of names that DOS takes, exactly as long as asked
// with its final backslash: "C:\DDDDDDDD\...\".
std::string dosDirOfLength(std::size_t length);
std::string upperCase(std::string text);

}  // namespace zolk::test
