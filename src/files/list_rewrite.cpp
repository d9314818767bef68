#include "files/list_rewrite.h"

#include <cstring>
#include <utility>
#include <vector>

#include "platform/text_fields.h"

namespace zolk {

namespace {

// A line of the program's own, "\n" at its end, as it stands on disk.
std::string onDisk(std::string_view line) {
    std::string bytes;
    for (char c : line) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
}

bool putLine(DosFile& out, std::string_view line) {
    const std::string bytes = onDisk(line);
    return out.write(bytes.data(), bytes.size());
}

// Puts the new list in place from the side copy. The side copy goes once the
// new list stands whole, and after a change that failed with the list as it
// was. It stays as the list's lock only where the list's old content had to
// be kept aside (a write in place that could not be undone), so that the
// nodes keep away until the next run puts it back.
Failure rewriteList(FileWork& work, const ListFiles& files, ListCopy& made, const ContentWriter& write) {
    Failure failure = made.failure;
    if (!failure) failure = writeNewContent(work, files.list, &made.copy, write);
    if (failure && !isRefusal(*failure) && !failure->keptIn.empty())
        made.copy.leave();
    else
        made.copy.remove();
    return failure;
}

// Hands each line of a file to see, as it stands, with the text that text
// mode reads of it; see says whether the bytes go on to the new file. With a
// piece size, a longer line comes in pieces as fgets reads them, each a line
// of its own.
class LineCopier {
public:
    LineCopier(DosFile& to, std::size_t pieceChars, const std::function<bool(std::string_view)>& keep)
        : to_(to), pieceChars_(pieceChars), keep_(keep) {}

    bool copy(DosFile& from) {
        std::vector<char> block(DosFile::kBufferSize);
        std::string carry;  // a line that runs on into the next block
        for (;;) {
            const std::size_t got = from.read(block.data(), block.size());
            if (got == 0) return (carry.empty() || line(carry.data(), carry.size())) && flush() && !from.failed();
            char* at = block.data();
            char* const end = at + got;
            while (at < end) {
                char* lineFeed = static_cast<char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
                if (!lineFeed) {
                    carry.append(at, end);
                    break;
                }
                if (!carry.empty()) {
                    carry.append(at, lineFeed + 1);
                    if (!line(carry.data(), carry.size()) || !flush()) return false;
                    carry.clear();
                } else if (!line(at, static_cast<std::size_t>(lineFeed + 1 - at))) {
                    return false;
                }
                at = lineFeed + 1;
            }
            // The block is read anew next: what waits in it goes out now.
            if (!flush()) return false;
        }
    }

private:
    // One line, to its line feed if it has one, in pieces where they apply.
    bool line(char* bytes, std::size_t size) {
        while (size > 0) {
            std::size_t piece = size, chars = 0;
            // A line no longer than a piece (counting its carriage returns)
            // is one piece.
            for (std::size_t i = 0; size > pieceChars_ && i < size; ++i) {
                if (bytes[i] != '\r' && ++chars == pieceChars_) {
                    piece = i + 1;
                    break;
                }
            }
            if (!this->piece(bytes, piece)) return false;
            bytes += piece;
            size -= piece;
        }
        return true;
    }

    bool piece(char* bytes, std::size_t size) {
        bool keepIt;
        if (size >= 2 && bytes[size - 1] == '\n' && bytes[size - 2] == '\r' && !std::memchr(bytes, '\r', size - 2)) {
            // The usual CR LF end: read as text without a copy.
            bytes[size - 2] = '\n';
            keepIt = keep_({bytes, size - 1});
            bytes[size - 2] = '\r';
        } else {
            keepIt = keep_(textOf(bytes, size));
        }
        if (!keepIt) return flush();
        // Lines kept one after another go out together.
        if (kept_ + keptSize_ != bytes && !flush()) return false;
        if (keptSize_ == 0) kept_ = bytes;
        keptSize_ += size;
        return true;
    }

    bool flush() {
        const std::size_t size = std::exchange(keptSize_, 0);
        return size == 0 || to_.write(kept_, size);
    }

    // What text mode reads of the bytes: every carriage return dropped.
    std::string_view textOf(char* bytes, std::size_t size) {
        const char* firstReturn = static_cast<const char*>(std::memchr(bytes, '\r', size));
        if (!firstReturn) return {bytes, size};
        text_.clear();
        for (std::size_t i = 0; i < size; ++i)
            if (bytes[i] != '\r') text_ += bytes[i];
        return text_;
    }

    DosFile& to_;
    std::size_t pieceChars_;
    const std::function<bool(std::string_view)>& keep_;
    std::string text_;
    const char* kept_ = nullptr;  // lines kept and not yet written
    std::size_t keptSize_ = 0;
};

constexpr std::size_t kWholeLine = static_cast<std::size_t>(-1);

}  // namespace

bool readWholeLine(DosFile& file, std::string& line) {
    if (!file.gets(line, kListPieceChars)) return false;
    std::string piece;
    while (line.back() != '\n' && file.gets(piece, kListPieceChars)) line += piece;
    return true;
}

ListCopy makeSideCopy(FileWork& work, const ListFiles& files) {
    ListCopy made;
    made.failure = get_access_hard_copy(work, files.list.c_str(), made.copy);
    return made;
}

Failure putEntryOnTop(FileWork& work, const ListFiles& files, ListCopy& made, const char* line1, const char* line2) {
    return rewriteList(work, files, made, [&](DosFile& newList) {
        if (!putLine(newList, line1) || !putLine(newList, line2)) return false;
        DosFile old = made.copy.reader(OpenMode::readBinary);
        return old && old.copyBytesTo(newList) && old.close();
    });
}

LineFate RemovalScan::next(std::string_view line) {
    // A comment stands outside the entries wherever it stands, between an
    // entry's two lines too: the entries pair up as the listing pairs them.
    if (removal_.isComment && removal_.isComment(line)) return LineFate::comment;
    ++dataLines_;
    // After a match the next line goes with it, and the one after that is
    // kept without being compared.
    switch (next_) {
    case Next::drop:
        next_ = Next::keep;
        return LineFate::entryRest;
    case Next::keep:
        next_ = Next::compare;
        return LineFate::keptUnlooked;
    case Next::compare:
        break;
    }
    if (removal_.startsEntry(ListLine{line, dataLines_})) {
        next_ = Next::drop;
        return LineFate::entryStart;
    }
    return LineFate::kept;
}

Failure takeEntriesOut(FileWork& work, const ListFiles& files, ListCopy& made, const EntryRemoval& removal) {
    return rewriteList(work, files, made, [&](DosFile& newList) {
        RemovalScan scan(removal);
        const std::function<bool(std::string_view)> keep = [&](std::string_view line) {
            const LineFate fate = scan.next(line);
            return fate != LineFate::entryStart && fate != LineFate::entryRest;
        };
        DosFile old = made.copy.reader(OpenMode::readBinary);
        LineCopier copier(newList, removal.unit == ListUnit::wholeLines ? kWholeLine : kListPieceChars, keep);
        return old && copier.copy(old) && old.close();
    });
}

bool startsWithIgnoringCase(std::string_view line, std::string_view key) {
    return line.size() >= key.size() && equalIgnoringCase(line.substr(0, key.size()), key);
}

bool writeWholeList(const DosFs& fs, std::string_view name, std::span<const char* const> lines) {
    return !putNewContent(fs, name, nullptr, [&](DosFile& out) {
        for (const char* line : lines)
            if (!putLine(out, line)) return false;
        return true;
    });
}

}  // namespace zolk
