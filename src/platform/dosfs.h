#pragma once
// The DOS file system on Linux. Paths are DOS paths: "\" or "/" separate
// directories and a leading drive letter with a colon names a drive root,
// the Linux directory that the drive table gives the letter (without a
// table every drive is the root, so C:\doors\tarq\ is /doors/tarq/). Names
// match without regard to case, as on DOS, by one rule whatever the spelling
// asked for (entryName): each part of a path is the entry of its directory
// spelled in capitals when there is one, otherwise the first entry in byte
// order whose name equals it ignoring ASCII case; a name that no entry
// matches is spelled in capitals, so a new file gets the capital spelling of
// its name.
//
// Files are opened safely: a name that leads to a pipe, a device or a
// directory never opens (and is never waited on), and a symbolic link is
// followed only when every link on the way is owned by root, by this user or
// by the owner of what it points to, so that nobody can lead the program
// into a file they could not write themselves.
#include <sys/stat.h>
#include <sys/types.h>

#include <map>
#include <utility>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfile.h"
#include "platform/drive_table.h"
#include "platform/sysio.h"
#include "platform/walked_path.h"

namespace zolk {


// What tells whether a file was changed: the same file, of the same length,
// last written at the same moment.
struct FileStamp {
    dev_t device;
    ino_t inode;
    off_t size;
    long long modifiedNs;
    bool operator==(const FileStamp&) const = default;
};
FileStamp stampOf(const struct stat& info);

// The reason in plain words: strerror's text, or the program's own.
std::string reasonText(int error);

// Where a DOS name leads.
struct Resolved {
    std::string name;    // the Linux path of the entry the name finds
    std::string target;  // the file at the end of its links (name when none)
    bool exists = false; // the target is there (a dangling link leads nowhere)
    int error = 0;       // kUnsafeLink, ELOOP, ...: the name may not be used
    std::string refused; // the link that was refused
};

class DosFs {
public:
    // currentDir is the Linux directory that stands for the current DOS
    // directory; empty means the process's working directory.
    explicit DosFs(std::string currentDir = {}, SysIo& io = SysIo::real(), DriveTable drives = {});

    const std::string& currentDir() const { return currentDir_; }
    // The Linux path that a DOS path names; a path below /dev/null, where no
    // file can be, when its drive letter names no drive of the table. A path
    // that starts with "/" is a Linux path already (one that hostPath gave)
    // and names itself; one that starts with "\" starts at the root of the
    // current drive.
    std::string hostPath(std::string_view dosPath) const;
    // "." and ".." in a DOS path are taken by name, as DOS takes them: ".."
    // at the root of a drive stays there, so no DOS path leads above the
    // directory of its drive.
    //
    // The path lies on a drive of the table (a Linux path always does):
    // hostPath finds it a place.
    bool onADrive(std::string_view dosPath) const;
    // The name of the entry of a Linux directory that a DOS name finds, by
    // the rule above; the name in capitals when none does. For a directory
    // on the way to a file, what the directory held may be remembered from
    // an earlier look, while the directory is unchanged.
    std::string entryName(const std::string& directory, std::string_view name, bool aDirectoryOnTheWay = false) const;
    // Every entry of the directory whose name equals the last part of the
    // path ignoring case, in byte order: more than one are twins.
    std::vector<std::string> spellingsOf(std::string_view dosPath) const;
    // The current drive and directory in DOS form, in capitals as DOS gives
    // it to its programs, which compare it with what the files hold:
    // "C:\HOME\BBS\ZOLK", or "C:\" at the root of a drive; nothing when the
    // current directory lies on no drive of the table.
    std::optional<std::string> dosCurrentDir() const;
    // Follows the name's links as the rule above allows.
    Resolved resolve(std::string_view dosPath) const;

    // Opens a plain file that is there, to read it; a closed DosFile when
    // that fails, with the reason in *error when given. Only the file layer
    // (src/files/) opens a data file to write it, from the name resolve()
    // gives.
    DosFile open(std::string_view dosPath, ReadMode mode, int* error = nullptr) const;
    // Opens a file for reading, as open does, and leaves its access time as
    // it was where the system lets it (for the file's owner, and for root):
    // for a look at the board that leaves it as it found it.
    DosFile openToLook(std::string_view dosPath, ReadMode mode, int* error = nullptr) const;
    // A plain file of that name is there.
    bool isNormalFile(std::string_view dosPath) const;
    // The stamp of the file a name leads to; none when there is none.
    std::optional<FileStamp> stamp(std::string_view dosPath) const;

    // From now on every name is found in a directory's listing as it was
    // read first, while the directory is unchanged, and not only the
    // directories on the way: for a look at the board that asks for many
    // names of one directory, and changes nothing in it.
    void holdListings() { holdListings_ = true; }

    // While one is alive, each directory on the way to a name is found
    // once: the Linux directory that a DOS directory names is remembered
    // until the last one ends, instead of being looked for again for every
    // name. The last part of a name, the file, is found anew each time, so
    // that a file or lock that comes or goes meanwhile is seen. For one
    // operation on the files of a directory, which asks for their names many
    // times over while the way there stays as it is.
    class WayFoundOnce {
    public:
        explicit WayFoundOnce(const DosFs& fs) : fs_(fs) { ++fs_.waysHeld_; }
        ~WayFoundOnce() {
            if (--fs_.waysHeld_ == 0) fs_.way_.clear();
        }
        WayFoundOnce(const WayFoundOnce&) = delete;
        WayFoundOnce& operator=(const WayFoundOnce&) = delete;

    private:
        const DosFs& fs_;
    };

    // Notes that the operator was told of a file's twins; false when that
    // was done before in this run.
    bool noteTwinsTold(const std::string& linuxPath) const { return twinsTold_.insert(linuxPath).second; }

    SysIo& io() const { return io_; }

private:
    // Where a DOS path starts on Linux, its drive letter and colon taken
    // off it: "" for the root; nothing when no drive of the table holds it.
    std::optional<std::string> startOf(std::string_view& dosPath) const;
    // How many directories a Linux directory lies below the root of the
    // drive that holds it: how far ".." may climb from it.
    std::size_t levelsBelowItsDrive(const std::string& linuxDir) const;
    // The entry that a directory on the way to a name is, by the rule of
    // names: found once while a WayFoundOnce lives.
    std::string directoryOnTheWay(const std::string& directory, std::string_view name) const;
    // The entries of a directory, read again whenever it changed, each
    // under its name in capitals, in byte order.
    struct Listing {
        FileStamp stamp{};
        std::vector<std::pair<std::string, std::string>> byCapitals;  // (NAME, name)
    };
    const Listing& rememberedEntriesOf(const std::string& directory) const;
    // The entries of a directory whose names equal the name ignoring case, in
    // byte order: from the listing remembered, or read now.
    std::vector<std::string> matchesIn(const std::string& directory, std::string_view name, bool remembered) const;

    std::string currentDir_;
    SysIo& io_;
    DriveTable drives_;
    mutable std::set<std::string> twinsTold_;
    mutable std::map<std::string, Listing> listings_;
    bool holdListings_ = false;
    // The entry found for a directory on the way, by the Linux directory it
    // was looked for in and the name asked for, while a WayFoundOnce lives.
    mutable std::map<std::pair<std::string, std::string>, std::string, std::less<>> way_;
    mutable int waysHeld_ = 0;
};

// Every entry of a Linux directory, as readdir gives them; the listing leaves
// the directory's access time as it was where the system lets it.
std::vector<std::string> directoryEntries(const std::string& directory);

// Opens a Linux path that must be a plain file, never following a link at
// its end and never waiting on a pipe or a device; -1 with errno (or
// kNotAPlainFile) when it is something else.
int openPlainFile(SysIo& io, const std::string& path, int flags, mode_t mode = 0);
// The same for a name in a directory held open (openDirectoryOf).
int openPlainFileAt(SysIo& io, int dir, const std::string& name, int flags, mode_t mode = 0);

}  // namespace zolk
