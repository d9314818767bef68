#pragma once
// The screens' side of a change of a list (files/list_rewrite.h): what the
// operator reads as it goes, and the pause at its end.
#include "files/list_rewrite.h"
#include "platform/dos.h"

namespace zolk {

// A side copy that was refused is removed, and the refusal shown in red with
// the pause; true then, and the change goes no further.
bool refusedAtOnce(Dos& dos, ListCopy& made);

// Puts two lines, each ending in "\n", on top of the list, says so, then
// pauses.
void addEntryOnTop(Dos& dos, const ListFiles& files, const char* line1, const char* line2);

// Takes entries out of the list as takeEntriesOut does from the side copy
// made before, says how it went, then pauses.
void removeEntries(Dos& dos, const ListFiles& files, ListCopy& made, const EntryRemoval& removal);

}  // namespace zolk
