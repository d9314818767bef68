#pragma once
// The names that a change of a file uses beside it while it writes (see
// files/file_changes.h), and that stay there when it is stopped: the new
// content on its way in, "<file>.zolknew-<pid>", and the old content kept
// while the file is written in place, "<file>.zolkold". Each is the Linux
// path of the file that a name leads to, with its ending.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace zolk {

// Where a write in place keeps the old content.
std::string keptCopyOf(const std::string& target);
// Whether the old content kept beside a file (copy is what stands under
// keptCopyOf(target)) is offered back to the operator: only while the file
// is there, and only a plain file that this program could have left, made
// by root, by this user, by the file's owner or by the account that root
// works as in its directory, and with one name, or two where the other is
// one that a change stopped in the middle of its write leaves: the file's
// lock (at lockPath) or a staging name of the file. Anyone else's, or a
// second name of some other file, is no copy of ours to put back; it is left
// alone, and the file is not changed while it stands.
bool offeredBack(const struct stat& copy, const std::string& target, const std::string& lockPath);
// Whose a file is, by name where the system knows one.
std::string ownerName(uid_t owner);
// Where this run writes the new content of a file.
std::string stagingOf(const std::string& target);

// A new content's name beside a file, and the process that writes it.
struct StagingName {
    std::string path;
    pid_t writer = 0;
    // The writer is gone, or is this run: nobody is about to rename the file.
    bool abandoned = false;
};
// The names of new content beside the file, in the order the directory
// lists them.
std::vector<StagingName> stagingNamesOf(const std::string& target);

}  // namespace zolk
