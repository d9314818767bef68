#include <string>

#include "console/prompts.h"
#include "console/tarqout.h"
#include "console/failure_lines.h"
#include "console/file_reports.h"
#include "console/screen_talk.h"
#include "files/board_files.h"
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

Failure dropPlayerRecords(FileWork& work, const std::string& path, const std::string& name, int& dropped) {
    // The side copy is the lock, and the only source of the new content: a
    // copy that is not whole must not become the file.
    SideCopy copy;
    Failure failure = lockWithSideCopy(work, path.c_str(), copy);
    if (!failure) {
        failure = writeNewContent(work, path, &copy, [&](DosFile& to) {
            DosFile from = copy.reader(OpenMode::readBinary);
            return from && copyAllBut(from, to, name, dropped) && from.close();
        });
    }
    // The lock goes on every path; one that another holder took over is
    // theirs and stays.
    copy.remove();
    return failure;
}

void KillZolk(Dos& dos, const mytemps* cfg, std::string_view shownName) {
    const std::string name(shownName);
    TarqOut(dos.con, "`0Are you certain! `4DELETE`2: `$");
    TarqOutStored(dos.con, name);
    TarqOut(dos.con, "`0? (Y/N) [`5N`0]: ");
    if (!strictPrompt(dos.con)) return;

    int dropped = 0;
    const Failure failure =
        dropPlayerRecords(ScreenWork(dos), kModulePlayers.in(fieldText(cfg->zolksdir)), name, dropped);
    if (failure) {
        changeError(dos, *failure);
    } else if (dropped == 0) {
        redLinesThenPause(dos.con,
                          std::string("Nothing was deleted: no player in ") + kModulePlayers.name + " has that name.\n\r",
                          RedFrom::cursor);
    }
}

}  // namespace zolk
