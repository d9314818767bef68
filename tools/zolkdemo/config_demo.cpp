/*
 * Builds a mytemps record with initmyt and mytset, sets its two directory fields to the board's
 * DOS paths, encodes it, and writes the bytes as the module's configuration file.
 */
#include "config/configfile.h"
#include "config/mytemps.h"
#include "demo_board.h"
#include "files/board_files.h"

namespace zolk::demo {

void writeConfigDemo(const DemoBoard& board) {
    mytemps rec;
    initmyt(&rec);
    mytset(&rec);
    setField(rec.tarqsdir, board.tarqDos);
    setField(rec.zolksdir, board.zolkDos);
    const MytempsBytes bytes = encodeMytemps(rec);
    writeDemoFile(board.zolkDir / kConfigFile.name,
                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace zolk::demo
