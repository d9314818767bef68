#pragma once
// What the checks of the board share: where its files are, as the
// configuration names them, the list of those files, and the way each is
// opened for a look.
#include <sys/types.h>

#include <ctime>
#include <string>
#include <vector>

#include "check/board_check.h"
#include "files/board_files.h"
#include "platform/dosfile.h"

namespace zolk {

struct BoardPlaces {
    std::string hostDir;    // tarqsdir as the record holds it
    std::string moduleDir;  // zolksdir; empty, the current directory, without a record
    // A directory that ends in a backslash and is there: the files in it are
    // looked at. Without a record the host's is unknown, and the module's is
    // the current directory.
    bool hostDirUsable = false;
    bool moduleDirUsable = true;
};

// A file of the board where the configuration puts it: its DOS path as the
// program spells it.
struct PlacedFile {
    std::string name;
    bool locked;  // the program takes its lock, or rewrites it through a side copy
};
std::string placed(const BoardFile& file, const BoardPlaces& places);
// The board's files in the directories that can be looked at, the
// configuration first.
std::vector<PlacedFile> boardFiles(const BoardPlaces& places);

// A file of the board opened for a look. One that is there but cannot be
// read is an error finding; a missing one is left to the caller to judge.
struct Looked {
    DosFile file;
    bool missing = false;
};
Looked openForLook(const DosFs& fs, const std::string& name, ReadMode mode, Findings& findings);
// A read that failed on the way is an error finding; true when all went well.
bool readWhole(DosFile& file, const std::string& name, Findings& findings);

// The name of a user and of a group, or their number where they have none.
std::string userName(uid_t uid);
std::string groupName(gid_t gid);

// "1 player", "3 players".
std::string counted(long long count, const char* one, const char* many);
// How long before now a time was, in the largest unit that fits: "40
// seconds", "5 minutes", "3 hours", "2 days".
std::string ageOf(std::time_t then, std::time_t now = std::time(nullptr));

// The checks, in the order the findings come.
void checkConfiguration(const DosFs& fs, BoardPlaces& places, Findings& findings);
void checkHostList(const DosFs& fs, const BoardPlaces& places, Findings& findings);
void checkFourthList(const DosFs& fs, const BoardPlaces& places, Findings& findings);
void checkPlayers(const DosFs& fs, const BoardPlaces& places, Findings& findings);
// Locks and side copies, and what interrupted changes left.
void checkBusyNames(const DosFs& fs, const BoardPlaces& places, Findings& findings);
// Names that differ only in letter case.
void checkTwins(const DosFs& fs, const BoardPlaces& places, Findings& findings);
// Owners, groups and modes.
void checkOwners(const DosFs& fs, const BoardPlaces& places, Findings& findings);
// The board's directories on a network file system: one warning.
void checkShare(const DosFs& fs, const BoardPlaces& places, Findings& findings);

}  // namespace zolk
