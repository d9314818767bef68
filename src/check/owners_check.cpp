// Who owns the board's files: the game's account must be able to write
// every one, so they belong to one owner and group, and each owner can
// write its file.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <utility>

#include "check/board_places.h"

namespace zolk {

namespace {

std::string ownerAndGroup(uid_t uid, gid_t gid) {
    return "owner " + userName(uid) + ", group " + groupName(gid);
}

std::string modeText(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%03o", static_cast<unsigned>(mode & 07777));
    return text;
}

struct Owned {
    std::string name;
    struct stat info;
};

}  // namespace

std::string userName(uid_t uid) {
    const passwd* user = ::getpwuid(uid);
    return user ? user->pw_name : std::to_string(uid);
}

std::string groupName(gid_t gid) {
    const group* found = ::getgrgid(gid);
    return found ? found->gr_name : std::to_string(gid);
}

void checkOwners(const DosFs& fs, const BoardPlaces& places, Findings& findings) {
    // Each file as its name leads to it, through the links the program
    // follows.
    std::vector<Owned> files;
    for (const PlacedFile& file : boardFiles(places)) {
        const Resolved r = fs.resolve(file.name);
        Owned owned{file.name, {}};
        if (r.exists && !r.error && ::stat(r.target.c_str(), &owned.info) == 0) files.push_back(owned);
    }
    // The owner and group of most of them; among equals, of the earliest.
    std::map<std::pair<uid_t, gid_t>, int> counts;
    for (const Owned& file : files) ++counts[{file.info.st_uid, file.info.st_gid}];
    std::pair<uid_t, gid_t> board{};
    int most = 0;
    for (const Owned& file : files) {
        const std::pair<uid_t, gid_t> owner{file.info.st_uid, file.info.st_gid};
        if (counts[owner] > most) {
            most = counts[owner];
            board = owner;
        }
    }
    for (const Owned& file : files) {
        const std::string whose =
            ownerAndGroup(file.info.st_uid, file.info.st_gid) + ", mode " + modeText(file.info.st_mode);
        if (std::pair{file.info.st_uid, file.info.st_gid} != board)
            findings.warning(file.name, whose + ", where the board's other files have " +
                                            ownerAndGroup(board.first, board.second));
        if (!(file.info.st_mode & S_IWUSR)) findings.warning(file.name, "its owner cannot write it (" + whose + ")");
    }
}

}  // namespace zolk
