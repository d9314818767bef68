#include "fourth/fourth_screen.h"

#include <optional>
#include <string>

#include "console/path_entry.h"
#include "console/pointer.h"
#include "console/tarqout.h"
#include "fourth/fourth_list.h"
#include "platform/keys.h"

namespace zolk {

namespace {

constexpr int kReturnRow = 5;
constexpr int kInstallRow = 6;
constexpr std::size_t kNameChars = 99;  // the name is read into a 100-byte buffer

// Draws the editor with the pointer on pointpos, pulled up to the last row
// when the list has become shorter; the number of entries listed.
int drawEditorOnce(Dos& dos, int* pointpos) {
    Console& con = dos.con;
    con.clrscr();
    TarqOut(con, "\n\r                   `%Fourth Party Editor!");
    TarqOut(con, "\n\r                     `0-=-=-=-=-=-=-=-\n\r");
    TarqOut(con, "\n\r  `2(`5R`2)eturn to main menu...");
    TarqOut(con, "\n\r  `2(`5I`2)nstall a 4th party IGM file...\n\r");
    const int numIGMs = ShowOtherOptions(dos, "");
    if (*pointpos > kInstallRow + numIGMs) *pointpos = kInstallRow + numIGMs;
    TarqOut(con, "\n\r                 `0-=-=-=-=-\n\r");
    TarqOut(con, "\n\r`5Please make a selection...Or enter a Number to remove that IGM.");
    drawPointer(con, *pointpos);
    return numIGMs;
}

// The same, drawn again whole while the reading of the list asked the
// operator something (the offer of a list's old content back), which stood
// in the middle of it and put its rows out of place.
int drawEditor(Dos& dos, int* pointpos) {
    for (;;) {
        const unsigned long asked = dos.con.keysAsked();
        const int numIGMs = drawEditorOnce(dos, pointpos);
        if (dos.con.keysAsked() == asked) return numIGMs;
    }
}

// Waits for an accepted key, moving the pointer on the arrows; Enter gives
// the key of the row under the pointer.
char waitForChoice(Console& con, int* pointpos, int numIGMs) {
    const int lastRow = kInstallRow + numIGMs;
    for (;;) {
        const int choice = readMenuKey(con, pointpos, kReturnRow, lastRow);
        if (choice == 'I' || choice == 'R') return static_cast<char>(choice);
        if (choice >= '1' && choice < '1' + numIGMs) return static_cast<char>(choice);
        if (choice == key::enter) {
            if (*pointpos == kReturnRow) return 'R';
            if (*pointpos == kInstallRow) return 'I';
            return static_cast<char>('1' + (*pointpos - kInstallRow - 1));
        }
    }
}

}  // namespace

void FourthPart(Dos& dos) {
    int pointpos = kReturnRow;
    for (;;) {
        const int numIGMs = drawEditor(dos, &pointpos);
        const char choice = waitForChoice(dos.con, &pointpos, numIGMs);
        if (choice == 'R') return;
        if (choice == 'I')
            InIGM(dos);
        else
            OutIGM(dos, choice);
    }
}

void InIGM(Dos& dos) {
    Console& con = dos.con;
    con.clrscr();
    const std::optional<std::string> path = pathEntryDialogue(dos, fourthPartyScriptFile);
    if (!path) {
        installationCanceled(con);
        return;
    }
    std::string name;
    while (name.empty()) {
        TarqOut(con, "\n\r`5Now enter the name to place in menu...using tarq color codes.\n\r");
        TarqOut(con, "`2 > ");
        name = con.readLine(kNameChars);
    }
    Install4th(dos, (*path + "\n").c_str(), (name + "\n").c_str());
}

void OutIGM(Dos& dos, char otherCh) {
    std::string otherfile;
    GetNameOfOther(dos, otherfile, otherCh);
    Remove4th(dos, otherfile, otherCh - '0');
}

}  // namespace zolk
