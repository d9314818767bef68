#pragma once
// The DOS file system on Linux. Paths are DOS paths: "\" or "/" separate
// directories and a leading drive letter with a colon names a drive root;
// every drive is the root of the Linux file system, so C:\doors\tarq\ is
// /doors/tarq/. Names match without regard to case, as on DOS: each part of a
// path is the entry of its directory whose name equals it ignoring ASCII case
// (an exact match first); a new file takes the spelling given.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dosfile.h"
#include "platform/sysio.h"

namespace zolk {

class Replacement;

// The DOS form of a Linux path on the drive that stands for the root:
// "/home/bbs/zolk" gives "C:\home\bbs\zolk", and "/" gives "C:\".
std::string dosFormOf(std::string_view linuxPath);
// The same for a directory, ending in one backslash, as the configuration
// holds directories: "/doors/tarq" gives "C:\doors\tarq\".
std::string dosDirectoryOf(std::string_view linuxDir);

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
    explicit DosFs(std::string currentDir = {}, SysIo& io = SysIo::real());

    const std::string& currentDir() const { return currentDir_; }
    // The Linux path that a DOS path names.
    std::string hostPath(std::string_view dosPath) const;
    // The current drive and directory in DOS form: "C:\home\bbs\zolk", or
    // "C:\" at the root.
    std::string dosCurrentDir() const;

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
    std::string currentDir_;
    SysIo& io_;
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
