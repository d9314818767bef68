#pragma once
// How a change of a file fails (see files/file_changes.h). The screens tell
// the operator (console/failure_lines.h).
#include <optional>
#include <string>
#include <string_view>

namespace zolk {

struct FileFailure {
    enum class Kind {
        failed,      // a step failed: error is the system's reason
        notALock,    // a lock or side copy name that is not a plain file
        unsafeLink,  // a link that is not followed
        takenOver,   // another program took the lock over meanwhile
        lockNotMade, // a lock that could not be made where files can be
        leftover,    // old content kept beside the file that is not offered back: file names it
    };
    Kind kind = Kind::failed;
    std::string file;    // as the messages name it
    int error = 0;       // errno, or one of the reasons of platform/dosfs.h
    std::string keptIn;  // where the old content was left, when it was
    std::string owner;   // whose the leftover is
};
using Failure = std::optional<FileFailure>;

// A step on the file failed for the system's reason; a step that failed
// without one (a short write) fails as an input/output error.
FileFailure stepFailed(std::string_view file, int error);
// The link (a Linux path, as DosFs::resolve names a refused one) is not
// followed.
FileFailure refusedLink(const std::string& link);
// The lock (its side name) could not be made for the system's reason, in a
// directory where files can be made: the change does not go on without it.
FileFailure lockNotMade(std::string_view lock, int error);
// Old content kept beside the file (a Linux path) that is not offered back
// stands: the file, which it may have been cut in the middle of its write,
// is not changed until the operator has looked.
FileFailure leftoverStands(const std::string& kept, const std::string& owner);

// The change was refused before anything was done: a name the program does
// not use, or a lock it could not make.
bool isRefusal(const FileFailure& failure);

}  // namespace zolk
