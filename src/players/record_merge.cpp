#include "players/record_merge.h"

#include <cstring>

#include "players/player_screen.h"

namespace zolk {

namespace {

// Whether the operator changed what the line shows, shown against asRead.
// A flag counts only when it reads the other way; a real is compared as
// stored, so that a value the screen cannot tell apart (a negative zero, a
// NaN) counts as changed only when its bytes are.
bool lineChanged(const PlayerLine& line, const zolkUser& asRead, const zolkUser& shown) {
    switch (line.kind) {
    case LineKind::name:
        return asRead.lreal_names != shown.lreal_names ||
               std::memcmp(asRead.real_names, shown.real_names, sizeof shown.real_names) != 0;
    case LineKind::nick:
        return false;  // the host's, not the module's
    case LineKind::real:
        return std::memcmp(&(asRead.*line.real), &(shown.*line.real), sizeof(double)) != 0;
    case LineKind::count:
        return asRead.*line.number != shown.*line.number;
    case LineKind::flag:
        return (asRead.*line.number != 0) != (shown.*line.number != 0);
    }
    return false;
}

// Copies the line's field whole into to, from shown; the name goes with its
// length.
void takeLine(const PlayerLine& line, const zolkUser& shown, zolkUser& to) {
    switch (line.kind) {
    case LineKind::name:
        to.lreal_names = shown.lreal_names;
        std::memcpy(to.real_names, shown.real_names, sizeof to.real_names);
        break;
    case LineKind::nick:
        break;
    case LineKind::real:
        to.*line.real = shown.*line.real;
        break;
    case LineKind::count:
    case LineKind::flag:
        to.*line.number = shown.*line.number;
        break;
    }
}

// Copies into to, from shown, every field that the operator changed on the
// editor's lines; the number of fields copied.
int takeChanges(const zolkUser& asRead, const zolkUser& shown, zolkUser& to) {
    int taken = 0;
    for (const PlayerLine& line : editorLines())
        if (lineChanged(line, asRead, shown)) {
            takeLine(line, shown, to);
            ++taken;
        }
    return taken;
}

}  // namespace

bool hasChanges(const zolkUser& asRead, const zolkUser& shown) {
    zolkUser scratch = asRead;
    return takeChanges(asRead, shown, scratch) > 0;
}

zolkUser mergeChanges(const zolkUser& asRead, const zolkUser& shown, const zolkUser& inFile) {
    zolkUser merged = inFile;
    takeChanges(asRead, shown, merged);
    return merged;
}

}  // namespace zolk
