#include "players/tarq_lookup.h"

#include <cstring>
#include <optional>
#include <string>

#include "console/prompts.h"
#include "console/tarqout.h"
#include "files/file_error.h"
#include "files/locks.h"
#include "files/trim.h"
#include "players/player_names.h"

namespace zolk {

namespace {

// Reads the records in file order (the file is read in large blocks
// underneath) and stops at the first one of that name.
std::optional<tarquser> findByName(DosFile& file, const std::string& wanted) {
    TarquserBytes bytes;
    while (file.read(bytes.data(), bytes.size()) == bytes.size()) {
        const tarquser rec = decodeTarquser(bytes.data());
        std::string name = hostPlayerName(rec);
        if (equalIgnoringCase(trim(name), wanted)) return rec;
    }
    return std::nullopt;
}

}  // namespace

tarquser gettarqstats(Dos& dos, mytemps* cfg, tarquser supplied) {
    const std::string path = fieldText(cfg->tarqsdir) + "player.dat";
    const std::string lookedFor = fieldText(cfg->real_names);
    std::string wanted = lookedFor;
    trim(wanted);

    get_access_hard(dos, path.c_str());
    DosFile file = dos.fs.open(path, OpenMode::readBinary);
    if (!file) fileError(dos, path.c_str(), 1);
    const std::optional<tarquser> found = findByName(file, wanted);
    file.close();
    unlock_file(dos, path.c_str());
    if (found) return *found;

    TarqOut(dos.con, "`4NOTE: `%The user `0>>>>>`$");
    TarqOut(dos.con, lookedFor);
    TarqOut(dos.con, "`0<<<<< `%not found in tarqs player.dat!!!\n\r");
    mymore(dos.con);
    supplied.lnames = 0;
    std::memset(supplied.names, 0, sizeof supplied.names);
    return supplied;
}

}  // namespace zolk
