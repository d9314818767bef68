/*
 * Sets up the demo board on disk and writes its files. prepareDemoBoard clears the root through
 * emptyBoard, then creates the root, TARQ and ZOLK. Last it writes the marker file, which lets a
 * later run wipe the board again. Every file of the board goes through writeDemoFile.
 */
#include "demo_board.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace zolk::demo {

namespace {

namespace fs = std::filesystem;

// Marks a directory as a demo board, which the next run may wipe.
constexpr const char* kMarker = ".zolkdemo-board";

void emptyBoard(const fs::path& root) {
    if (!fs::exists(root)) return;
    if (!fs::is_directory(root)) throw std::runtime_error(root.string() + " is not a directory");
    // A directory that is not empty and has no marker is refused, so only an empty directory or an
    // earlier board is removed.
    if (!fs::is_empty(root) && !fs::exists(root / kMarker))
        throw std::runtime_error(root.string() + " holds files but no demo board; give a new or empty directory");
    fs::remove_all(root);
}

}  // namespace

DemoBoard prepareDemoBoard(const fs::path& root) {
    DemoBoard board;
    emptyBoard(root);
    fs::create_directories(root);
    // canonical needs the path to exist, so it runs after create_directories.
    board.root = fs::canonical(root);
    board.tarqDir = board.root / "TARQ";
    board.zolkDir = board.root / "ZOLK";
    board.tarqDos = "C:\\TARQ\\";
    board.zolkDos = "C:\\ZOLK\\";
    board.drive = "C:=" + board.root.string();
    fs::create_directories(board.tarqDir);
    fs::create_directories(board.zolkDir);
    writeDemoFile(board.root / kMarker, "");
    return board;
}

void writeDemoFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Closing flushes the stream first, so a failed write shows up in its state here.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace zolk::demo
