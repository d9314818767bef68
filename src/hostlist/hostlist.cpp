#include "hostlist/hostlist.h"

#include <string>

#include "config/configfile.h"
#include "console/prompts.h"
#include "console/tarqout.h"
#include "console/list_changes.h"
#include "console/screen_talk.h"
#include "files/board_files.h"

namespace zolk {

namespace {
constexpr const char* kCommand = "ZOLK.EXE *\n";
constexpr const char* kTitle = "`1T`9a`3r`%q Z`3o`9l`1k`2 ver 1.17! `1TARQ IGMs\n";
}  // namespace

std::string moduleCommandLine(std::string_view zolksdir) { return std::string(zolksdir) + kCommand; }

std::string_view moduleTitleLine() { return kTitle; }

bool startsModuleEntry(std::string_view line, std::string_view commandLine) {
    return startsWithIgnoringCase(line, commandLine);
}

void DatAdd(Dos& dos, const char* tarqsdir, const char* zolksdir) {
    TarqOut(dos.con, "\n\r`0Adding to dat file");
    const std::string line1 = moduleCommandLine(zolksdir);
    SaveThatDat(dos, tarqsdir, line1.c_str(), kTitle);
}

ListFiles hostListForAdding(const std::string& tarqsdir) {
    return {kHostList.in(tarqsdir), kHostList.sideIn(tarqsdir)};
}

// The removal names the list in lower case.
ListFiles hostListForRemoval(const std::string& tarqsdir) {
    return {kHostList.in(tarqsdir, Spelling::lowerCase), kHostList.sideIn(tarqsdir, Spelling::lowerCase)};
}

EntryRemoval moduleEntryRemoval(std::string commandLine) {
    return {ListUnit::fgetsPieces, nullptr, [commandLine = std::move(commandLine)](const ListLine& line) {
                return startsModuleEntry(line.text, commandLine);
            }};
}

void SaveThatDat(Dos& dos, const char* tarqsdir, const char* line1, const char* line2) {
    addEntryOnTop(dos, hostListForAdding(tarqsdir), line1, line2);
}

void TakeOut(Dos& dos) {
    const mytemps rec = gettemps(dos, kCurrentDirectory);
    const ListFiles files = hostListForRemoval(fieldText(rec.tarqsdir));

    // Made before the question; a "no" leaves it on disk.
    ListCopy made = makeSideCopy(ScreenWork(dos), files);
    if (refusedAtOnce(dos, made)) return;
    if (!defaultNoPrompt(dos.con, "\n\r\n\r`0Are you sure you want to take zolk out of tarq?(Y/N) [`5N`0]: ")) {
        made.copy.leave();
        return;
    }

    removeEntries(dos, files, made, moduleEntryRemoval(moduleCommandLine(fieldText(rec.zolksdir))));
}

}  // namespace zolk
