#pragma once
// The path-entry dialogue: asks for a path, warns about what looks wrong with
// it, shows it and asks for confirmation until the operator accepts it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos.h"
#include "platform/dos_names.h"

namespace zolk {

enum class PathEnding { backslash, noBackslash };

struct PathEntryUse {
    void (*promptLines)(Console& con);  // the lines before the entry box
    PathEnding ending;
    // The file that must exist: the entry followed by this text; no check
    // when null.
    const char* existenceSuffix;
    std::string notFoundMessage;
    bool blankRowAfterChecks;
    const char* confirmation;  // written with colour codes
    bool offersCancel;
    std::size_t maxChars;  // what the entry's field can hold
    // For a directory that the DOS programs put a name behind: the longest
    // entry that leaves room for it. Such an entry is warned of when it is
    // longer, and of names in it that a DOS program cannot take; null for
    // neither warning.
    const DirLimit* dirLimit = nullptr;
};

// The four uses of the dialogue.
extern const PathEntryUse installerHostDirectory;
extern const PathEntryUse configHostDirectory;
extern const PathEntryUse configModuleDirectory;
extern const PathEntryUse fourthPartyScriptFile;

// Runs the dialogue; the confirmed line, or nothing when the operator chose
// Cancel (only where the use offers it).
std::optional<std::string> pathEntryDialogue(Dos& dos, const PathEntryUse& use);

// In red, one line for each name of a DOS path that is no 8.3 name; the
// format takes the name.
void warnOfNon83Names(Console& con, std::string_view dosPath, const char* lineFormat);
inline constexpr const char* kTypedNon83Line = "NAME ERROR:  %s is no DOS 8.3 name; a DOS program may not find it!\n\r";

// The warning that an installation was cancelled, and the pause.
void installationCanceled(Console& con);

}  // namespace zolk
