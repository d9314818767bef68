/*
 * Builds and matches the module's two-line entry in the host's module list, adds it at the top
 * through SaveThatDat, and takes it out again after a confirmation. TakeOut reads the
 * configuration record for both directories and makes a side copy of the list files before it
 * asks. It then hands the removal a matcher built on startsModuleEntry.
 */
#include "hostlist/hostlist.h"

#include <string>

#include "config/configfile.h"
#include "console/prompts.h"
#include "console/tarqout.h"
#include "console/list_changes.h"
#include "console/screen_talk.h"

namespace zolk {

namespace {
// No separator is added in front: a zolksdir of "C:\ZOLK\" gives "C:\ZOLK\ZOLK.EXE *\n", and the
// line end makes a match cover the whole line.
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

// The two lines go in as given, so each must already carry its "\n"; the DAX file is named beside
// the DAT for the rewrite.
void SaveThatDat(Dos& dos, const char* tarqsdir, const char* line1, const char* line2) {
    const std::string dir(tarqsdir);
    addEntryOnTop(dos, {dir + "3RDPARTY.DAT", dir + "3RDPARTY.DAX"}, line1, line2);
}

void TakeOut(Dos& dos) {
    mytemps rec{};
    gettemps(dos, &rec);
    // The same text that DatAdd wrote for this directory, so the match finds that entry and no
    // other module's.
    const std::string lookfer = moduleCommandLine(fieldText(rec.zolksdir));
    const std::string dir = fieldText(rec.tarqsdir);
    const ListFiles files{dir + "3rdparty.dat", dir + "3rdparty.dax"};

    // Made before the question; a "no" leaves it on disk.
    ListCopy made = makeSideCopy(ScreenWork(dos), files);
    if (refusedAtOnce(dos, made)) return;
    // Only an explicit yes goes on; Enter alone takes the default answer, no.
    if (!defaultNoPrompt(dos.con, "\n\r\n\r`0Are you sure you want to take zolk out of tarq?(Y/N) [`5N`0]: ")) {
        made.copy.leave();
        return;
    }

    // The line after the command line, the title, goes whatever it holds.
    removeEntries(dos, files, made,
                  {ListUnit::fgetsPieces, nullptr,
                   [&](const ListLine& line) { return startsModuleEntry(line.text, lookfer); }});
}

}  // namespace zolk
