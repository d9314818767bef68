// What stands beside the data files: locks and side copies, and what a
// change that was stopped left behind.
#include <sys/stat.h>

#include "check/board_places.h"
#include "files/leftover_names.h"
#include "files/side_name.h"
#include "files/twins.h"

namespace zolk {

namespace {

// This is called only for entries that are not regular files, so anything other than a link, a
// directory, a pipe or a socket is named a device.
std::string kindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

// Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The side name is looked at with lstat, so a symbolic link there is judged as a link and not
// followed. When nothing stands at the side name, nothing is reported. A regular file is only a
// warning, but any other kind of entry is an error, because it blocks every change of the file.
void checkLock(const DosFs& fs, const PlacedFile& file, Findings& findings) {
    const std::string side = sideName(file.name);
    struct stat info;
    if (::lstat(fs.hostPath(side).c_str(), &info) != 0) return;
    if (S_ISREG(info.st_mode))
        findings.warning(side, "a lock or side copy, " + ageOf(info.st_mtime) +
                                   " old: a change was interrupted, or a node holds the lock");
    else
        findings.error(side, kindOf(info.st_mode) +
                                 " stands where the lock belongs: zolkcfge refuses every change of " + file.name);
}

void checkLeftovers(const DosFs& fs, const PlacedFile& file, Findings& findings) {
    // If the file's name cannot be resolved, there is no target whose leftovers could be looked
    // for.
    const Resolved r = fs.resolve(file.name);
    if (r.error) return;
    struct stat info;
    const std::string kept = keptCopyOf(r.target);
    if (::lstat(kept.c_str(), &info) == 0) {
        const std::string named = baseName(kept) + ", " + ageOf(info.st_mtime) + " old, ";
        if (offeredBack(info, r.target, fs.hostPath(sideName(file.name))))
            findings.warning(file.name, named +
                                            "keeps the old content of a write in place that was stopped (or is still "
                                            "running): zolkcfge offers to put it back before it next uses the file");
        else
            // zolkcfge leaves it alone, and a write in place cannot keep the
            // old content under its name.
            findings.warning(file.name, named +
                                            "is not offered back: zolkcfge offers only a plain file of one name "
                                            "that root, the user running it, the file's owner or the board's "
                                            "account made, and only while the file is there; zolkcfge refuses "
                                            "every change of the file until it is removed");
    }
    // A staging name is reported only when something stands there. The abandoned flag decides
    // between a stopped change and a writer that is still running, whose process number is shown.
    for (const StagingName& staging : stagingNamesOf(r.target)) {
        if (::lstat(staging.path.c_str(), &info) != 0) continue;
        const std::string named = baseName(staging.path) + ", " + ageOf(info.st_mtime) + " old, ";
        if (staging.abandoned)
            findings.warning(file.name, named +
                                            "is the new content of a change that was stopped: the next change "
                                            "of the file removes it");
        else
            findings.warning(file.name, named + "is the new content that process " + std::to_string(staging.writer) +
                                            ", still running, is writing");
    }
}

}  // namespace

// Only locked files have a lock or side copy to look for, but every file can have leftovers.
void checkBusyNames(const DosFs& fs, const BoardPlaces& places, Findings& findings) {
    for (const PlacedFile& file : boardFiles(places)) {
        if (file.locked) checkLock(fs, file, findings);
        checkLeftovers(fs, file, findings);
    }
}

// For a locked file, its side name is checked for case twins too. twinsOf gives nothing when a
// name has no twin, and then no warning is made.
void checkTwins(const DosFs& fs, const BoardPlaces& places, Findings& findings) {
    for (const PlacedFile& file : boardFiles(places)) {
        std::vector<std::string> names = {file.name};
        if (file.locked) names.push_back(sideName(file.name));
        for (const std::string& name : names) {
            const std::optional<std::string> all = twinsOf(fs, name);
            if (!all) continue;
            findings.warning(name, "the names " + *all + " differ only in letter case; zolkcfge uses " +
                                       baseName(fs.hostPath(name)) + ", and a DOS program may take another");
        }
    }
}

}  // namespace zolk
