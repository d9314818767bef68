#include "players/zolk_file.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "console/prompts.h"
#include "console/failure_lines.h"
#include "console/file_reports.h"
#include "console/screen_talk.h"
#include "files/board_files.h"
#include "files/file_changes.h"
#include "files/record_change.h"
#include "platform/shown_text.h"
#include "players/player_names.h"
#include "players/record_merge.h"

namespace zolk {

namespace {

// zolksdir ends in a backslash. The count and the read spell the name in
// lower case, the write in capitals: the same file on a DOS file system.
std::string readPath(const mytemps* cfg) { return kModulePlayers.in(fieldText(cfg->zolksdir), Spelling::lowerCase); }
std::string writePath(const mytemps* cfg) { return kModulePlayers.in(fieldText(cfg->zolksdir)); }

// Where record n starts, as a 32-bit file offset; none when n is negative
// or the record would start beyond what such an offset reaches.
std::optional<std::uint32_t> recordOffset(int n) {
    if (n < 0) return std::nullopt;
    const std::uint64_t offset = std::uint64_t{kZolkUserSize} * static_cast<std::uint64_t>(n);
    if (offset > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return static_cast<std::uint32_t>(offset);
}

// A message of the editor's write, in red on black (an entry field may have
// left its blue in force), and the reason of a failure when there is one,
// held with the pause.
void reportInRed(Console& con, const std::string& message, const Failure& why = std::nullopt) {
    con.textbackground(0);
    redLinesThenPause(con, message + "\n\r" + (why ? whyLines(*why) : ""), RedFrom::cursor);
}

// Record n as the file holds it, or none when the file holds no whole
// record there.
std::optional<zolkUser> recordNow(DosFile& file, int n) {
    const std::optional<std::uint32_t> offset = recordOffset(n);
    ZolkUserBytes bytes;
    if (!offset || !file.seek(*offset) || file.read(bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
    return decodeZolkUser(bytes.data());
}

}  // namespace

int getlastacc(Dos& dos, mytemps* cfg) {
    const std::string path = readPath(cfg);
    DosFile file = openLockedOrEnd(dos, path, OpenMode::readBinary);
    std::uint64_t length = 0;
    char block[64 * 1024];
    while (const std::size_t got = file.read(block, sizeof block)) length += got;
    file.close();
    unlockFile(dos.fs, path.c_str());
    return static_cast<int>(length / kZolkUserSize) - 1;
}

RecordRead readZolkRecord(Dos& dos, mytemps* cfg, zolkUser* rec, int n) {
    DosFile file = openDataFile(ScreenWork(dos), readPath(cfg), OpenMode::readBinary);
    if (!file) {
        dos.con.cprintf("\n\r`red`Data file not found...attempting to make another...\n\r");
        mymore(dos.con);
        dos.con.cprintf("\n\rERROR!!\n\r");
        mymore(dos.con);
        return RecordRead::noFile;
    }
    const std::optional<zolkUser> got = recordNow(file, n);
    file.close();
    if (!got) return RecordRead::noRecord;
    *rec = *got;
    normaliseName(*rec);
    return RecordRead::read;
}

int getzolknum(Dos& dos, mytemps* cfg, zolkUser* rec, int n) {
    return readZolkRecord(dos, cfg, rec, n) == RecordRead::noRecord ? 1 : 0;
}

WriteBack saveChangedFields(Dos& dos, mytemps* cfg, const zolkUser& asRead, const zolkUser& shown, int n) {
    const std::string path = writePath(cfg);
    const std::optional<std::uint32_t> offset = recordOffset(n);
    // Fields the operator left alone keep what the file holds by now; a
    // record that is another player's by now is left as it is.
    const RecordUpdate merge = [&](std::string_view now) -> std::optional<std::string> {
        const zolkUser inFile = decodeZolkUser(reinterpret_cast<const std::uint8_t*>(now.data()));
        if (!samePlayerName(playerName(inFile), playerName(asRead))) return std::nullopt;
        const ZolkUserBytes bytes = encodeZolkUser(mergeChanges(asRead, shown, inFile));
        return std::string(bytes.begin(), bytes.end());
    };
    const RecordChange change =
        offset ? changeRecord(ScreenWork(dos), path, *offset, kZolkUserSize, merge) : RecordChange{};

    switch (change.went) {
    case RecordChanged::written:
        return WriteBack::written;
    case RecordChanged::refused:
        changeError(dos, *change.failure);
    case RecordChanged::notOpened:
        fileError(dos, path.c_str(), 0, change.failure->error);
    case RecordChanged::leftAlone:
        reportInRed(dos.con, "Not saved: record " + std::to_string(n) + " of " + kModulePlayers.name +
                                 " is no longer this player.");
        return WriteBack::notThePlayer;
    case RecordChanged::failed:
        break;
    }
    reportInRed(dos.con, "ERROR: Cannot write file: " + screenSafe(path), change.failure);
    return WriteBack::failed;
}

}  // namespace zolk
