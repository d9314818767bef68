#include "demo_board.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/dos_names.h"
#include "platform/dosfs.h"

namespace zolk::demo {

namespace {

namespace fs = std::filesystem;

// Marks a directory as a demo board, which the next run may wipe.
constexpr const char* kMarker = ".zolkdemo-board";

void emptyBoard(const fs::path& root) {
    if (!fs::exists(root)) return;
    if (!fs::is_directory(root)) throw std::runtime_error(root.string() + " is not a directory");
    if (!fs::is_empty(root) && !fs::exists(root / kMarker))
        throw std::runtime_error(root.string() + " holds files but no demo board; give a new or empty directory");
    fs::remove_all(root);
}

}  // namespace

DemoBoard planDemoBoard(const fs::path& root) {
    DemoBoard board;
    board.root = fs::absolute(root).lexically_normal();
    if (!board.root.has_filename()) board.root = board.root.parent_path();
    board.tarqDir = board.root / "TARQ";
    board.zolkDir = board.root / "ZOLK";
    board.tarqDos = dosDirectoryOf(board.tarqDir.string());
    board.zolkDos = dosDirectoryOf(board.zolkDir.string());
    return board;
}

std::string whyTooLong(const DemoBoard& board) {
    const struct {
        const char* whose;
        const std::string& dos;
        std::size_t longest;
    } dirs[] = {{"host game's", board.tarqDos, kHostDirMaxChars}, {"module's", board.zolkDos, kModuleDirMaxChars}};
    for (const auto& dir : dirs)
        if (dir.dos.size() > dir.longest)
            return std::string("the ") + dir.whose + " directory " + dir.dos + " has " + std::to_string(dir.dos.size()) +
                   " characters, more than the " + std::to_string(dir.longest) + " that its files can name";
    return {};
}

DemoBoard prepareDemoBoard(const fs::path& root) {
    const DemoBoard board = planDemoBoard(root);
    if (const std::string why = whyTooLong(board); !why.empty()) throw std::runtime_error(why);
    emptyBoard(board.root);
    fs::create_directories(board.tarqDir);
    fs::create_directories(board.zolkDir);
    writeDemoFile(board.root / kMarker, "");
    return board;
}

void writeDemoFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace zolk::demo
