#include <string>

#include "console/prompts.h"
#include "console/tarqout.h"
#include "console/failure_lines.h"
#include "console/file_reports.h"
#include "console/screen_talk.h"
#include "files/file_changes.h"
#include "players/player_names.h"
#include "players/record_blocks.h"
#include "players/zolk_file.h"

namespace zolk {

namespace {

// Copies the side copy's records into the new content, leaving out the
// player's (every record whose name reads as the one shown), counting them:
// many records are read at a time, and the runs of records between the
// player's go out whole. A trailing piece shorter than a record is not
// copied. False when a record could not be written.
bool copyAllBut(DosFile& from, DosFile& to, const std::string& name, int& dropped) {
    bool written = true;
    eachBlock<kZolkUserSize>(from, [&](const std::uint8_t* records, std::size_t length) {
        std::size_t keptFrom = 0;
        for (std::size_t at = 0; at < length; at += kZolkUserSize) {
            if (!samePlayerName(storedPlayerName(records + at), name)) continue;
            ++dropped;
            written = to.write(records + keptFrom, at - keptFrom);
            if (!written) return false;
            keptFrom = at + kZolkUserSize;
        }
        written = to.write(records + keptFrom, length - keptFrom);
        return written;  // a failed write stops the reading
    });
    return written;
}

}  // namespace

void KillZolk(Dos& dos, mytemps* cfg) {
    const std::string name = fieldText(cfg->real_names);
    TarqOut(dos.con, "`0Are you certain! `4DELETE`2: `$");
    TarqOutStored(dos.con, name);
    TarqOut(dos.con, "`0? (Y/N) [`5N`0]: ");
    if (!strictPrompt(dos.con)) return;

    const std::string path = fieldText(cfg->zolksdir) + "ZOLKPPL.DAT";
    // The side copy is the lock, and the only source of the new content: a
    // copy that is not whole must not become the file.
    ScreenWork work(dos);
    SideCopy copy;
    int dropped = 0;
    Failure failure = get_access_hard_copy(work, path.c_str(), copy);
    if (!failure) {
        failure = writeNewContent(work, path, &copy, [&](DosFile& to) {
            DosFile from = copy.reader(OpenMode::readBinary);
            return from && copyAllBut(from, to, name, dropped) && from.close();
        });
    }
    // The lock goes on every path; one that another holder took over is
    // theirs and stays.
    copy.remove();
    if (failure) {
        changeError(dos, *failure);
    } else if (dropped == 0) {
        redLinesThenPause(dos.con, "Nothing was deleted: no player in ZOLKPPL.DAT has that name.\n\r", RedFrom::cursor);
    }
}

}  // namespace zolk
