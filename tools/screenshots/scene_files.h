#pragma once
// The files a scene starts with, written into directories of its own: the
// module's directory, where the program runs, and the host game's directory
// beside it. Every scene has a configuration file, so the menu comes up
// without the installer.
#include <filesystem>
#include <string>

#include "scratch/scratch_dir.h"

namespace zolk::shots {

class SceneDirs {
public:
    SceneDirs();
    SceneDirs(const SceneDirs&) = delete;
    SceneDirs& operator=(const SceneDirs&) = delete;

    const std::filesystem::path& root() const { return root_.path(); }
    const std::filesystem::path& module() const { return module_; }
    const std::filesystem::path& host() const { return host_; }
    // In DOS form with a final backslash, as the configuration holds them.
    std::string moduleDos() const;
    std::string hostDos() const;

private:
    ScratchDir root_;
    std::filesystem::path module_, host_;
};

// A board before the installer: the host game's list of modules and no
// configuration.
void layNewBoard(const SceneDirs& dirs);
// A configuration that names a host game in C:\DOORS\TARQ\ and the module in
// C:\DOORS\TARQ\ZOLK\: the paths that the configuration screen shows.
void layConfiguration(const SceneDirs& dirs);
// The configuration and the demonstration's fourth-party list of two
// entries.
void layFourthPartyList(const SceneDirs& dirs);
// A configuration that names the scene's own directories, and the
// demonstration's player files: the module's, and the host game's, which
// knows the first player.
void layPlayers(const SceneDirs& dirs);

}  // namespace zolk::shots
