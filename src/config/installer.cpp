#include "config/installer.h"

#include <optional>
#include <string>

#include "config/configfile.h"
#include "console/failure_lines.h"
#include "console/path_entry.h"
#include "console/prompts.h"
#include "console/tarqout.h"
#include "files/curdr.h"
#include "hostlist/hostlist.h"
#include "platform/dos_names.h"
#include "platform/program_end.h"
#include "platform/shown_text.h"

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

// The module's directory as its DOS programs reach it, with its final
// backslash. A directory that they cannot reach, or whose command line
// would not fit the host's list, ends the installation before anything is
// written: stored, it would be cut or point nowhere.
std::string moduleDirectory(Dos& dos) {
    Console& con = dos.con;
    const std::optional<std::string> current = curdr(dos.fs);
    const std::string directory = current ? withFinalBackslash(*current) : std::string();
    if (!current || directory.size() > kModuleDirLimit.maxChars) {
        setColours(con, 4);
        con.cprintf("ERROR:  Zolk cannot be installed in this directory:\n\r%s\n\r",
                    screenSafe(current ? directory : dos.fs.currentDir()).c_str());
        if (!current)
            con.cprintf("It is on no drive of the drive table, so no DOS program can reach it!\n\r");
        else
            con.cprintf("It is %zu characters long; at most %zu fit before %s in 3RDPARTY.DAT!\n\r",
                        directory.size(), kModuleDirLimit.maxChars, kModuleDirLimit.followedBy);
        cancelInstallation(con);
    }
    warnOfNon83Names(con, directory, "NAME ERROR:  %s, in the module's directory, is no DOS 8.3 name!\n\r");
    return directory;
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
    const std::string moduleDir = moduleDirectory(dos);

    const std::optional<std::string> entry = pathEntryDialogue(dos, installerHostDirectory);
    if (!entry) cancelInstallation(con);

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
