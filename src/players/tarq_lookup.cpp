#include "players/tarq_lookup.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "console/prompts.h"
#include "console/tarqout.h"
#include "console/file_reports.h"
#include "files/board_files.h"
#include "files/file_changes.h"
#include "players/player_names.h"

namespace zolk {

namespace {

// Blocks of records: few enough calls that the search costs less than one
// plain read of the file, small enough to stay in the processor's cache
// while its names are looked at.
constexpr std::size_t kSearchBlockSize = kHostRecordsPerSearch * kTarquserSize;

// The block is the thread's for as long as it runs: a lookup after each
// player of the editor neither allocates nor touches new pages. It is
// cleared when it is made, so that it takes the same memory whatever the
// size of the first file read into it.
std::uint8_t* searchBlock() {
    thread_local const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[kSearchBlockSize]());
    return block.get();
}

// Fills the block from the offset; fewer bytes at the end of the file, or
// where a read fails (what was read stands, as with any end).
std::size_t readBlock(SysIo& io, int fd, std::uint8_t* block, std::uint64_t offset) {
    std::size_t got = 0;
    while (got < kSearchBlockSize) {
        const ssize_t piece = io.pread(fd, block + got, kSearchBlockSize - got, static_cast<off_t>(offset + got));
        if (piece < 0 && errno == EINTR) continue;
        if (piece <= 0) break;
        got += static_cast<std::size_t>(piece);
    }
    return got;
}

// Stops at the first record of that name; only that one is decoded, and of
// the others only the name is looked at, where the block holds it. A
// trailing piece shorter than a record is never compared, and a file that
// ends sooner than it did (cut while it is read) simply ends there.
std::optional<tarquser> findByName(SysIo& io, int fd, const std::string& wanted) {
    const WantedPlayerName name(wanted);
    std::uint8_t* const block = searchBlock();
    for (std::uint64_t offset = 0;; offset += kSearchBlockSize) {
        const std::size_t got = readBlock(io, fd, block, offset);
        for (std::size_t at = 0; at + kTarquserSize <= got; at += kTarquserSize)
            if (name.matches(storedHostPlayerName(block + at))) return decodeTarquser(block + at);
        if (got < kSearchBlockSize) return std::nullopt;
    }
}

}  // namespace

tarquser gettarqstats(Dos& dos, const mytemps* cfg, std::string_view name, tarquser supplied) {
    const std::string path = kHostPlayers.in(fieldText(cfg->tarqsdir));
    const std::string lookedFor(name);

    // The lock, the file and the lock again name files of one directory.
    const DosFs::WayFoundOnce way(dos.fs);
    DosFile file = openLockedOrEnd(dos, path, OpenMode::readBinary);
    const std::optional<tarquser> found = findByName(dos.fs.io(), file.fd(), lookedFor);
    file.close();
    unlockFile(dos.fs, path.c_str());
    if (found) return *found;

    TarqOut(dos.con, "`4NOTE: `%The user `0>>>>>`$");
    TarqOutStored(dos.con, lookedFor);
    TarqOut(dos.con, std::string("`0<<<<< `%not found in tarqs ") + kHostPlayers.name + "!!!\n\r");
    mymore(dos.con);
    supplied.lnames = 0;
    std::memset(supplied.names, 0, sizeof supplied.names);
    return supplied;
}

}  // namespace zolk
