/*
 * Asks the operator for a path in four set-ups that differ in prompt, ending rule, existence
 * check, field size and warnings, and loops until a Y is typed. Each pass writes the prompt lines,
 * reads the entry into the highlighted field, and reports at most one format or existence error in
 * red. Where the use names a directory limit, it then adds the DOS length and 8.3 warnings, echoes
 * the entry and asks. The errors only warn: the operator may still confirm a flawed entry.
 */
#include "console/path_entry.h"

#include "console/prompts.h"
#include "console/tarqout.h"
#include "files/board_files.h"
#include "platform/dos_names.h"
#include "platform/shown_text.h"

namespace zolk {

namespace {

// One less than the buffer, leaving room for its terminator.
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

// The directories are read by the host game and the module's game program,
// which put a file name behind them: each use warns of a directory too long
// for that, and of names that those DOS programs cannot take.
const PathEntryUse installerHostDirectory{
    .promptLines = hostDirectoryLines,
    .ending = PathEnding::backslash,
    .existenceSuffix = kHostList.name,
    .notFoundMessage =
        "NOT FOUND ERROR:  Could not find the " + kHostList.spelled(Spelling::lowerCase) + " file in that dir!\n\r",
    .blankRowAfterChecks = false,
    .confirmation = "`0Is this ok? (Y)es, (N)o, (C)ancel [`5N`0]: ",
    .offersCancel = true,
    .maxChars = kDirectoryChars,
    .dirLimit = &kHostDirLimit,
};

// No existence check here, so the empty notFoundMessage is never written.
const PathEntryUse configHostDirectory{
    .promptLines = configHostDirectoryLines,
    .ending = PathEnding::backslash,
    .existenceSuffix = nullptr,
    .notFoundMessage = {},
    .blankRowAfterChecks = false,
    .confirmation = "`0Is this ok?(Y/N) [`5N`0]: ",
    .offersCancel = false,
    .maxChars = kDirectoryChars,
    .dirLimit = &kHostDirLimit,
};

const PathEntryUse configModuleDirectory{
    .promptLines = moduleDirectoryLines,
    .ending = PathEnding::backslash,
    .existenceSuffix = nullptr,
    .notFoundMessage = {},
    .blankRowAfterChecks = true,
    .confirmation = "`0Is this ok?(Y/N) [`5N`0]: ",
    .offersCancel = false,
    .maxChars = kDirectoryChars,
    .dirLimit = &kModuleDirLimit,
};

// The empty suffix makes the existence check test the entry itself, the file's full path. With no
// dirLimit, there are no length or 8.3 warnings.
const PathEntryUse fourthPartyScriptFile{
    .promptLines = scriptFileLines,
    .ending = PathEnding::noBackslash,
    .existenceSuffix = "",
    .notFoundMessage = "NOT FOUND ERROR:  Could not find the file in that dir!\n\r",
    .blankRowAfterChecks = false,
    .confirmation = "`0Is this ok? (Y)es, (N)o, (C)ancel [`5N`0]: ",
    .offersCancel = true,
    .maxChars = kLineChars,
};

void warnOfNon83Names(Console& con, std::string_view dosPath, const char* lineFormat) {
    con.textcolor(4);
    con.textbackground(0);
    for (const std::string& name : non83Parts(dosPath)) con.cprintf(lineFormat, screenSafe(name).c_str());
}

void installationCanceled(Console& con) {
    TarqOut(con, "\n\r\n\r`4WARNING`2:  `%Installation has been canceled`2!`7\n\r");
    mymore(con);
}

std::optional<std::string> pathEntryDialogue(Dos& dos, const PathEntryUse& use) {
    Console& con = dos.con;
    std::string entry;
    // Starting at 'N' makes the loop run at least once, and the cancel test cannot fire before the
    // first prompt.
    int answer = 'N';
    while (answer != 'Y' && answer != 'y') {
        // A C or c typed at the previous confirmation ends the dialogue with no line. Where Cancel
        // is not offered, C counts as a No and the prompt comes again.
        if (use.offersCancel && (answer == 'C' || answer == 'c')) return std::nullopt;
        use.promptLines(con);
        entry = highlightedEntryField(con, use.maxChars);

        con.textcolor(4);
        con.textbackground(0);
        // Worked out before the chain; the emptiness test guards back(), which is undefined on an
        // empty string.
        const bool endsInBackslash = !entry.empty() && entry.back() == '\\';
        if (entry.empty()) {
            con.cprintf("FORMAT ERROR:  You did not enter anything!\n\r");
        } else if (use.ending == PathEnding::backslash && !endsInBackslash) {
            con.cprintf("FORMAT ERROR:  You did not end your path in a \\ (backslash)\n\r");
        } else if (use.ending == PathEnding::noBackslash && endsInBackslash) {
            con.cprintf("FORMAT ERROR:  You did ended your path in a \\ (backslash)\n\r");
        } else if (use.existenceSuffix && !FExists(dos.fs, (entry + use.existenceSuffix).c_str())) {
            con.cprintf("%s", use.notFoundMessage.c_str());
        }
        // Whatever the first check found: what the host game and the
        // module's game program, DOS programs both, will make of the entry.
        if (use.dirLimit) {
            // kHostDirLimit allows 80 - 1 - 12 = 67 characters, so a 68-character host directory
            // gets this line.
            if (entry.size() > use.dirLimit->maxChars)
                con.cprintf("LENGTH ERROR:  The path has %zu characters; at most %zu fit before %s!\n\r",
                            entry.size(), use.dirLimit->maxChars, use.dirLimit->followedBy);
            warnOfNon83Names(con, entry, kTypedNon83Line);
        }
        if (use.blankRowAfterChecks) con.cprintf("\n\r");

        con.textcolor(2);
        con.textbackground(0);
        con.cprintf("You entered: ");
        con.textcolor(5);
        con.cprintf("%s\n\r", entry.c_str());
        con.textcolor(10);
        TarqOut(con, use.confirmation);
        // Any other key, Enter included, takes the loop round again with a fresh prompt; only Y or
        // y leaves with the entry.
        answer = con.getche();
    }
    return entry;
}

}  // namespace zolk
