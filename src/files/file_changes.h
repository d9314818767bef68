#pragma once
// Every change this program makes to a file goes through here: the locks,
// the side copies, the new content and its putting in place. What it
// promises, whoever runs the program and whatever the board's files are:
//
// - Locks and side copies are the program's own files. One is made only
//   where nothing stands under its name (O_CREAT|O_EXCL|O_NOFOLLOW), with
//   mode 0600 or the data file's mode where that is stricter. A name that is
//   there and is not a plain file (a link, a pipe, a directory, a device) is
//   never opened, written or waited on: the change is refused with a red
//   message naming it. A plain file there is another holder's lock: it is
//   waited for three seconds, then removed and replaced by our own, never cut
//   through its name. A side copy is written and read back through the one
//   descriptor that made it. Ours are removed only while the name is still
//   the file we made, so a lock another holder took over stays theirs; every
//   one is noted for a stop (platform/held_files.h) while it lives.
// - Data files open only as plain files (a pipe or a device under a data
//   file's name is refused, never hung on); a symbolic link is followed only
//   as platform/dosfs.h says, and a change lands in the file it leads to.
// - New content keeps the file what it is to the board. Where the file has
//   one name and its owner, group, mode and extended attributes (ACLs among
//   them) can all be given to a new file, the new content is written to
//   "<file>.zolknew-<pid>" beside it, synced and renamed over it. Otherwise
//   (more names, another owner or a group we cannot give, an attribute we
//   cannot set, a directory we cannot create in) it is written into the file
//   itself, once the old content is kept whole and synced in
//   "<file>.zolkold" beside it; the copy goes when the new content is
//   synced, and is put back if the write fails.
// - One record changes where it lies (files/record_change.h): under the
//   file's lock, read again, merged and written in one write at its place,
//   synced; no other byte changes. A failed write or sync puts the record's
//   old bytes back, and a stop leaves the old record or the new one.
// - Whatever fails and whenever the program is stopped, no content is lost:
//   the file holds its old content or its new one, or (stopped in the middle
//   of a write in place) its old content is whole in "<file>.zolkold", which
//   the next run offers to put back before it reads or changes the file.
// - A file this user may not write is not changed. A failed step comes back
//   as a FileFailure (files/file_failure.h) naming the file and the system's
//   reason; the screens turn it into their messages.
// - Before a change waits or works, the screen is on the terminal. Before the
//   first change in a run to a file that has a twin (a name that differs
//   only in letter case), the operator is told of both.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_failure.h"
#include "files/operator_talk.h"
#include "platform/dosfs.h"

namespace zolk {

// What every change does first: the screen goes to the terminal, the
// operator hears of the file's twins (once a run) and is offered back the old
// content that a stopped change left. Old content left beside the file that
// is not offered back refuses the change: the file may be cut short. The
// changes below do it themselves.
Failure beforeChange(FileWork& work, std::string_view name);

// ---- reading ----

// Opens a data file as DosFs::open does. A refused link is shown in red
// with the pause; a copy of its old content that a stopped change left is
// offered back first.
DosFile openDataFile(FileWork& work, std::string_view name, ReadMode mode, int* error = nullptr);

// ---- locks and side copies ----

// Waits at most three seconds for another holder's lock to go, then takes
// the lock (an empty file of our own under the side name), taking it over
// when it did not go. A lock that cannot be made is done without; a side
// name that is not a plain file is refused.
Failure get_access_hard(FileWork& work, const char* file_name);
// Removes the lock or side copy of the file while it is still ours.
void unlock_file(const DosFs& fs, const char* file_name);

// A side copy as it was made: the lock, holding the file's content.
class SideCopy {
public:
    SideCopy() = default;
    SideCopy(SideCopy&& other) noexcept;
    SideCopy& operator=(SideCopy&& other) noexcept;
    ~SideCopy();

    // The copy is whole and still open.
    bool whole() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    int fd() const { return fd_; }
    // The copy from its start, read through the descriptor that made it.
    DosFile reader(OpenMode mode) const;
    // Neither the file nor the copy has changed since the copy was made.
    bool untouched(const DosFs& fs) const;
    // Closes the copy once nothing reads it any more, ahead of its removal:
    // a share's client hears of a close only a moment later, and one that
    // still takes the copy for open when it goes keeps it under a hidden name
    // (FUSE) or refuses to remove it (SMB). The lock stays until remove().
    void letGo() const;
    // Removes it while it is still ours.
    void remove();
    // Leaves it where it is on purpose (a declined removal); a stop does not
    // remove it either.
    void leave();
    // While kept, a stop leaves it in place: the file is being written.
    void keepOnStop(bool kept) const;

private:
    friend Failure get_access_hard_copy(FileWork&, const char*, SideCopy&);
    // Closes the copy's descriptor, and tells the stop it is closed.
    void closeCopy() const;
    SysIo* io_ = nullptr;
    std::string file_;  // the data file's DOS name
    std::string path_;  // the copy's Linux path
    mutable int fd_ = -1;  // closed by letGo() on a copy lent out as const
    std::optional<FileStamp> fileStamp_;
};

// Takes the lock as get_access_hard does (waiting for another holder's), and
// copies the file byte for byte into it. A missing file is created empty
// first, so the copy is empty too. Not waiting would let a rewrite run while
// another program that holds the lock changes the file.
Failure get_access_hard_copy(FileWork& work, const char* from_file, SideCopy& made);

// ---- new content ----

// Writes the whole new content into a file opened for it; false when a write
// failed.
using ContentWriter = std::function<bool(DosFile& out)>;

// Puts new content into the file that a name leads to, in one of the two
// ways above. copy, when given, is the side copy the content comes from: a
// copy or a file changed by another holder meanwhile stops the change; what
// every change does first was done when the copy was made.
Failure writeNewContent(FileWork& work, std::string_view name, const SideCopy* copy, const ContentWriter& write);
// The same without a word to the operator, for a file that a run makes
// before anyone could be told (the demo's, the benchmark's).
Failure putNewContent(const DosFs& fs, std::string_view name, const SideCopy* copy, const ContentWriter& write);

}  // namespace zolk
