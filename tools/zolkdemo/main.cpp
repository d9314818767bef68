// zolkdemo DIR: writes a fresh demo board into DIR, to run zolkcfge on from
// DIR/ZOLK.
// zolkdemo --fits DIR: succeeds when a board in DIR would have directories
// short enough for its files, and otherwise says why; writes nothing.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "demo_board.h"
#include "demo_writers_lists.h"
#include "demo_writers_players.h"

namespace {

// Every file of the board, each written by its own writer.
constexpr zolk::demo::DemoWriter kWriters[] = {
    zolk::demo::writeConfigDemo,
    [](const zolk::demo::DemoBoard& board) { writeDemoHostList(board.tarqDir); },
    [](const zolk::demo::DemoBoard& board) { writeDemoFourthList(board.zolkDir); },
    [](const zolk::demo::DemoBoard& board) { writeDemoPlayers(board.tarqDir, board.zolkDir); },
};

}  // namespace

int main(int argc, char** argv) {
    const bool onlyCheck = argc == 3 && std::string_view(argv[1]) == "--fits";
    // A word that looks like an option (--help) is no place for a board.
    const bool board = argc == 2 && !std::string_view(argv[1]).starts_with('-');
    if (!board && !onlyCheck) {
        std::fprintf(stderr, "usage: zolkdemo [--fits] DIRECTORY\n");
        return 2;
    }
    if (onlyCheck) {
        const std::string why = zolk::demo::whyTooLong(zolk::demo::planDemoBoard(argv[2]));
        if (why.empty()) return 0;
        std::printf("%s\n", why.c_str());
        return 1;
    }
    try {
        const zolk::demo::DemoBoard board = zolk::demo::prepareDemoBoard(argv[1]);
        for (zolk::demo::DemoWriter write : kWriters) write(board);
        std::printf("Demo board in %s: the host game in %s, the module in %s\n", board.root.c_str(),
                    board.tarqDos.c_str(), board.zolkDos.c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zolkdemo: %s\n", error.what());
        return 1;
    }
}
