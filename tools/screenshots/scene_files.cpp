/*
 * Lays out the starting files of a scene in ZOLK and TARQ under a fresh scratch root. Every lay
 * function except layNewBoard writes a configuration into the module directory through
 * writeConfiguration. That record gets its defaults from initmyt and mytset, then the two
 * directories are set in DOS form. Each lay function then adds its demonstration files.
 */
#include "screenshots/scene_files.h"

#include <stdexcept>

#include "config/configfile.h"
#include "demo_writers_lists.h"
#include "demo_writers_players.h"
#include "files/board_files.h"
#include "platform/dosfs.h"

namespace zolk::shots {

namespace {

void writeConfiguration(const SceneDirs& dirs, const std::string& tarqsdir, const std::string& zolksdir) {
    mytemps rec;
    initmyt(&rec);
    mytset(&rec);
    setField(rec.tarqsdir, tarqsdir);
    setField(rec.zolksdir, zolksdir);
    rec.nshowend = 1;
    // A write failure throws, and drawScene's caller reports it as an exception.
    if (!writeConfigFile(DosFs(dirs.module().string()), kConfigFile.name, rec))
        throw std::runtime_error("cannot write the configuration file");
}

}  // namespace

// root_ is declared before module_ and host_, so it is built first and these initialisers can use
// its path.
SceneDirs::SceneDirs() : module_(root_ / "ZOLK"), host_(root_ / "TARQ") {
    // The root has just been made by ScratchDir, so both directories are new and start empty.
    std::filesystem::create_directory(module_);
    std::filesystem::create_directory(host_);
}

std::string SceneDirs::moduleDos() const { return dosDirectoryOf(module_.string()); }
std::string SceneDirs::hostDos() const { return dosDirectoryOf(host_.string()); }

void layNewBoard(const SceneDirs& dirs) { writeDemoHostList(dirs.host()); }

// These fixed paths, rather than the scratch paths, keep the picture the same on every machine.
void layConfiguration(const SceneDirs& dirs) { writeConfiguration(dirs, "C:\\DOORS\\TARQ\\", "C:\\DOORS\\TARQ\\ZOLK\\"); }

void layFourthPartyList(const SceneDirs& dirs) {
    layConfiguration(dirs);
    writeDemoFourthList(dirs.module());
}

void layPlayers(const SceneDirs& dirs) {
    // The real scratch paths, so the program can find the player files through the configuration.
    writeConfiguration(dirs, dirs.hostDos(), dirs.moduleDos());
    writeDemoPlayers(dirs.host(), dirs.module());
}

}  // namespace zolk::shots
