/*
 * Builds the lines that tell the operator of a file change that was refused or failed, and shows a
 * message in red followed by the pause. refusalLines picks a text by the failure's kind, and
 * refusalThenPause shows it through redLinesThenPause. whyLines gives the reason, plus the name of
 * the kept old copy when there is one.
 */
#include "console/failure_lines.h"

#include "console/prompts.h"
#include "platform/dosfs.h"
#include "platform/shown_text.h"

namespace zolk {

namespace {

constexpr int kRed = 4;

}  // namespace

void redLinesThenPause(Console& con, std::string_view text, RedFrom from) {
    // The colour is saved before the new line is printed, so the new line goes out in the old
    // colours. The colour is restored only after the pause.
    const int colour = con.textColour();
    if (from == RedFrom::newLine) con.cprintf("\n\r");
    con.textcolor(kRed);
    // %.*s prints exactly text.size() bytes, so the view needs no terminating NUL.
    con.cprintf("%.*s", static_cast<int>(text.size()), text.data());
    mymore(con);
    con.textcolor(colour);
}

std::string refusalLines(const FileFailure& failure) {
    // File names pass through screenSafe before they reach the screen.
    const std::string file = screenSafe(failure.file);
    switch (failure.kind) {
    case FileFailure::Kind::notALock:
        return file + " is not a lock this program can use: it is not a plain file. Nothing was changed.\n\r";
    case FileFailure::Kind::lockNotMade:
        return "The lock " + file + " could not be made: " + reasonText(failure.error) + ". Nothing was changed.\n\r";
    case FileFailure::Kind::leftover:
        return file + ", of " + screenSafe(failure.owner) +
               ", holds the old content of a change that was stopped, and is not offered back: the file may be cut "
               "short. Nothing was changed. Compare the two, put the right content in the file and remove " +
               file + ".\n\r";
    // Every kind not named above gets the text about the link.
    default:
        return file +
               " is a link that this program does not follow: whoever made it does not own what it leads to. "
               "Nothing was changed.\n\r";
    }
}

void refusalThenPause(Console& con, const FileFailure& failure) { redLinesThenPause(con, refusalLines(failure)); }

std::string whyLines(const FileFailure& failure) {
    // takenOver gets its fixed line; every other kind gets reasonText of the error.
    std::string lines = failure.kind == FileFailure::Kind::takenOver
                            ? "Another program took the lock of this file over meanwhile.\n\r"
                            : reasonText(failure.error) + "\n\r";
    // A non-empty keptIn adds the line that names where the old content was left.
    if (!failure.keptIn.empty()) lines += "The old content is kept whole in " + screenSafe(failure.keptIn) + ".\n\r";
    return lines;
}

}  // namespace zolk
