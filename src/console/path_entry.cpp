#include "console/path_entry.h"

#include "console/prompts.h"
#include "console/tarqout.h"

namespace zolk {

namespace {

constexpr std::size_t kDirectoryChars = 79;  // a directory field holds 80 bytes
constexpr std::size_t kLineChars = 99;       // other entries fill 100-byte buffers

void hostDirectoryLines(Console& con) {
    con.textcolor(2);
    con.textbackground(0);
    con.cprintf("\n\rPlease enter the full path of ");
    con.textcolor(10);
    con.cprintf("tarq!\n\r");
    con.textcolor(5);
    con.cprintf("i.e - c:\\doors\\tarq\\     :");
}

// The configuration screen writes the first text in the colours in force:
// green the first time, light green when the confirmation prompt left it.
void configHostDirectoryLines(Console& con) {
    con.cprintf("\n\rPlease enter the full path of ");
    con.textcolor(10);
    con.textbackground(0);
    con.cprintf("tarq!\n\r");
    con.textcolor(5);
    con.cprintf("i.e - c:\\doors\\tarq\\     :");
}

void moduleDirectoryLines(Console& con) {
    con.textcolor(2);
    con.textbackground(0);
    con.cprintf("\n\rPlease enter the full path of ");
    con.textcolor(9);
    con.cprintf("Tarq ZOLK!...\n\r");
    con.textcolor(5);
    con.cprintf("i.e - c:\\tarqzolk\\     :");
}

void scriptFileLines(Console& con) {
    TarqOut(con, "\n\r\n\r`2Please enter the full path and name of the IGM...");
    TarqOut(con, "\n\r`5i.e - C:\\MYIGM\\MYTXT.DAT     `2:");
}

}  // namespace

const PathEntryUse installerHostDirectory{
    hostDirectoryLines,
    PathEnding::backslash,
    "3RDPARTY.DAT",
    "NOT FOUND ERROR:  Could not find the 3rdparty.dat file in that dir!\n\r",
    false,
    "`0Is this ok? (Y)es, (N)o, (C)ancel [`5N`0]: ",
    true,
    kDirectoryChars,
};

const PathEntryUse configHostDirectory{
    configHostDirectoryLines, PathEnding::backslash, nullptr, nullptr, false,
    "`0Is this ok?(Y/N) [`5N`0]: ", false, kDirectoryChars,
};

const PathEntryUse configModuleDirectory{
    moduleDirectoryLines, PathEnding::backslash, nullptr, nullptr, true,
    "`0Is this ok?(Y/N) [`5N`0]: ", false, kDirectoryChars,
};

const PathEntryUse fourthPartyScriptFile{
    scriptFileLines,
    PathEnding::noBackslash,
    "",
    "NOT FOUND ERROR:  Could not find the file in that dir!\n\r",
    false,
    "`0Is this ok? (Y)es, (N)o, (C)ancel [`5N`0]: ",
    true,
    kLineChars,
};

void installationCanceled(Console& con) {
    TarqOut(con, "\n\r\n\r`4WARNING`2:  `%Installation has been canceled`2!`7\n\r");
    mymore(con);
}

std::optional<std::string> pathEntryDialogue(Dos& dos, const PathEntryUse& use) {
    Console& con = dos.con;
    std::string entry;
    int answer = 'N';
    while (answer != 'Y' && answer != 'y') {
        if (use.offersCancel && (answer == 'C' || answer == 'c')) return std::nullopt;
        use.promptLines(con);
        entry = highlightedEntryField(con, use.maxChars);

        con.textcolor(4);
        con.textbackground(0);
        const bool endsInBackslash = !entry.empty() && entry.back() == '\\';
        if (entry.empty()) {
            con.cprintf("FORMAT ERROR:  You did not enter anything!\n\r");
        } else if (use.ending == PathEnding::backslash && !endsInBackslash) {
            con.cprintf("FORMAT ERROR:  You did not end your path in a \\ (backslash)\n\r");
        } else if (use.ending == PathEnding::noBackslash && endsInBackslash) {
            con.cprintf("FORMAT ERROR:  You did ended your path in a \\ (backslash)\n\r");
        } else if (use.existenceSuffix && !FExists(dos.fs, (entry + use.existenceSuffix).c_str())) {
            con.cprintf("%s", use.notFoundMessage);
        }
        if (use.blankRowAfterChecks) con.cprintf("\n\r");

        con.textcolor(2);
        con.textbackground(0);
        con.cprintf("You entered: ");
        con.textcolor(5);
        con.cprintf("%s\n\r", entry.c_str());
        con.textcolor(10);
        TarqOut(con, use.confirmation);
        answer = con.getche();
    }
    return entry;
}

}  // namespace zolk
