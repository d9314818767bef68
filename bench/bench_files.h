#pragma once
// The benchmark's data files, and the plain work that the operations are
// measured against. Everything here goes through plain POSIX calls in blocks
// of the size the program's own files use.
#include <cstddef>
#include <filesystem>
#include <string>

namespace zolk::bench {

constexpr std::size_t kBlockSize = 64 * 1024;

// The player name of record i of either player file: "Player000042".
std::string benchPlayerName(int i);

// Every file is written whole and synced, so no timed run pays for the
// writing of its input.
void writeModulePlayers(const std::filesystem::path& file, int count);
// With reversed, the host record of module player i is record count-1-i, so
// the first module players are found last.
void writeHostPlayers(const std::filesystem::path& file, int count, bool reversed);
// Two-line entries of other modules, lineCount lines in all.
void writeHostList(const std::filesystem::path& file, int lineCount);

// A file of those bytes, synced.
void writeFileBytes(const std::filesystem::path& file, const std::string& bytes);

// Reads from in blocks of kBlockSize and writes the same blocks to a new
// file to; with sync, the new file is synced before it is closed, and then
// its directory, as the operations make their new files lasting.
void plainCopy(const std::filesystem::path& from, const std::filesystem::path& to, bool sync);
// Reads the file in blocks of kBlockSize and closes it.
void plainRead(const std::filesystem::path& file);

}  // namespace zolk::bench
