#pragma once
// A small bulletin board for trying zolkcfge out: the host game's directory
// TARQ and the module's directory ZOLK side by side, with the files that the
// utility reads. Each file has a writer of its own; main lists them.
#include <filesystem>
#include <string>
#include <string_view>

namespace zolk::demo {

// The board's directory is drive C: of the board, as a DOS emulator that
// mounts it would have it, so its DOS paths are short and the same wherever
// the board lies: the host game in C:\TARQ\, the module in C:\ZOLK\.
struct DemoBoard {
    std::filesystem::path root;
    std::filesystem::path tarqDir;  // the host game's directory
    std::filesystem::path zolkDir;  // the module's directory
    std::string tarqDos;            // their DOS paths, with a final backslash
    std::string zolkDos;
    std::string drive;  // the drive table that zolkcfge takes: "C:=" and the root
};

using DemoWriter = void (*)(const DemoBoard&);

// Empties the board directory (one that a writer made before, or a new or
// empty one; any other is refused, so that a slip of the argument cannot
// wipe a real directory) and makes TARQ and ZOLK in it. Throws
// std::runtime_error.
DemoBoard prepareDemoBoard(const std::filesystem::path& root);

// Writes a whole file; throws std::runtime_error when that fails.
void writeDemoFile(const std::filesystem::path& path, std::string_view bytes);

// ZOLK\ZOLKVALS.CFG, the configuration of an installed module.
void writeConfigDemo(const DemoBoard& board);

}  // namespace zolk::demo
