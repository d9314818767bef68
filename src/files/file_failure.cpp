/*
 * Builds the FileFailure that each kind of failed or refused step returns, and tells refusals from
 * plain failures.
 */
#include "files/file_failure.h"

#include <cerrno>
#include <string>

#include "platform/dosfs.h"

namespace zolk {

FileFailure stepFailed(std::string_view file, int error) {
    // An error of 0 becomes EIO, so a failed step always carries a reason for the messages.
    return FileFailure{FileFailure::Kind::failed, std::string(file), error ? error : EIO, {}, {}};
}

FileFailure refusedLink(const std::string& link) {
    return FileFailure{FileFailure::Kind::unsafeLink, dosFormOf(link), kUnsafeLink, {}, {}};
}

FileFailure leftoverStands(const std::string& kept, const std::string& owner) {
    // A leftover carries no errno: its error is 0, and the owner's name goes in owner.
    return FileFailure{FileFailure::Kind::leftover, dosFormOf(kept), 0, {}, owner};
}

FileFailure lockNotMade(std::string_view lock, int error) {
    return FileFailure{FileFailure::Kind::lockNotMade, std::string(lock), error ? error : EIO, {}, {}};
}

// failed and takenOver are the two kinds that are not refusals.
bool isRefusal(const FileFailure& failure) {
    return failure.kind == FileFailure::Kind::notALock || failure.kind == FileFailure::Kind::unsafeLink ||
           failure.kind == FileFailure::Kind::lockNotMade || failure.kind == FileFailure::Kind::leftover;
}

}  // namespace zolk
