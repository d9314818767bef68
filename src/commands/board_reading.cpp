/*
 * Opens the board's files for the commands, and first refuses any file beside which the kept copy
 * of a stopped change stands. Every failure throws through failedOn, so the caller gets either a
 * usable file or a CommandFailure.
 */
#include "commands/board_reading.h"

#include <sys/stat.h>

#include <cerrno>

#include "commands/command_failure.h"
#include "files/leftover_names.h"

namespace zolk {

void refuseLeftover(const DosFs& fs, const std::string& dosName) {
    const Resolved resolved = fs.resolve(dosName);
    if (resolved.error) return;  // the open that follows tells why
    struct stat info;
    // lstat counts the kept copy even when it is a link, or a link that leads nowhere.
    if (::lstat(keptCopyOf(resolved.target).c_str(), &info) == 0)
        failedOn(dosName, "old content of a stopped change stands beside it in " + keptCopyOf(resolved.target) +
                              "; give a change --old-content put-back or keep");
}

DosFile openForReading(const DosFs& fs, const std::string& dosName, ReadMode mode, bool mayBeMissing) {
    refuseLeftover(fs, dosName);
    int error = 0;
    DosFile file = fs.open(dosName, mode, &error);
    // mayBeMissing forgives only ENOENT; a permission error or any other error still fails the
    // command.
    if (!file && !(mayBeMissing && error == ENOENT)) failedOn(dosName, reasonText(error));
    return file;
}

mytemps readConfiguration(const DosFs& fs) {
    DosFile file = openForReading(fs, kConfigFile.name, OpenMode::readBinary);
    MytempsBytes bytes;
    const std::size_t got = file.read(bytes.data(), bytes.size());
    if (file.failed()) failedOn(kConfigFile.name, reasonText(file.error()));
    // A file shorter than the record is named with both counts, for example "10 of N bytes".
    if (got != bytes.size())
        failedOn(kConfigFile.name, "the file is corrupted (" + std::to_string(got) + " of " +
                                      std::to_string(bytes.size()) + " bytes); rebuild it with zolkcfge install --force");
    return decodeMytemps(bytes);
}

}  // namespace zolk
