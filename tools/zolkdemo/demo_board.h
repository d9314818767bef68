#pragma once
// A small bulletin board for trying zolkcfge out: the host game's directory
// TARQ and the module's directory ZOLK side by side, with the files that the
// utility reads. Each file has a writer of its own; main lists them.
#include <filesystem>
#include <string>
#include <string_view>

namespace zolk::demo {

struct DemoBoard {
    std::filesystem::path root;
    std::filesystem::path tarqDir;  // the host game's directory
    std::filesystem::path zolkDir;  // the module's directory
    std::string tarqDos;            // their DOS paths, with a final backslash
    std::string zolkDos;
};

using DemoWriter = void (*)(const DemoBoard&);

// Where a board in this directory puts its two directories; nothing on disk
// is looked at or changed.
DemoBoard planDemoBoard(const std::filesystem::path& root);

// Why the board's directories are too long for its files (the limits the
// installer holds them to), or nothing when they fit.
std::string whyTooLong(const DemoBoard& board);

// Empties the board directory (one that a writer made before, or a new or
// empty one; any other is refused, so that a slip of the argument cannot
// wipe a real directory) and makes TARQ and ZOLK in it. Throws
// std::runtime_error, also when the directories are too long.
DemoBoard prepareDemoBoard(const std::filesystem::path& root);

// Writes a whole file; throws std::runtime_error when that fails.
void writeDemoFile(const std::filesystem::path& path, std::string_view bytes);

// ZOLK\ZOLKVALS.CFG, the configuration of an installed module.
void writeConfigDemo(const DemoBoard& board);

}  // namespace zolk::demo
