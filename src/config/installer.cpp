#include "config/installer.h"

#include <optional>
#include <string>

#include "config/configfile.h"
#include "console/path_entry.h"
#include "console/prompts.h"
#include "console/tarqout.h"
#include "files/curdr.h"
#include "hostlist/hostlist.h"
#include "platform/program_end.h"

namespace zolk {

namespace {

constexpr const char* kConfigFile = "ZOLKVALS.CFG";

// Nothing has been written when the operator gives up, so the program just
// ends.
[[noreturn]] void cancelInstallation(Console& con) {
    installationCanceled(con);
    con.textcolor(7);
    con.textbackground(0);
    con.clrscr();
    endProgram(0);
}

void setColours(Console& con, int text) {
    con.textcolor(text);
    con.textbackground(0);
}

}  // namespace

void DoInstall(Dos& dos) {
    Console& con = dos.con;
    con.setCursorShape(CursorShape::normal);
    con.clrscr();
    setColours(con, 15);
    con.cprintf("\n\r\n\r       Welcome to the installer...\n\r\n\r");
    setColours(con, 10);
    if (FExists(dos.fs, kConfigFile)) {
        con.cprintf("TARQ ZOLK CONFIG FILE ALREADY EXISTS!\n\r");
    } else {
        con.cprintf("  Tarq zolk config file not found...if this is the\n\r");
        con.cprintf("time you have installed it, then this is normal...\n\r");
        con.cprintf("If the zolkvals.cfg does exist, perhaps your not running\n\r");
        con.cprintf("the config program from zolk's directory.\n\r\n\r");
    }
    if (!defaultYesPrompt(con, "`0Create/replace the configs file now? (Y/N) [`5Y`0]: ")) cancelInstallation(con);
    GetVals(dos);
    setColours(con, 7);
    con.setCursorShape(CursorShape::hidden);
}

void GetVals(Dos& dos) {
    Console& con = dos.con;
    mytemps rec;
    initmyt(&rec);
    mytset(&rec);
    setColours(con, 5);
    con.cprintf("-=-=-=-=-INSTALLING TARQ ZOLK-=-=-=-=-\n\r\n\r");

    const std::optional<std::string> entry = pathEntryDialogue(dos, installerHostDirectory);
    if (!entry) cancelInstallation(con);
    const std::string moduleDir = curdr(dos.fs) + "\\";

    setField(rec.tarqsdir, *entry);
    setField(rec.zolksdir, moduleDir);
    rec.useDropFile = 0;
    rec.disableLoad = 1;
    // The old file stays whole until the new one is complete, so a failed
    // write never leaves a cut configuration behind.
    if (const Failure failure = saveConfigFile(dos, kConfigFile, rec)) {
        con.cprintf("ERROR: Cannot open file: %s\n\r", kConfigFile);
        sayWhy(con, *failure);
    } else {
        setColours(con, 2);
        con.cprintf("\n\rThe file: zolkvals.cfg has now been created!\n\r");
    }

    setColours(con, 10);
    if (defaultYesPrompt(con, "\n\r`0Add to tarq's 3rdparty.dat now? (Y/N) [`5Y`0]: ")) {
        TarqOut(con, "\n\r`%About to edit 3rdparty.dat`7...\n\r");
        DatAdd(dos, entry->c_str(), moduleDir.c_str());
    }
}

}  // namespace zolk
