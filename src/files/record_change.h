#pragma once
// One record of a data file changed where it lies, as a program of the board
// changes a player's record: under the file's lock, the record read again,
// its new bytes made from what the file holds now, and written in one write
// at its place, synced. No other byte of the file changes, and the file keeps
// its length, its names and what it is to the board.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_failure.h"
#include "files/operator_talk.h"
#include "platform/dosfs.h"

namespace zolk {

// Given the record as the file holds it now, the bytes to put in its place,
// as many as it holds; none leaves the file as it is.
using RecordUpdate = std::function<std::optional<std::string>(std::string_view now)>;

// How a change of a record went.
enum class RecordChanged {
    written,    // the new bytes are in the file, synced
    leftAlone,  // no whole record there, or the update gave none: nothing written
    refused,    // refused before the file was opened (failure says why)
    notOpened,  // the file could not be opened (failure; a refused link was told)
    failed,     // a read, the write or its sync failed (failure): the file holds the record it held
};

struct RecordChange {
    RecordChanged went = RecordChanged::leftAlone;
    Failure failure;  // set when went is refused, notOpened or failed
};

// Changes the record of size bytes at offset in the file the name leads to.
// The first steps of every change come first (beforeChange), then the lock,
// waited for as get_access_hard does; it is removed before this returns. A
// write or sync that fails has the record's old bytes written back and
// synced, so that the file reads its old record again; only where that write
// fails too may the file keep what the failed one left, and the change is
// told as failed either way. A missing file is not created.
RecordChange changeRecord(FileWork& work, std::string_view name, std::uint64_t offset, std::size_t size,
                          const RecordUpdate& update);

}  // namespace zolk
