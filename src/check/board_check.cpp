/*
 * Runs the board's checks in a fixed order over one copy of the file system that keeps its
 * directory listings, gathers their errors and warnings in one Findings, and prints them with a
 * count line and an exit status. The helpers here serve the checks. They place each board file in
 * the directory the configuration names, skip directories that cannot be looked at, and open and
 * read files so that a failure becomes an error finding. checkConfiguration must run first, since
 * it fills the places that every later check reads.
 */
#include "check/board_check.h"

#include <algorithm>
#include <cerrno>

#include "check/board_places.h"
#include "platform/shown_text.h"

namespace zolk {

// Only errors are counted; warnings() is the total minus this count.
void Findings::error(std::string file, std::string what) {
    all_.push_back({Severity::error, std::move(file), std::move(what)});
    ++errors_;
}

void Findings::warning(std::string file, std::string what) {
    all_.push_back({Severity::warning, std::move(file), std::move(what)});
}

namespace {

// Files of the current directory can always be looked at; the other two directories can only when
// checkConfiguration found them usable.
bool lookable(BoardDir dir, const BoardPlaces& places) {
    switch (dir) {
    case BoardDir::host:
        return places.hostDirUsable;
    case BoardDir::module:
        return places.moduleDirUsable;
    case BoardDir::current:
        break;
    }
    return true;
}

}  // namespace

std::string placed(const BoardFile& file, const BoardPlaces& places) {
    switch (file.dir) {
    case BoardDir::host:
        return file.in(places.hostDir);
    case BoardDir::module:
        return file.in(places.moduleDir);
    case BoardDir::current:
        break;
    }
    return file.in(kCurrentDirectory);
}

std::vector<PlacedFile> boardFiles(const BoardPlaces& places) {
    std::vector<PlacedFile> files;
    for (const BoardFile& file : kBoardFiles)
        if (lookable(file.dir, places)) files.push_back({placed(file, places), file.locked});
    return files;
}

// ENOENT or ENOTDIR mark the file as missing and add no finding, because only the caller knows
// whether a missing file is a fault. Any other open error is reported here, and the caller sees an
// empty file.
Looked openForLook(const DosFs& fs, const std::string& name, ReadMode mode, Findings& findings) {
    Looked looked;
    int error = 0;
    looked.file = fs.openToLook(name, mode, &error);
    if (looked.file) return looked;
    looked.missing = error == ENOENT || error == ENOTDIR;
    if (!looked.missing) findings.error(name, "cannot be read: " + reasonText(error));
    return looked;
}

// The stream's failure flag is checked once, after the caller's reads, so one failed read anywhere
// gives a single finding.
bool readWhole(DosFile& file, const std::string& name, Findings& findings) {
    if (!file.failed()) return true;
    findings.error(name, "cannot be read to its end: " + reasonText(file.error()));
    return false;
}

std::string counted(long long count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A time after now counts as 0 seconds. For example, 7199 seconds gives "119 minutes", 7200 gives
// "2 hours", and 172800 gives "2 days".
std::string ageOf(std::time_t then, std::time_t now) {
    const long long seconds = std::max<long long>(0, static_cast<long long>(now - then));
    if (seconds < 120) return counted(seconds, "second", "seconds");
    if (seconds < 120 * 60) return counted(seconds / 60, "minute", "minutes");
    if (seconds < 48 * 3600) return counted(seconds / 3600, "hour", "hours");
    return counted(seconds / 86400, "day", "days");
}

Findings checkBoard(const DosFs& board) {
    // The check changes nothing: a directory is listed once, however many
    // names it is asked for.
    DosFs fs = board;
    fs.holdListings();
    Findings findings;
    BoardPlaces places;
    // This must come first: it fills places, and the checks after it read the places as it left
    // them.
    checkConfiguration(fs, places, findings);
    checkHostList(fs, places, findings);
    checkFourthList(fs, places, findings);
    checkPlayers(fs, places, findings);
    checkBusyNames(fs, places, findings);
    checkTwins(fs, places, findings);
    checkOwners(fs, places, findings);
    checkShare(fs, places, findings);
    return findings;
}

int reportFindings(const Findings& findings, std::ostream& out) {
    for (const Finding& finding : findings.all())
        out << (finding.severity == Severity::error ? "error: " : "warning: ") << asciiSafe(finding.file) << ": "
            << asciiSafe(finding.what) << "\n";
    out << counted(findings.errors(), "error", "errors") << ", " << counted(findings.warnings(), "warning", "warnings")
        << "\n";
    // Warnings alone never change the status.
    return findings.errors() > 0 ? 1 : 0;
}

int runBoardCheck(const DosFs& fs, std::ostream& out, std::ostream& err) {
    const int status = reportFindings(checkBoard(fs), out);
    // Flushing shows whether any earlier write to out failed.
    if (out.flush()) return status;
    err << "zolkcfge: cannot write to standard output\n";
    return 1;
}

}  // namespace zolk
