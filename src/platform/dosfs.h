#pragma once
// The DOS file system on Linux. Paths are DOS paths: "\" or "/" separate
// directories and a leading drive letter with a colon names a drive root,
// the Linux directory that the drive table gives the letter (without a
// table every drive is the root, so C:\doors\tarq\ is /doors/tarq/). Names match without regard to case, as on DOS: each part of a
// path is the entry of its directory whose name equals it ignoring ASCII case
// (an exact match first); a new file takes the spelling given.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dosfile.h"
#include "platform/drive_table.h"
#include "platform/sysio.h"

namespace zolk {

class Replacement;

// What tells whether a file was changed: the same file, of the same length,
// last written at the same moment.
struct FileStamp {
    dev_t device;
    ino_t inode;
    off_t size;
    long long modifiedNs;
    bool operator==(const FileStamp&) const = default;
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
    // The current drive and directory in DOS form: "C:\home\bbs\zolk", or
    // "C:\" at the root of a drive; nothing when the current directory lies
    // on no drive of the table.
    std::optional<std::string> dosCurrentDir() const;

    // Opens a file; a closed DosFile when that fails. A directory never opens.
    DosFile open(std::string_view dosPath, OpenMode mode) const;
    // A normal file (not a directory) of that name exists.
    bool isNormalFile(std::string_view dosPath) const;
    // Deletes a file; false when there was none or it could not be deleted.
    bool remove(std::string_view dosPath) const;
    // Creates an empty file in one step unless one of that name is there;
    // false when one was there or it could not be made.
    bool createNew(std::string_view dosPath) const;
    // The stamp of a file; none when there is no such file.
    std::optional<FileStamp> stamp(std::string_view dosPath) const;
    // Starts writing a new content for a file, which replaces the file whole
    // only when committed.
    Replacement replace(std::string_view dosPath, OpenMode mode) const;

    SysIo& io() const { return io_; }

private:
    // Where a DOS path starts on Linux, its drive letter and colon taken
    // off it: "" for the root; nothing when no drive of the table holds it.
    std::optional<std::string> startOf(std::string_view& dosPath) const;

    std::string currentDir_;
    SysIo& io_;
    DriveTable drives_;
};

// The new content of a file, written into a nameless file in the same
// directory and moved over the old one in one rename when committed, so the
// old content stays whole until the new one is complete. The new file takes
// the old one's owner and permissions. Dropped without commit, it leaves no
// trace. The file gets a name of its own (the target's name followed by
// ".zolknew-" and the process number) just before the rename; a program
// killed between the two leaves that name behind, and the next replacement
// of the same file clears it away.
class Replacement {
public:
    // staging is the name the new file already has, or empty while it is
    // still nameless.
    Replacement(SysIo& io, std::string target, std::string directory, std::string staging, DosFile file);
    Replacement(Replacement&&) noexcept = default;
    Replacement& operator=(Replacement&&) noexcept = default;
    ~Replacement();

    bool isOpen() const { return file_.isOpen(); }
    DosFile& file() { return file_; }
    // Writes everything out and puts the new content in place; false (and
    // the old file untouched) when any step failed. mayReplace, when given,
    // is asked at the last moment, just before the new content takes the old
    // one's place, and can still call it off.
    bool commit(const std::function<bool()>& mayReplace = nullptr);

private:
    SysIo* io_;
    std::string target_;
    std::string directory_;
    std::string staging_;
    DosFile file_;
};

}  // namespace zolk
