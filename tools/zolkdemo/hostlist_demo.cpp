/*
 * Writes the host game's list of other modules as pairs of command line and title lines, through
 * the program's DOS file layer. When a module directory is given, the module's own pair comes
 * first.
 */
#include <iterator>
#include <stdexcept>
#include <vector>

#include "demo_writers_lists.h"
#include "files/board_files.h"
#include "files/list_rewrite.h"
#include "hostlist/hostlist.h"

void writeDemoHostList(const std::filesystem::path& tarqDir, const std::string& zolksdir) {
    static constexpr const char* kOthers[] = {
        "C:\\DOORS\\TARQ\\IGMS\\FISHING\\FISHING.EXE *\n",
        "`3Old Man `9Fishing `2Hole\n",
        "C:\\DOORS\\TARQ\\IGMS\\CASINO\\CASINO.EXE *\n",
        "`%The `4Lucky `%Casino\n",
        "C:\\DOORS\\TARQ\\IGMS\\SMITHY\\SMITHY.EXE *\n",
        "`6Grom's `8Smithy\n",
    };
    // The module's entry as the installer puts it, on top.
    const std::string command = zolksdir.empty() ? "" : zolk::moduleCommandLine(zolksdir);
    const std::string title(zolksdir.empty() ? "" : zolk::moduleTitleLine());
    std::vector<const char*> lines;
    // lines holds pointers into command and title, so both strings must outlive the write. With no
    // directory, the list holds only the three other modules.
    if (!zolksdir.empty()) lines = {command.c_str(), title.c_str()};
    lines.insert(lines.end(), std::begin(kOthers), std::end(kOthers));
    const zolk::DosFs fs(tarqDir.string());
    if (!zolk::writeWholeList(fs, zolk::kHostList.name, lines))
        throw std::runtime_error("cannot write " + (tarqDir / zolk::kHostList.name).string());
}
