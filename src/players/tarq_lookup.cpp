#include "players/tarq_lookup.h"

#include <cstring>
#include <optional>
#include <string>

#include "console/prompts.h"
#include "console/tarqout.h"
#include "files/file_error.h"
#include "files/file_changes.h"
#include "players/player_names.h"
#include "players/record_blocks.h"

namespace zolk {

namespace {

// Stops at the first record of that name; only that one is decoded. A
// trailing piece shorter than a record is never compared.
std::optional<tarquser> findByName(DosFile& file, const std::string& wanted) {
    std::optional<tarquser> found;
    eachRecord<kTarquserSize>(file, [&](const std::uint8_t* record) {
        if (!samePlayerName(storedHostPlayerName(record), wanted)) return true;
        found = decodeTarquser(record);
        return false;
    });
    return found;
}

}  // namespace

tarquser gettarqstats(Dos& dos, mytemps* cfg, tarquser supplied) {
    const std::string path = fieldText(cfg->tarqsdir) + "player.dat";
    const std::string lookedFor = fieldText(cfg->real_names);

    DosFile file = openLockedOrEnd(dos, path, OpenMode::readBinary);
    const std::optional<tarquser> found = findByName(file, lookedFor);
    file.close();
    unlock_file(dos, path.c_str());
    if (found) return *found;

    TarqOut(dos.con, "`4NOTE: `%The user `0>>>>>`$");
    TarqOutStored(dos.con, lookedFor);
    TarqOut(dos.con, "`0<<<<< `%not found in tarqs player.dat!!!\n\r");
    mymore(dos.con);
    supplied.lnames = 0;
    std::memset(supplied.names, 0, sizeof supplied.names);
    return supplied;
}

}  // namespace zolk
