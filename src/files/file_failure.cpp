#include "files/file_failure.h"

#include <cerrno>
#include <string>

#include "console/tarqout.h"
#include "platform/dosfs.h"
#include "platform/shown_text.h"

namespace zolk {

FileFailure stepFailed(std::string_view file, int error) {
    return FileFailure{FileFailure::Kind::failed, std::string(file), error ? error : EIO, {}, {}};
}

FileFailure refusedLink(const std::string& link) {
    return FileFailure{FileFailure::Kind::unsafeLink, dosFormOf(link), kUnsafeLink, {}, {}};
}

FileFailure leftoverStands(const std::string& kept, const std::string& owner) {
    return FileFailure{FileFailure::Kind::leftover, dosFormOf(kept), 0, {}, owner};
}

FileFailure lockNotMade(std::string_view lock, int error) {
    return FileFailure{FileFailure::Kind::lockNotMade, std::string(lock), error ? error : EIO, {}, {}};
}

bool isRefusal(const FileFailure& failure) {
    return failure.kind == FileFailure::Kind::notALock || failure.kind == FileFailure::Kind::unsafeLink ||
           failure.kind == FileFailure::Kind::lockNotMade || failure.kind == FileFailure::Kind::leftover;
}

void showRefusal(Console& con, const FileFailure& failure) {
    TarqOut(con, "\n\r`4");
    const std::string file = screenSafe(failure.file);
    if (failure.kind == FileFailure::Kind::notALock)
        con.cprintf("%s is not a lock this program can use: it is not a plain file. Nothing was changed.\n\r",
                    file.c_str());
    else if (failure.kind == FileFailure::Kind::lockNotMade)
        con.cprintf("The lock %s could not be made: %s. Nothing was changed.\n\r", file.c_str(),
                    reasonText(failure.error).c_str());
    else if (failure.kind == FileFailure::Kind::leftover)
        con.cprintf("%s, of %s, holds the old content of a change that was stopped, and is not offered back: "
                    "the file may be cut short. Nothing was changed. Compare the two, put the right content in "
                    "the file and remove %s.\n\r",
                    file.c_str(), screenSafe(failure.owner).c_str(), file.c_str());
    else
        con.cprintf("%s is a link that this program does not follow: whoever made it does not own what it "
                    "leads to. Nothing was changed.\n\r",
                    file.c_str());
}

void sayWhy(Console& con, const FileFailure& failure) {
    if (failure.kind == FileFailure::Kind::takenOver)
        con.cprintf("Another program took the lock of this file over meanwhile.\n\r");
    else
        con.cprintf("%s\n\r", reasonText(failure.error).c_str());
    if (!failure.keptIn.empty())
        con.cprintf("The old content is kept whole in %s.\n\r", screenSafe(failure.keptIn).c_str());
}

}  // namespace zolk
