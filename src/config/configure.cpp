/*
 * Runs the configuration screen. It loads the record from the current directory, then loops: draw
 * seven rows with a pointer, read a key, act on it. readMenuKey moves the pointer between rows 5
 * and 11, and Enter stands for the letter of the pointed row. Every change stays in the local
 * record until Q writes it through savetemps. Q is the only way out of the loop.
 */
#include "config/configure.h"

#include <optional>
#include <string>

#include "config/configfile.h"
#include "console/path_entry.h"
#include "console/pointer.h"
#include "console/prompts.h"
#include "console/tarqout.h"
#include "files/board_files.h"
#include "platform/keys.h"
#include "platform/shown_text.h"

namespace zolk {

namespace {

// Rows 5 to 11 hold items A to F and Q in that order. kFirstRow turns a pointer row into an index
// into "ABCDEFQ".
constexpr int kFirstRow = 5;
constexpr int kLastRow = 11;
constexpr int kLabelColumn = 3;
constexpr int kValueColumn = 30;
constexpr int kItemTextRow = 20;

// One of the four switches, items C to F.
struct Switch {
    const char* question;
    const char* yesMessage;
    const char* noMessage;
};

// Each switch carries its question and the message shown after a yes or after a no.
constexpr Switch kDelayCopy{"\n\r\n\r`0Delay file copying?(Y/N) [`5N`0]: ",
                            "\n\rOk tarqzolk will delay file copying.\n\r",
                            "\n\rOk tarqzolk will copy files in the beginning as usual.\n\r"};
constexpr Switch kDropFile{"\n\r\n\r`0Allow tarqzolk to use your bbs dropfile?(Y/N) [`5N`0]: ",
                           "\n\rOk tarqzolk will use your bbs drop file.\n\r",
                           "\n\rOk tarqzolk will not use your bbs drop file.\n\r"};
constexpr Switch kKillCredits{"\n\r\n\r`0Get rid of my credits screen?(Y/N) [`5N`0]: ", "\n\rOk it's gone.\n\r",
                              "\n\rAhhh thats good it is active.\n\r"};
constexpr Switch kKillGoodbyes{"\n\r\n\r`0Get rid of my closing screen(Y/N) [`5N`0]: ", "\n\rOk it's gone.\n\r",
                               "\n\rAhh good, it should run the closing screen.\n\r"};

// Asks the switch's question; the new value, 1 or 0.
int askSwitch(Console& con, const Switch& item) {
    // defaultNoPrompt takes the N shown in each question as the default answer.
    const bool yes = defaultNoPrompt(con, item.question);
    TarqOut(con, yes ? item.yesMessage : item.noMessage);
    return yes ? 1 : 0;
}

// Any nonzero flag reads as Yes.
const char* yesNo(int flag) { return flag ? "`%Yes" : "`%No"; }

void drawItem(Console& con, int row, const char* label, const char* value) {
    con.gotoxy(kLabelColumn, row);
    TarqOut(con, label);
    // A null value draws the label alone; the Q row uses this.
    if (!value) return;
    con.gotoxy(kValueColumn, row);
    TarqOut(con, value);
}

void drawScreen(Console& con, const mytemps& rec, int pointer) {
    con.setCursorShape(CursorShape::hidden);
    con.clrscr();
    TarqOut(con, "`%\n\r\n\r       Configuration...\n\r\n\r");
    // The directories as the file holds them, colour codes and all; a
    // control byte in them is shown, never obeyed.
    drawItem(con, 5, "`0(`5A`0)....Path to tarq:`%", screenSafe(fieldText(rec.tarqsdir)).c_str());
    drawItem(con, 6, "`0(`5B`0)....Path to tarq zolk:`%", screenSafe(fieldText(rec.zolksdir)).c_str());
    drawItem(con, 7, "`0(`5C`0)....Delay file copy:", yesNo(rec.disableLoad));
    drawItem(con, 8, "`0(`5D`0)....Use BBS drop file:", yesNo(rec.useDropFile));
    drawItem(con, 9, "`0(`5E`0)....Kill Credits:", yesNo(rec.nshowstart));
    drawItem(con, 10, "`0(`5F`0)....Kill Goodbyes:", yesNo(rec.nshowend));
    drawItem(con, 11, "`2(`4Q`2)uit and save changes...\n\r", nullptr);
    drawPointer(con, pointer);
}

template <std::size_t N>
void askDirectory(Dos& dos, const PathEntryUse& use, char (&field)[N]) {
    // A cancelled dialogue returns no value and leaves the field as it was.
    if (const std::optional<std::string> entry = pathEntryDialogue(dos, use)) setField(field, *entry);
}

}  // namespace

void Configure(Dos& dos) {
    Console& con = dos.con;
    int pointer = kFirstRow;
    mytemps rec = gettemps(dos, kCurrentDirectory);

    for (;;) {
        drawScreen(con, rec, pointer);
        // The cursor is hidden while the menu is drawn and shown again for the answers that
        // follow.
        int key = readMenuKey(con, &pointer, kFirstRow, kLastRow);
        con.setCursorShape(CursorShape::normal);
        // Enter becomes the letter of the pointed row: for example, pointer 8 gives index 8 − 5 =
        // 3, which is 'D'.
        if (key == key::enter) key = "ABCDEFQ"[pointer - kFirstRow];
        // Questions and answers are written from row 20, below the menu.
        con.gotoxy(1, kItemTextRow);
        con.cprintf("\n\r");
        switch (key) {
        case 'A': askDirectory(dos, configHostDirectory, rec.tarqsdir); break;
        case 'B': askDirectory(dos, configModuleDirectory, rec.zolksdir); break;
        // askSwitch returns 1 or 0, which is cast to each field's own stored type: char for C and
        // D, int16 for E and F.
        case 'C': rec.disableLoad = static_cast<char>(askSwitch(con, kDelayCopy)); break;
        case 'D': rec.useDropFile = static_cast<char>(askSwitch(con, kDropFile)); break;
        case 'E': rec.nshowstart = static_cast<std::int16_t>(askSwitch(con, kKillCredits)); break;
        case 'F': rec.nshowend = static_cast<std::int16_t>(askSwitch(con, kKillGoodbyes)); break;
        // Q saves and leaves even when savetemps has only reported a failure.
        case 'Q': savetemps(dos, rec); return;
        // Any other key just redraws the screen.
        default: break;
        }
    }
}

}  // namespace zolk
