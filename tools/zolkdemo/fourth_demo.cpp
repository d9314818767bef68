#include <iterator>
#include <stdexcept>
#include <vector>

#include "demo_writers_lists.h"
#include "files/board_files.h"
#include "files/list_rewrite.h"
#include "fourth/fourth_list.h"

void writeDemoFourthList(const std::filesystem::path& zolkDir) {
    // Newest first, over the header that a new list starts with.
    std::vector<const char*> lines = {
        "C:\\ZOLK\\PLACES\\MINES.DAT\n",
        "`8The `6Dwarven `8Mines\n",
        "C:\\ZOLK\\PLACES\\HARBOUR.DAT\n",
        "`9Stormy `3Harbour\n",
    };
    lines.insert(lines.end(), std::begin(zolk::kFourthListHeader), std::end(zolk::kFourthListHeader));
    const zolk::DosFs fs(zolkDir.string());
    if (!zolk::writeWholeList(fs, zolk::kFourthList.name, lines))
        throw std::runtime_error("cannot write " + (zolkDir / zolk::kFourthList.name).string());
    // The script files that the entries name, so that the list is whole.
    const std::filesystem::path places = zolkDir / "PLACES";
    std::filesystem::create_directory(places);
    static constexpr const char* kScript[] = {"@#Start\n", "`2A place of the demonstration.\n"};
    for (const char* name : {"MINES.DAT", "HARBOUR.DAT"})
        if (!zolk::writeWholeList(zolk::DosFs(places.string()), name, kScript))
            throw std::runtime_error("cannot write " + (places / name).string());
}
