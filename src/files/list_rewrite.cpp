#include "files/list_rewrite.h"

#include <limits>

#include "console/prompts.h"
#include "console/tarqout.h"
#include "files/locks.h"
#include "platform/text_fields.h"

namespace zolk {

namespace {

using ListWriter = std::function<bool(DosFile& sideCopy, DosFile& newList)>;

// Writes the new list from the side copy and puts it in place; the side copy
// goes only once the new list stands whole. The name of the file whose step
// failed, or null. A side copy that is not as it was made is no source: the
// list is left alone, and so is the lock, which is another holder's now.
const std::string* rewriteThroughSideCopy(Dos& dos, const ListFiles& files, const SideCopy& made,
                                          const ListWriter& write) {
    if (!made.whole) return &files.sideCopy;
    DosFile sideCopy = dos.fs.open(files.sideCopy, OpenMode::readText);
    if (!sideCopy) return &files.sideCopy;
    Replacement newList = dos.fs.replace(files.list, OpenMode::writeText);
    if (!newList.isOpen()) return &files.list;
    const bool written = write(sideCopy, newList.file());
    if (sideCopy.failed()) return &files.sideCopy;
    if (!written) return &files.list;
    bool untouched = true;
    if (!newList.commit([&] { return untouched = untouchedSince(dos, files.list.c_str(), made); }))
        return untouched ? &files.list : &files.sideCopy;
    sideCopy.close();
    dos.fs.remove(files.sideCopy);
    return nullptr;
}

void rewriteList(Dos& dos, const ListFiles& files, const SideCopy& made, const ListWriter& write) {
    if (const std::string* failed = rewriteThroughSideCopy(dos, files, made, write))
        dos.con.cprintf("ERROR: Cannot open file: %s\n\r", failed->c_str());
    else
        TarqOut(dos.con, "\n\r`0Done!\n\r");
    mymore(dos.con);
}

// A line however long, as one piece.
constexpr std::size_t kWholeLine = std::numeric_limits<std::size_t>::max();

}  // namespace

bool readWholeLine(DosFile& file, std::string& line) {
    if (!file.gets(line, kListPieceChars)) return false;
    std::string piece;
    while (line.back() != '\n' && file.gets(piece, kListPieceChars)) line += piece;
    return true;
}

SideCopy makeSideCopy(Dos& dos, const ListFiles& files) { return takeSideCopy(dos, files.list.c_str()); }

void addEntryOnTop(Dos& dos, const ListFiles& files, const char* line1, const char* line2) {
    const SideCopy made = makeSideCopy(dos, files);
    TarqOut(dos.con, " `0now!\n\r");
    rewriteList(dos, files, made, [&](DosFile& sideCopy, DosFile& newList) {
        if (!newList.puts(line1) || !newList.puts(line2)) return false;
        // The old lines follow unchanged: the same bytes that copying them
        // piece by piece as text gives.
        return sideCopy.copyTextTo(newList);
    });
}

void removeEntries(Dos& dos, const ListFiles& files, const SideCopy& made, const EntryRemoval& removal) {
    rewriteList(dos, files, made, [&](DosFile& sideCopy, DosFile& newList) {
        // After a match the next line goes with it, and the one after that
        // is kept without being compared.
        enum class Next { compare, drop, keep } next = Next::compare;
        int dataLines = 0;
        const std::size_t unit = removal.unit == ListUnit::wholeLines ? kWholeLine : kListPieceChars;
        return sideCopy.copyLinesTo(newList, unit, [&](std::string_view line) {
            const bool comment = removal.isComment && removal.isComment(line);
            if (!comment) ++dataLines;
            if (next == Next::drop) {
                next = Next::keep;
                return false;
            }
            if (next == Next::compare && removal.startsEntry(ListLine{line, comment ? 0 : dataLines})) {
                next = Next::drop;
                return false;
            }
            next = Next::compare;
            return true;
        });
    });
}

bool startsWithIgnoringCase(std::string_view line, std::string_view key) {
    return line.size() >= key.size() && equalIgnoringCase(line.substr(0, key.size()), key);
}

bool writeWholeList(const DosFs& fs, std::string_view name, std::span<const char* const> lines) {
    Replacement replacement = fs.replace(name, OpenMode::writeText);
    if (!replacement.isOpen()) return false;
    for (const char* line : lines)
        if (!replacement.file().puts(line)) return false;
    return replacement.commit();
}

}  // namespace zolk
