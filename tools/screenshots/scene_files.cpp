#include "screenshots/scene_files.h"

#include <unistd.h>

#include <stdexcept>

#include "config/configfile.h"
#include "demo_writers_lists.h"
#include "demo_writers_players.h"
#include "platform/dosfs.h"

namespace zolk::shots {

namespace {

std::string dosForm(const std::filesystem::path& dir) {
    std::string text = "C:";
    for (char c : dir.string()) text.push_back(c == '/' ? '\\' : c);
    return text + "\\";
}

void writeConfiguration(const SceneDirs& dirs, const std::string& tarqsdir, const std::string& zolksdir) {
    mytemps rec;
    initmyt(&rec);
    mytset(&rec);
    setField(rec.tarqsdir, tarqsdir);
    setField(rec.zolksdir, zolksdir);
    rec.nshowend = 1;
    if (!writeConfigFile(DosFs(dirs.module().string()), "ZOLKVALS.CFG", rec))
        throw std::runtime_error("cannot write the configuration file");
}

}  // namespace

SceneDirs::SceneDirs() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zolkshots-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a directory for the scene");
    root_ = pattern;
    module_ = root_ / "zolk";
    host_ = root_ / "tarq";
    std::filesystem::create_directory(module_);
    std::filesystem::create_directory(host_);
}

SceneDirs::~SceneDirs() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string SceneDirs::moduleDos() const { return dosForm(module_); }
std::string SceneDirs::hostDos() const { return dosForm(host_); }

void layConfiguration(const SceneDirs& dirs) { writeConfiguration(dirs, "C:\\DOORS\\TARQ\\", "C:\\DOORS\\TARQ\\ZOLK\\"); }

void layFourthPartyList(const SceneDirs& dirs) {
    layConfiguration(dirs);
    writeDemoFourthList(dirs.module());
}

void layPlayers(const SceneDirs& dirs) {
    writeConfiguration(dirs, dirs.hostDos(), dirs.moduleDos());
    writeDemoPlayers(dirs.host(), dirs.module());
}

}  // namespace zolk::shots
