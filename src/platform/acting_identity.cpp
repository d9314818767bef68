/*
 * Decides which account root's file work runs as, and switches the thread's file-system uid and
 * gid to it for the life of an AsDirectoryAccount. actAsBoard turns the process-wide policy on,
 * saving root's supplementary groups and then dropping them. accountFor maps a directory's owner,
 * group and mode to an account. The guard's constructor stats the directories and switches, and
 * its destructor switches back. stopActing restores the saved groups and resets the policy.
 */
#include "platform/acting_identity.h"

#include <grp.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <vector>

namespace zolk::acting {

namespace {

// The account that stands for a directory of root's that others can change.
constexpr uid_t kNobodyUid = 65534;
// Fallback ids, used when the system has no account named "nobody".
constexpr gid_t kNobodyGid = 65534;

// Set only by actAsBoard, and only under effective uid 0; every other function reads it.
struct Policy {
    bool on = false;
    std::optional<Identity> named;
    Identity unprivileged{kNobodyUid, kNobodyGid};
    std::vector<gid_t> rootGroups;  // given back by stopActing
    // Root's groups were given up: without that, no switch is made and the
    // call is refused, for the account would borrow them.
    bool groupsDropped = false;
};

// One policy for the whole process, built on first use.
Policy& policy() {
    static Policy p;
    return p;
}

// The whole text must be a number that fits Id: "1000" gives 1000, while "10a", "" or a value too
// large give nothing.
template <typename Id>
std::optional<Id> number(std::string_view text) {
    Id value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Sets the thread's file-system ids and reads them back: each call returns
// the id before it, so a second call with the same id tells whether the first
// one took.
bool switchTo(uid_t uid, gid_t gid) {
    ::setfsgid(gid);
    ::setfsuid(uid);
    return static_cast<uid_t>(::setfsuid(uid)) == uid && static_cast<gid_t>(::setfsgid(gid)) == gid;
}

}  // namespace

// The user part is tried as a name, then as a number. A number with no password entry takes its
// own value as gid, so an unknown "1234" gives {1234, 1234}, while "1234:" fails on its empty
// group.
std::optional<Identity> parseIdentity(std::string_view text, std::string& why) {
    const std::size_t colon = text.find(':');
    const std::string user(text.substr(0, colon));
    Identity found;
    if (const passwd* entry = user.empty() ? nullptr : ::getpwnam(user.c_str())) {
        found = {entry->pw_uid, entry->pw_gid};
    } else if (const std::optional<uid_t> uid = number<uid_t>(user)) {
        const passwd* byNumber = ::getpwuid(*uid);
        found = {*uid, byNumber ? byNumber->pw_gid : static_cast<gid_t>(*uid)};
    } else {
        why = "no user '" + user + "' on this system";
        return std::nullopt;
    }
    // Without a colon the account's primary group stands.
    if (colon == std::string_view::npos) return found;
    const std::string group(text.substr(colon + 1));
    if (const struct group* entry = group.empty() ? nullptr : ::getgrnam(group.c_str())) {
        found.gid = entry->gr_gid;
    } else if (const std::optional<gid_t> gid = number<gid_t>(group)) {
        found.gid = *gid;
    } else {
        why = "no group '" + group + "' on this system";
        return std::nullopt;
    }
    return found;
}

void actAsBoard(std::optional<Identity> named) {
    // Under any other effective uid the policy stays off, so no guard ever switches.
    if (::geteuid() != 0) return;
    Policy& p = policy();
    // Groups are saved and dropped on the first call only; a later call changes just the named
    // account and the unprivileged one.
    if (!p.on) {
        const int count = ::getgroups(0, nullptr);
        p.rootGroups.assign(static_cast<std::size_t>(count > 0 ? count : 0), 0);
        // A second count that differs from the first empties the saved list, so stopActing then
        // restores no groups.
        if (count > 0 && ::getgroups(count, p.rootGroups.data()) != count) p.rootGroups.clear();
        p.groupsDropped = ::setgroups(0, nullptr) == 0;
    }
    p.named = named;
    // The system's "nobody" account, when there is one, replaces the fallback ids.
    if (const passwd* nobody = ::getpwnam("nobody")) p.unprivileged = {nobody->pw_uid, nobody->pw_gid};
    p.on = true;
}

void stopActing() {
    Policy& p = policy();
    if (!p.on) return;
    // The saved groups go back before the policy resets to off with its defaults.
    if (::setgroups(p.rootGroups.size(), p.rootGroups.data()) != 0) p.rootGroups.clear();
    p = Policy{};
}

bool actingAsBoard() { return policy().on; }

// root:root 0755 gives nothing, so the work stays as root. root with group 100 and mode 0775 gives
// {nobody's uid, 100}. root:root 0777 gives nobody's uid and gid, because the directory is
// world-writable.
std::optional<Identity> accountFor(const struct stat& directory) {
    const Policy& p = policy();
    if (!p.on) return std::nullopt;
    const bool othersChange = directory.st_uid != 0 || (directory.st_gid != 0 && (directory.st_mode & S_IWGRP)) ||
                              (directory.st_mode & S_IWOTH);
    if (!othersChange) return std::nullopt;
    // A named account of uid 0 means working as root, so nothing is returned.
    if (p.named) return p.named->uid == 0 ? std::nullopt : p.named;
    Identity account{directory.st_uid != 0 ? directory.st_uid : p.unprivileged.uid,
                     directory.st_gid != 0 ? directory.st_gid : p.unprivileged.gid};
    return account;
}

// Negative descriptors are skipped, and the first directory that yields an account wins. An fstat
// failure marks the guard not ok and leaves fstat's errno.
AsDirectoryAccount::AsDirectoryAccount(int dirFd, int otherDirFd) {
    if (!policy().on) return;
    std::optional<Identity> account;
    for (const int fd : {dirFd, otherDirFd}) {
        struct stat info;
        if (fd < 0) continue;
        if (::fstat(fd, &info) != 0) {
            ok_ = false;
            return;
        }
        if ((account = accountFor(info))) break;
    }
    if (!account) return;
    // Without dropped groups the account would borrow root's, so the call is refused with EPERM.
    if (!policy().groupsDropped) {
        ok_ = false;
        errno = EPERM;
        return;
    }
    const int saved = errno;
    // An id of -1 changes nothing, and the call returns the current id; that is how the old ids
    // are read.
    oldUid_ = static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1)));
    oldGid_ = static_cast<gid_t>(::setfsgid(static_cast<gid_t>(-1)));
    // Set before the attempt, so the destructor restores the old ids even after a partial switch.
    switched_ = true;
    ok_ = switchTo(account->uid, account->gid);
    errno = ok_ ? saved : EPERM;
}

AsDirectoryAccount::~AsDirectoryAccount() {
    if (!switched_) return;
    // Restoring keeps the errno that the guarded call left.
    const int saved = errno;
    switchTo(oldUid_, oldGid_);
    errno = saved;
}

}  // namespace zolk::acting
