#pragma once
// Who root works as on a board. A board's directories are often writable by
// its group, whose members may rename, link and swap what is in them while
// the program looks and waits; root can write anywhere, so whatever they
// arrange must not lead root further than the board's own account could go.
// Run with the effective uid 0, the program therefore works on a name in a
// directory that a user or group other than root can change as that
// directory's account: its owner (or, for a directory of root's, an account
// without privilege), with the directory's group and no other group. A
// directory that only root can change is worked on as root. --user names the
// account instead.
//
// The switch is of the file-system identity of the calling thread alone
// (setfsuid, setfsgid), made around each call of the system-call seam
// (platform/sysio.h) and undone after it, so that root's identity is back
// between any two calls.
#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace zolk::acting {

struct Identity {
    uid_t uid = 0;
    gid_t gid = 0;
    bool operator==(const Identity&) const = default;
};

// Reads "USER[:GROUP]", names or numbers; without a group, the user's own.
// Nothing, with the reason in why, for a user or group this system does not
// know.
std::optional<Identity> parseIdentity(std::string_view text, std::string& why);

// Starts working as the board's account where root would otherwise work, when
// the effective uid is 0 (else nothing changes); named, when given, is the
// account for every directory that is not root's alone. Root's supplementary
// groups are given up for the run: root needs none, and the board's account
// must not borrow them.
void actAsBoard(std::optional<Identity> named = std::nullopt);
// Back to root's own identity and groups (for tests).
void stopActing();
bool actingAsBoard();

// The account for a name in a directory of that status; nothing where the
// program works as itself.
std::optional<Identity> accountFor(const struct stat& directory);

// Works as the account of the directory open at dirFd while it lives; for a
// call on two directories (a rename), as the other's where the first is
// worked on as root.
class AsDirectoryAccount {
public:
    explicit AsDirectoryAccount(int dirFd, int otherDirFd = -1);
    ~AsDirectoryAccount();
    AsDirectoryAccount(const AsDirectoryAccount&) = delete;
    AsDirectoryAccount& operator=(const AsDirectoryAccount&) = delete;
    // False when the switch did not take: the call must not be made.
    bool ok() const { return ok_; }

private:
    bool switched_ = false;
    bool ok_ = true;
    uid_t oldUid_ = 0;
    gid_t oldGid_ = 0;
};

}  // namespace zolk::acting
