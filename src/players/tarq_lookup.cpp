#include "players/tarq_lookup.h"

#include <cstring>
#include <optional>
#include <vector>
#include <string>

#include "console/prompts.h"
#include "console/tarqout.h"
#include "console/file_reports.h"
#include "files/file_changes.h"
#include "players/player_names.h"
#include "players/record_blocks.h"

namespace zolk {

namespace {

// Blocks of this many records: four times the file buffer, so that a
// search of the whole file makes a quarter of the calls a plain read makes.
constexpr std::size_t kRecordsPerSearchBlock = 4 * kRecordsPerBlock<kTarquserSize>;

// Stops at the first record of that name; only that one is decoded, and of
// the others only the name is looked at, where the block holds it. A
// trailing piece shorter than a record is never compared.
std::optional<tarquser> findByName(DosFile& file, const std::string& wanted) {
    const WantedPlayerName name(wanted);
    std::vector<std::uint8_t> block(kRecordsPerSearchBlock * kTarquserSize);
    for (;;) {
        const std::size_t got = file.read(block.data(), block.size());
        for (std::size_t at = 0; at + kTarquserSize <= got; at += kTarquserSize)
            if (name.matches(storedHostPlayerName(&block[at]))) return decodeTarquser(&block[at]);
        if (got < block.size()) return std::nullopt;
    }
}

}  // namespace

tarquser gettarqstats(Dos& dos, mytemps* cfg, tarquser supplied) {
    const std::string path = fieldText(cfg->tarqsdir) + "player.dat";
    const std::string lookedFor = fieldText(cfg->real_names);

    DosFile file = openLockedOrEnd(dos, path, OpenMode::readBinary);
    const std::optional<tarquser> found = findByName(file, lookedFor);
    file.close();
    unlock_file(dos.fs, path.c_str());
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
