/*
 * Draws the main menu from a table of entries and runs the screen of the entry picked, until the
 * entry without a screen, Quit, is chosen. Each entry holds its row, text, key and screen
 * function. The pointer moves between the first and last entry rows, and Enter picks the entry on
 * the pointer's row. runZolkcfge wraps the menu with the farewell and puts the text colours back.
 */
#include "menu.h"

#include <string>

#include "config/configure.h"
#include "config/installer.h"
#include "console/pointer.h"
#include "console/prompts.h"
#include "console/tarqout.h"
#include "files/board_files.h"
#include "fourth/fourth_screen.h"
#include "help/help.h"
#include "hostlist/unreinst.h"
#include "platform/keys.h"
#include "players/player_editor.h"

namespace zolk {

namespace {

// These bound the pointer and must stay equal to the rows of the first and last entries of
// kEntries.
constexpr int kFirstRow = 5;
constexpr int kLastRow = 11;

struct MenuEntry {
    int row;
    std::string text;
    char key;
    // A null screen ends the menu instead of running anything.
    void (*screen)(Dos&);
};

// Table order is search order in waitForChoice, and the last entry must stay Quit, the fallback
// for Enter.
const MenuEntry kEntries[] = {
    {5, "`2(`0I`2)nstall TARQ ZOLK!\n\r", 'I', DoInstall},
    {6, "`2(`0C`2)onfigue TARQ ZOLK\n\r", 'C', Configure},
    {7, "`2(`0U`2)ninstall/Reinstall Zolk in " + kHostList.spelled(Spelling::lowerCase), 'U', UnReInst},
    {8, "`2(`0M`2)aking major changes to Zolk", 'M', MakeHelp},
    {9, "`2(`0A`2)dd/Remove a 4thparty data file", 'A', FourthPart},
    {10, "`2(`0Z`2)olk player editor\n\r", 'Z', PlayerEditor},
    {11, "`2(`4Q`2)uit the program\n\r", 'Q', nullptr},
};

void drawMenu(Console& con, int pointpos) {
    con.setCursorShape(CursorShape::hidden);
    con.clrscr();
    con.cprintf("\n\r\n\r");
    TarqOut(con, "`%                          ** `0ZOLK CONFIGURE 1.17! `%**\n\r");
    for (const MenuEntry& entry : kEntries) {
        con.gotoxy(3, entry.row);
        TarqOut(con, entry.text);
    }
    drawPointer(con, pointpos);
}

// Waits for a menu key; Enter stands for the entry under the pointer.
const MenuEntry& waitForChoice(Console& con, int* pointpos) {
    for (;;) {
        const int choice = readMenuKey(con, pointpos, kFirstRow, kLastRow);
        for (const MenuEntry& entry : kEntries) {
            if (choice == entry.key) return entry;
            if (choice == key::enter && entry.row == *pointpos) return entry;
        }
        // Enter on a row that no entry holds picks the last entry, Quit.
        if (choice == key::enter) return kEntries[std::size(kEntries) - 1];
    }
}

}  // namespace

void menu(Dos& dos) {
    Console& con = dos.con;
    int pointpos = kFirstRow;
    con.clrscr();
    con.window(1, 1, 80, 25);
    // A missing configuration file runs the installer before the menu is first drawn.
    if (!FExists(dos.fs, kConfigFile.name)) DoInstall(dos);
    for (;;) {
        drawMenu(con, pointpos);
        const MenuEntry& choice = waitForChoice(con, &pointpos);
        // drawMenu hides the cursor, so it is shown again for the screen that runs; the next draw
        // hides it again.
        con.setCursorShape(CursorShape::normal);
        if (!choice.screen) break;
        choice.screen(dos);
    }
    // Light grey on black, the plain console colours, are restored before the program returns.
    con.textcolor(7);
    con.textbackground(0);
    con.cprintf("\n\r");
    con.setCursorShape(CursorShape::normal);
}

void runZolkcfge(Dos& dos) {
    Console& con = dos.con;
    menu(dos);
    con.gotoxy(1, 22);
    TarqOut(con, "\n\r\n\r`%Thank you for using this product!\n\r");
    con.textcolor(7);
    con.textbackground(0);
    con.cprintf("\n\r");
}

}  // namespace zolk
