/*
 * Puts the file layer's notices on the console for a run. putOldContentBack and oldContentAnswered
 * work as a pair. The first saves the text colour and the answer. The second uses them to word the
 * changedMeanwhile line and to restore the colour after the pause, so it relies on the first
 * having run.
 */
#include "console/screen_talk.h"

#include "console/failure_lines.h"
#include "console/prompts.h"
#include "console/tarqout.h"
#include "platform/dosfs.h"
#include "platform/shown_text.h"

namespace zolk {

// Brings the screen to the terminal, so the operator sees everything before a key is waited for.
void ScreenTalk::beforeWaiting() { con_.present(); }

void ScreenTalk::twins(const std::string& directory, const std::string& spellings, const std::string& used) {
    redLinesThenPause(con_, screenSafe(directory) + ": the names " + screenSafe(spellings) +
                                " differ only in letter case. This program uses " + screenSafe(used) +
                                "; remove the other.\n\r");
}

bool ScreenTalk::putOldContentBack(const std::string& file, const std::string& kept) {
    colourBeforeOffer_ = con_.textColour();
    TarqOut(con_, "\n\r`4");
    con_.cprintf("A change of %s was stopped while it wrote the file; its old content is kept whole in %s.\n\r",
                 screenSafe(file).c_str(), screenSafe(kept).c_str());
    // The default is yes: any key but N or n puts the content back.
    putBack_ = defaultYesPrompt(con_, "`0Put the old content back? (Y/N) [`5Y`0]: ");
    return putBack_;
}

void ScreenTalk::oldContentAnswered(OldContentOutcome outcome, const std::string& file, int error,
                                    const Failure& refusal) {
    switch (outcome) {
    case OldContentOutcome::putBack:
        TarqOut(con_, "`0The old content is back.\n\r");
        break;
    case OldContentOutcome::copyRemoved:
        // Nothing to tell beyond the pause.
        break;
    case OldContentOutcome::changedMeanwhile:
        TarqOut(con_, "`4");
        con_.cprintf("%s or its kept copy changed while the question waited: %s.\n\r", screenSafe(file).c_str(),
                     putBack_ ? "nothing was put back" : "the copy was not removed");
        break;
    case OldContentOutcome::notPutBack:
        TarqOut(con_, "`4");
        con_.cprintf("It could not be put back: %s. The copy stays.\n\r", reasonText(error).c_str());
        break;
    case OldContentOutcome::notRemoved:
        TarqOut(con_, "`4");
        con_.cprintf("The copy could not be removed: %s.\n\r", reasonText(error).c_str());
        break;
    case OldContentOutcome::lockRefused:
        TarqOut(con_, "\n\r`4");
        // A lockRefused outcome with no refusal shows only the blank line before the pause.
        if (refusal) con_.cprintf("%s", refusalLines(*refusal).c_str());
        break;
    }
    mymore(con_);
    // Restores the colour saved before the offer, since the red text of the notice changed it.
    con_.textcolor(colourBeforeOffer_);
}

void ScreenTalk::refused(const FileFailure& failure) { refusalThenPause(con_, failure); }

}  // namespace zolk
