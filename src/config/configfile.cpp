/*
 * Reads and writes the configuration record. gettemps reads exactly one encoded record from the
 * module directory's zolkvals.cfg and ends the program if the file is missing or short. savetemps,
 * saveConfigFile and writeConfigFile all write the same encoded bytes through recordWriter; they
 * differ in how a failure is reported. initmyt and mytset share setCommonDefaults and differ in
 * the few fields they set on top of it.
 */
#include "config/configfile.h"

#include <cstring>
#include <string>

#include "console/failure_lines.h"
#include "console/prompts.h"
#include "console/screen_talk.h"
#include "console/tarqout.h"
#include "files/file_changes.h"
#include "platform/program_end.h"

namespace zolk {

void gettemps(Dos& dos, mytemps* rec) {
    // The file name is appended straight onto zolksdir, so rec must already hold the directory
    // with its final backslash.
    const std::string path = fieldText(rec->zolksdir) + "zolkvals.cfg";
    DosFile file = openDataFile(ScreenWork(dos), path, OpenMode::readBinary);
    if (!file) {
        TarqOut(dos.con, "\n\r\n\r`4ERROR: `9Cannot open file: `%");
        TarqOut(dos.con, path);
        TarqOut(dos.con, "`7\n\r\n\r");
        mymore(dos.con);
        endProgram(0);
    }
    MytempsBytes bytes;
    // A file shorter than the record counts as corrupted. Bytes past the record are never read.
    if (file.read(bytes.data(), bytes.size()) != bytes.size()) {
        TarqOut(dos.con, "`4ERROR!!! zolkvals.cfg file is corrupted! RE-BUILD IT\n\r");
        mymore(dos.con);
        endProgram(0);
    }
    *rec = decodeMytemps(bytes);
}

namespace {

// The record as every copy of the configuration file holds it.
ContentWriter recordWriter(const mytemps& rec) {
    // The record is encoded once, when the writer is made. The lambda holds its own bytes, so a
    // later change to rec does not alter what gets written.
    return [bytes = encodeMytemps(rec)](DosFile& out) { return out.write(bytes.data(), bytes.size()); };
}

}  // namespace

Failure saveConfigFile(Dos& dos, const char* name, const mytemps& rec) {
    return writeNewContent(ScreenWork(dos), name, nullptr, recordWriter(rec));
}

bool writeConfigFile(const DosFs& fs, const char* name, const mytemps& rec) {
    // putNewContent returns a failure when the write fails, so negating it gives true on success.
    return !putNewContent(fs, name, nullptr, recordWriter(rec));
}

void savetemps(Dos& dos, mytemps rec) {
    const Failure failure = saveConfigFile(dos, "zolkvals.cfg", rec);
    if (!failure) return;
    // A refusal means nothing was changed, so it is shown in red with the pause, without the ERROR
    // line.
    if (isRefusal(*failure)) {
        refusalThenPause(dos.con, *failure);
        return;
    }
    dos.con.cprintf("ERROR\n\r");
    sayWhy(dos.con, *failure);
    dos.con.cprintf("This is not working!");
    mymore(dos.con);
}

namespace {

// Text fields are emptied through their first byte only, while reservedBlock is zeroed whole.
// nodenum, thefile, varfile, useDropFile and disableLoad are not touched here.
void setCommonDefaults(mytemps* rec) {
    rec->rate = 20;
    rec->otherFile = rec->expertMode = rec->mailUserResults = rec->gotfairy = 0;
    rec->nshowstart = rec->nshowend = 0;
    rec->TempInt0 = rec->TempInt1 = rec->TempInt2 = rec->TempInt3 = 0;
    rec->TempDbl0 = rec->TempDbl1 = rec->TempDbl2 = rec->TempDbl3 = 0.0;
    for (char* text : {rec->names, rec->real_names, rec->theoptions, rec->theplace, rec->tarqsdir, rec->zolksdir,
                       rec->TempStr0, rec->TempStr1, rec->TempStr2, rec->TempStr3, rec->accnum})
        text[0] = '\0';
    std::memset(rec->reservedBlock, 0, sizeof rec->reservedBlock);
}

}  // namespace

void initmyt(mytemps* rec) {
    setCommonDefaults(rec);
    rec->disableLoad = 0;
}

void mytset(mytemps* rec) {
    setCommonDefaults(rec);
    rec->useDropFile = 0;
    // A new configuration starts with file copying delayed, unlike initmyt.
    rec->disableLoad = 1;
    rec->thefile[0] = '\0';
    rec->varfile[0] = '\0';
}

}  // namespace zolk
