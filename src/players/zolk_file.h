#pragma once
// The module's player file (kModulePlayers) in its directory (zolksdir): the module's players,
// fixed 130-byte zolkUser records from byte 0, numbered from 0. A trailing
// piece shorter than a record is not a record.
#include <string>
#include <string_view>

#include "config/mytemps.h"
#include "files/operator_talk.h"
#include "platform/dos.h"
#include "players/zolk_user.h"

namespace zolk {

// The number of the last record (the count minus 1, -1 when there is none),
// under the file's lock. A missing file is fatal.
int getlastacc(Dos& dos, mytemps* cfg);

enum class RecordRead { read, noRecord, noFile };
// Reads record n into *rec, its name normalised; no lock. When there is no
// record n, *rec stays as it was. A file that cannot be opened is reported
// on the console, and *rec stays as it was too.
RecordRead readZolkRecord(Dos& dos, mytemps* cfg, zolkUser* rec, int n);
// The same read, told as 0 (read, or the file could not be opened) or 1 (no
// record n).
int getzolknum(Dos& dos, mytemps* cfg, zolkUser* rec, int n);

// How the editor's write of a changed player went.
enum class WriteBack { written, notThePlayer, failed };
// Writes the fields that the operator changed (shown against asRead) into
// record n as the file holds it now, as the file layer changes one record
// (files/record_change.h): under the file's lock the record is read again,
// and a change that another program made meanwhile to a field the operator
// left alone survives; the record goes in one write, synced, and no other
// byte changes. When record n is no longer the player that was read
// (another name stands there, or the file has become shorter), nothing is
// written. Both that and a failed write are told on the console in red,
// with a pause, and the file holds the record it held. A file that cannot
// be opened, or a change refused before it, is fatal; nothing is created.
WriteBack saveChangedFields(Dos& dos, mytemps* cfg, const zolkUser& asRead, const zolkUser& shown, int n);

// Rewrites the file at path without every record whose name reads as name
// (as the editor shows names), through its side copy, the lock meanwhile;
// dropped counts them. The failure, if any.
Failure dropPlayerRecords(FileWork& work, const std::string& path, const std::string& name, int& dropped);

// Asks for confirmation to delete the player of that name, then rewrites
// the file without every record whose name reads as it (as the editor shows
// names: ignoring case and trailing blanks), and says so when there was
// none. The side copy is the lock meanwhile. The file keeps its old content
// whole until the new one is complete.
void KillZolk(Dos& dos, const mytemps* cfg, std::string_view name);

}  // namespace zolk
