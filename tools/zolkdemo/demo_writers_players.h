#pragma once
#include <filesystem>

// Writes a host "player.dat" of a few players into tarqDir and a module
// "ZOLKPPL.DAT" into zolkDir; one module player has no host record, so the
// player editor shows its note for him.
void writeDemoPlayers(const std::filesystem::path& tarqDir, const std::filesystem::path& zolkDir);
