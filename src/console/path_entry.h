#pragma once
// The path-entry dialogue: asks for a path, warns about what looks wrong with
// it, shows it and asks for confirmation until the operator accepts it.
#include <optional>
#include <string>

#include "platform/dos.h"

namespace zolk {

enum class PathEnding { backslash, noBackslash };

struct PathEntryUse {
    void (*promptLines)(Console& con);  // the lines before the entry box
    PathEnding ending;
    // The file that must exist: the entry followed by this text; no check
    // when null.
    const char* existenceSuffix;
    const char* notFoundMessage;
    bool blankRowAfterChecks;
    const char* confirmation;  // written with colour codes
    bool offersCancel;
    std::size_t maxChars;  // what the entry's field can hold
};

// The four uses of the dialogue.
extern const PathEntryUse installerHostDirectory;
extern const PathEntryUse configHostDirectory;
extern const PathEntryUse configModuleDirectory;
extern const PathEntryUse fourthPartyScriptFile;

// Runs the dialogue; the confirmed line, or nothing when the operator chose
// Cancel (only where the use offers it).
std::optional<std::string> pathEntryDialogue(Dos& dos, const PathEntryUse& use);

// The warning that an installation was cancelled, and the pause.
void installationCanceled(Console& con);

}  // namespace zolk
