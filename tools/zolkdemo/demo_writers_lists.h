#pragma once
// Sample lists for the demonstration, written through the program's own DOS
// file layer, so they stand on disk as the program writes them (CR LF line
// ends). Each throws std::runtime_error when its file cannot be written.
#include <filesystem>

// "3RDPARTY.DAT" of a host game that already lists a few other modules.
void writeDemoHostList(const std::filesystem::path& tarqDir);
// "4THPARTY.DAT" of a module directory: two script modules over the header.
void writeDemoFourthList(const std::filesystem::path& zolkDir);
