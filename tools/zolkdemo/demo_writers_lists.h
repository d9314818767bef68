#pragma once
// Sample lists for the demonstration, written through the program's own DOS
// file layer, so they stand on disk as the program writes them (CR LF line
// ends). Each throws std::runtime_error when its file cannot be written.
#include <filesystem>

#include <string>

// "3RDPARTY.DAT" of a host game that lists a few other modules, and the
// module installed in zolksdir on top of them when one is given.
void writeDemoHostList(const std::filesystem::path& tarqDir, const std::string& zolksdir = {});
// "4THPARTY.DAT" of a module directory: two script modules over the header,
// and their script files in PLACES, which the list names as C:\ZOLK\PLACES\.
void writeDemoFourthList(const std::filesystem::path& zolkDir);
