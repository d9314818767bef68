#pragma once
// A side copy: the file's lock (files/locks.h) holding the file's content,
// byte for byte, made before a change that builds the new content from the
// old. A list's copy is the one its other programs know, "3RDPARTY.DAX".
#include <optional>
#include <string>

#include "files/file_failure.h"
#include "files/operator_talk.h"
#include "platform/dosfs.h"

namespace zolk {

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
    friend Failure lockWithSideCopy(FileWork&, const char*, SideCopy&);
    // Closes the copy's descriptor, and tells the stop it is closed.
    void closeCopy() const;
    SysIo* io_ = nullptr;
    std::string file_;  // the data file's DOS name
    std::string path_;  // the copy's Linux path
    mutable int fd_ = -1;  // closed by letGo() on a copy lent out as const
    std::optional<FileStamp> fileStamp_;
};

// Does the first steps of a change (files/first_steps.h), takes the lock as
// lockFile does (waiting for another holder's), and copies the file byte for
// byte into it. A missing file is created empty first, so the copy is empty
// too. Not waiting would let a rewrite run while another program that holds
// the lock changes the file. (Once get_access_hard_copy.)
Failure lockWithSideCopy(FileWork& work, const char* from_file, SideCopy& made);

}  // namespace zolk
