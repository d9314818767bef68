/*
 * Builds and checks the side names a change uses beside a file: the kept copy, this run's staging
 * name and the staging names found in its directory. offeredBack decides whether a kept copy may
 * be offered to the operator. It accepts a second hard link only when that link is the lock path
 * or one of the names that stagingNamesOf lists. It accepts the copy's owner when that owner is
 * root, this user, the file's owner or the directory's acting account.
 */
#include "files/leftover_names.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/acting_identity.h"
#include "platform/dosfs.h"

namespace zolk {

namespace {

constexpr std::string_view kStagingMark = ".zolknew-";

// The process number that a staging name carries; 0 when the rest of the
// name is no process number.
pid_t writerOf(std::string_view digits) {
    // Nine digits always fit in an int, so stoi cannot throw here. An empty rest or one like "12a"
    // gives 0.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    return static_cast<pid_t>(std::stoi(std::string(digits)));
}

}  // namespace

std::string keptCopyOf(const std::string& target) { return target + ".zolkold"; }

namespace {

bool sameFile(const std::string& path, const struct stat& file) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && info.st_dev == file.st_dev && info.st_ino == file.st_ino;
}

// The copy's second name is one of the names a stopped change of the file
// leaves.
bool secondNameIsOurs(const struct stat& copy, const std::string& target, const std::string& lockPath) {
    // Exactly two names: a copy with three or more is never taken as ours.
    if (copy.st_nlink != 2) return false;
    if (sameFile(lockPath, copy)) return true;
    for (const StagingName& staging : stagingNamesOf(target))
        if (sameFile(staging.path, copy)) return true;
    return false;
}

}  // namespace

bool offeredBack(const struct stat& copy, const std::string& target, const std::string& lockPath) {
    struct stat file, directory;
    if (!S_ISREG(copy.st_mode) || ::stat(target.c_str(), &file) != 0) return false;
    if (copy.st_nlink != 1 && !secondNameIsOurs(copy, target, lockPath)) return false;
    // A directory that cannot be looked at gives no account, and then only root, this user or the
    // file's owner pass.
    const std::optional<acting::Identity> account =
        ::stat(std::filesystem::path(target).parent_path().c_str(), &directory) == 0 ? acting::accountFor(directory)
                                                                                     : std::nullopt;
    return copy.st_uid == 0 || copy.st_uid == ::geteuid() || copy.st_uid == file.st_uid ||
           (account && copy.st_uid == account->uid);
}

std::string ownerName(uid_t owner) {
    const passwd* entry = ::getpwuid(owner);
    return entry ? std::string(entry->pw_name) : "user " + std::to_string(owner);
}

std::string stagingOf(const std::string& target) {
    return target + std::string(kStagingMark) + std::to_string(::getpid());
}

std::vector<StagingName> stagingNamesOf(const std::string& target) {
    const std::filesystem::path path(target);
    // An empty parent, as for a bare name such as "list.txt", makes the search run in /.
    const std::string directory = path.parent_path().empty() ? "/" : path.parent_path().string();
    const std::string prefix = path.filename().string() + std::string(kStagingMark);
    std::vector<StagingName> found;
    for (const std::string& name : directoryEntries(directory)) {
        if (!name.starts_with(prefix)) continue;
        const pid_t writer = writerOf(std::string_view(name).substr(prefix.size()));
        // kill with signal 0 only asks whether the process exists, and ESRCH means it does not.
        // Another user's process answers EPERM, so it counts as alive.
        const bool abandoned = writer > 0 && (writer == ::getpid() || (::kill(writer, 0) != 0 && errno == ESRCH));
        found.push_back({(directory == "/" ? "" : directory) + "/" + name, writer, abandoned});
    }
    return found;
}

}  // namespace zolk
