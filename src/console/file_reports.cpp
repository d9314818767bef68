/*
 * Reports a file error and ends the program with status 0. fileError (both overloads) and
 * changeError route through reportAndEnd or through the refusal lines. openLockedOrEnd opens a
 * file under its lock and returns it; on a refusal or a failed open it ends the program through
 * those same reports.
 */
#include "console/file_reports.h"

#include "console/failure_lines.h"
#include "console/prompts.h"
#include "console/screen_talk.h"
#include "files/file_changes.h"
#include "files/locked_open.h"
#include "platform/program_end.h"
#include "platform/shown_text.h"

namespace zolk {

namespace {

// A nonzero EraseIt removes the file's lock before the pause. A null why prints only the not-found
// line.
[[noreturn]] void reportAndEnd(Dos& dos, const char* thefile, int EraseIt, const FileFailure* why) {
    dos.con.cprintf("\n\rERROR:`BRIGHT BLUE`  Sorry but the file %s was not found!\n\r", screenSafe(thefile).c_str());
    if (why) sayWhy(dos.con, *why);
    dos.con.cprintf("Program is now terminating.\n\r");
    if (EraseIt) unlockFile(dos.fs, thefile);
    mymore(dos.con);
    endProgram(0);
}

}  // namespace

void fileError(Dos& dos, const char* thefile, int EraseIt) { reportAndEnd(dos, thefile, EraseIt, nullptr); }

void fileError(Dos& dos, const char* thefile, int EraseIt, int error) {
    // Wraps a bare error number as a failed FileFailure, so that sayWhy prints its reasonText.
    const FileFailure why{FileFailure::Kind::failed, thefile, error, {}, {}};
    reportAndEnd(dos, thefile, EraseIt, &why);
}

void changeError(Dos& dos, const FileFailure& failure) {
    if (isRefusal(failure)) {
        refusalThenPause(dos.con, failure);
    } else if (failure.kind == FileFailure::Kind::takenOver) {
        dos.con.cprintf("\n\rERROR:`BRIGHT BLUE`  Sorry but the file %s was not changed!\n\r",
                        screenSafe(failure.file).c_str());
        sayWhy(dos.con, failure);
        dos.con.cprintf("Program is now terminating.\n\r");
        mymore(dos.con);
    } else {
        // EraseIt is 0 here, so the lock is left as it is. reportAndEnd never returns; only the
        // first two branches reach the endProgram below.
        reportAndEnd(dos, failure.file.c_str(), 0, &failure);
    }
    endProgram(0);
}

DosFile openLockedOrEnd(Dos& dos, const std::string& path, ReadMode mode) {
    LockedOpen opened = openLocked(ScreenWork(dos), path, mode);
    // The refusal is checked first, and changeError never returns. fileError is therefore reached
    // only for an open that failed without a refusal, and it is called with EraseIt 1, so the lock
    // on path is removed.
    if (opened.refused) changeError(dos, *opened.refused);
    if (!opened.file) fileError(dos, path.c_str(), 1, opened.error);
    return std::move(opened.file);
}

}  // namespace zolk
