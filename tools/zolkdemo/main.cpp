// zolkdemo DIR: writes a fresh demo board into DIR, to run zolkcfge on from
// DIR/ZOLK with DIR as its drive C: (zolkcfge --drive C:=DIR), and says
// so.
#include <cstdio>
#include <exception>
#include <string_view>

#include "demo_board.h"
#include "demo_writers_lists.h"
#include "demo_writers_players.h"

namespace {

// Every file of the board, each written by its own writer.
constexpr zolk::demo::DemoWriter kWriters[] = {
    zolk::demo::writeConfigDemo,
    [](const zolk::demo::DemoBoard& board) { writeDemoHostList(board.tarqDir, board.zolkDos); },
    [](const zolk::demo::DemoBoard& board) { writeDemoFourthList(board.zolkDir); },
    [](const zolk::demo::DemoBoard& board) { writeDemoPlayers(board.tarqDir, board.zolkDir); },
};

}  // namespace

int main(int argc, char** argv) {
    // A word that looks like an option (--help) is no place for a board.
    if (argc != 2 || std::string_view(argv[1]).starts_with('-')) {
        std::fprintf(stderr, "usage: zolkdemo DIRECTORY\n");
        return 2;
    }
    try {
        const zolk::demo::DemoBoard board = zolk::demo::prepareDemoBoard(argv[1]);
        for (zolk::demo::DemoWriter write : kWriters) write(board);
        std::printf("Demo board: the host game in %s, the module in %s, on the drive %s\n", board.tarqDos.c_str(),
                    board.zolkDos.c_str(), board.drive.c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zolkdemo: %s\n", error.what());
        return 1;
    }
}
