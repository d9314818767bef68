#pragma once
// The host's "3RDPARTY.DAT" and the module's "4THPARTY.DAT" are text lists of
// two-line entries, changed through their side copy, which is the list's lock
// while the change runs (files/file_changes.h says how the new content is put
// in place). What a change does not touch stays byte for byte: an add puts
// its two lines on top of the old bytes as they stand, and a removal copies
// the lines it keeps as they stand (a Ctrl-Z byte, a lone carriage return, a
// line without its carriage return or without any line end); only the
// comparisons read lines as text mode shows them, carriage returns dropped.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "files/file_changes.h"
#include "files/operator_talk.h"
#include "platform/dosfs.h"

namespace zolk {

// A list and its side copy, spelled as the messages name them.
struct ListFiles {
    std::string list;
    std::string sideCopy;
};

// Lines are read as fgets reads them into a 100-byte buffer: a longer line
// comes in several pieces.
constexpr std::size_t kListPieceChars = 99;

// Reads one whole line, however long, with its line end if it has one;
// false at the end of the file.
bool readWholeLine(DosFile& file, std::string& line);

// The side copy of a list, made before the change, and what went wrong in
// the making.
struct ListCopy {
    SideCopy copy;
    Failure failure;
};
// Takes the list's lock and copies the list into it, creating a missing list
// empty first. A copy that was refused goes no further: the caller removes
// it and tells the operator.
ListCopy makeSideCopy(FileWork& work, const ListFiles& files);

// The change of a list from its side copy, made before, ends in one of three
// ways: the new list stands whole, and the copy is gone;
// the change failed or was refused with the list as it was, and the copy is
// gone; or the list's old content is kept aside (the failure's keptIn), and
// the copy stays as the list's lock until the next run puts it back.

// Puts two lines, each ending in "\n", on top of the list.
Failure putEntryOnTop(FileWork& work, const ListFiles& files, ListCopy& made, const char* line1, const char* line2);

// How the removal reads the lines: in pieces, each taken as a line of its
// own, or in whole lines however long.
enum class ListUnit { fgetsPieces, wholeLines };

struct ListLine {
    std::string_view text;  // as text mode reads it, with its line end if it has one
    int dataLine;           // its number among the data lines, from 1
};

struct EntryRemoval {
    ListUnit unit;
    bool (*isComment)(std::string_view line);  // null when the list has none
    std::function<bool(const ListLine&)> startsEntry;  // asked of data lines only
};

// What the removal does with a line.
enum class LineFate {
    kept,          // compared, and not the start of an entry
    entryStart,    // startsEntry picked it: it goes
    entryRest,     // the line after an entry's start: it goes with it
    keptUnlooked,  // the line after those two: kept without being compared
    comment,       // a comment line: kept wherever it stands, and passed over
                   // by the entry around it (an entry's name is its next data line)
};

// The removal's reading of a list, one line after another as the removal's
// unit gives them. It stands apart from the removal so that a look at a list
// tells what a removal would really do with it.
class RemovalScan {
public:
    explicit RemovalScan(EntryRemoval removal) : removal_(std::move(removal)) {}
    // The fate of the next line, as text mode reads it.
    LineFate next(std::string_view line);

private:
    EntryRemoval removal_;
    enum class Next { compare, drop, keep } next_ = Next::compare;
    int dataLines_ = 0;
};

// Takes out of the list every data line that startsEntry picks, with the
// data line after it; the data line after those two is copied without being
// looked at, and every comment line stays where it stands.
Failure takeEntriesOut(FileWork& work, const ListFiles& files, ListCopy& made, const EntryRemoval& removal);

// The first key.size() characters of line equal key, ignoring letter case.
bool startsWithIgnoringCase(std::string_view line, std::string_view key);

// Writes a list of the given lines, each ending in "\n", as the whole of a
// new or existing file; true when it was written.
bool writeWholeList(const DosFs& fs, std::string_view name, std::span<const char* const> lines);

}  // namespace zolk
