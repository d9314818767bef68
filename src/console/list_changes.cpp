/*
 * Carries out the list changes of files/list_rewrite.h on a run's screens: each change works
 * through a ScreenWork made for it, and its outcome goes to one report that ends in the pause. A
 * side copy whose making was refused is removed before any further step.
 */
#include "console/list_changes.h"

#include <string>

#include "console/failure_lines.h"
#include "console/prompts.h"
#include "console/screen_talk.h"
#include "console/tarqout.h"
#include "files/side_name.h"
#include "platform/shown_text.h"

namespace zolk {

namespace {

// How the change of the list went, then the pause.
void tellHowItWent(Dos& dos, const ListFiles& files, const Failure& failure) {
    if (!failure) {
        TarqOut(dos.con, "\n\r`0Done!\n\r");
    } else if (isRefusal(*failure)) {
        refusalThenPause(dos.con, *failure);
        // The refusal has had its pause already, so the shared pause below is skipped.
        return;
    } else {
        // A failure on the side name is shown under the side copy's path from files, so the
        // operator reads the path the change really used.
        const std::string& name = failure->file == sideName(files.list) ? files.sideCopy : failure->file;
        dos.con.cprintf("ERROR: Cannot open file: %s\n\r", screenSafe(name).c_str());
        sayWhy(dos.con, *failure);
    }
    mymore(dos.con);
}

}  // namespace

bool refusedAtOnce(Dos& dos, ListCopy& made) {
    if (!made.failure || !isRefusal(*made.failure)) return false;
    made.copy.remove();
    refusalThenPause(dos.con, *made.failure);
    return true;
}

void addEntryOnTop(Dos& dos, const ListFiles& files, const char* line1, const char* line2) {
    ScreenWork work(dos);
    ListCopy made = makeSideCopy(work, files);
    if (refusedAtOnce(dos, made)) return;
    TarqOut(dos.con, " `0now!\n\r");
    tellHowItWent(dos, files, putEntryOnTop(work, files, made, line1, line2));
}

void removeEntries(Dos& dos, const ListFiles& files, ListCopy& made, const EntryRemoval& removal) {
    tellHowItWent(dos, files, takeEntriesOut(ScreenWork(dos), files, made, removal));
}

}  // namespace zolk
