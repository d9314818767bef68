#pragma once
// The module's entry in the host game's list of modules (kHostList) in the
// host game's directory: a command line and a title line, newest first.
#include <string>
#include <string_view>

#include "files/list_rewrite.h"
#include "platform/dos.h"

namespace zolk {

// The first line of the module's entry: its directory, then "ZOLK.EXE *" and
// the line end.
std::string moduleCommandLine(std::string_view zolksdir);
// The second line of the module's entry, its title in colour codes, with its
// line end.
std::string_view moduleTitleLine();
// A line of the list, as it is read in pieces, is the first line of the
// module's entry of that command line: it starts with the whole command line,
// line end included, ignoring letter case. The removal takes such a line out
// with the line after it.
bool startsModuleEntry(std::string_view line, std::string_view commandLine);

// The host's list in its directory, as the add and the removal name it.
ListFiles hostListForAdding(const std::string& tarqsdir);
ListFiles hostListForRemoval(const std::string& tarqsdir);
// The removal of the module's entry of that command line: the line after
// it, the title, goes whatever it holds.
EntryRemoval moduleEntryRemoval(std::string commandLine);

// Adds the module's entry at the top of the host's list in tarqsdir.
void DatAdd(Dos& dos, const char* tarqsdir, const char* zolksdir);
// Inserts two lines, each ending in "\n", at the top of the host's list.
void SaveThatDat(Dos& dos, const char* tarqsdir, const char* line1, const char* line2);
// Asks for confirmation, then takes the module's entry out of the list.
void TakeOut(Dos& dos);

}  // namespace zolk
