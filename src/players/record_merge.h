#pragma once
// What the operator changed in a player, and how those changes go into the
// record that the file holds by the time they are written: a change that
// another node made meanwhile to a field the operator left alone survives.
#include "players/zolk_user.h"

namespace zolk {

// The player as shown differs from the player as read in a field that the
// editor changes: the name, a number, or a flag that now reads the other way
// (a flag stored as 5 and toggled twice reads yes again, and is unchanged).
bool hasChanges(const zolkUser& asRead, const zolkUser& shown);

// The record now in the file, with every field that the operator changed
// (shown against asRead) taken from the shown player. The name goes whole,
// its length with it; a field left alone keeps what the file holds, byte
// for byte.
zolkUser mergeChanges(const zolkUser& asRead, const zolkUser& shown, const zolkUser& inFile);

}  // namespace zolk
