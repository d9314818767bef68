/*
 * Draws the player editor's screens from one table of lines. Each line holds a label's position,
 * its value column, its kind, its key, its prompt and a member pointer into zolkUser. The editor
 * uses the same table through lineOfKey and fitsItsColumn. drawPlayerScreen clears and redraws
 * everything on each call: title, position, every label and value, then the command lines.
 */
#include "players/player_screen.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "console/tarqout.h"
#include "files/board_files.h"

namespace zolk {

namespace {

// Fields in order are col, row, valueCol, label, kind, key, prompt, real member, number member.
// Nick has key 0, so no key reaches it, and its value comes from the host record. Flags and counts
// use the number member; reals use the real one.
constexpr PlayerLine kLines[] = {
    {3, 5, 15, "`0(`5N`0)ame:`%", LineKind::name, 'N', "\n\r\n\rNew Name: "},
    {3, 6, 15, "   `9Nick:`%", LineKind::nick, 0, nullptr},
    {3, 7, 25, "`0(`5J`0)ousting skill:`%", LineKind::real, 'J', "\n\r\n\rJousting Skill: ", &zolkUser::skill},
    {3, 8, 25, "`0(`5E`0)xperience:`%", LineKind::real, 'E', "\n\r\n\rZolk Exp: ", &zolkUser::ZolkExp},
    {3, 9, 25, "`0(`5S`0)trength:`%", LineKind::real, 'S', "\n\r\n\rStrength: ", &zolkUser::Strength},
    {3, 10, 25, "`0(`5D`0)efence:`%", LineKind::real, 'D', "\n\r\n\rDefence: ", &zolkUser::Defence},

    {40, 5, 60, "`0(`5H`0)eroic Deed:`%", LineKind::flag, 'H', nullptr, nullptr, &zolkUser::deeddone},
    {40, 6, 60, "`0(`5T`0)urns jousting:`%", LineKind::count, 'T', "\n\r\n\rTurns Jousting: ", nullptr,
     &zolkUser::Joust},
    {40, 7, 60, "`0(`5V`0)isited Lan:`%", LineKind::flag, 'V', nullptr, nullptr, &zolkUser::vLan},
    // Its value texts begin with the white of the other labels' ends.
    {40, 8, 60, "`0(`5B`0)een to Lisa:", LineKind::flag, 'B', nullptr, nullptr, &zolkUser::vLisa},
    {40, 9, 60, "`0(`5W`0)as Trained:`%", LineKind::flag, 'W', nullptr, nullptr, &zolkUser::trained},
    {40, 10, 60, "`0(`5G`0)ambled:`%", LineKind::flag, 'G', nullptr, nullptr, &zolkUser::GambledYet},
    {40, 11, 55, "`0(`5Z`0)olk money:`%", LineKind::real, 'Z', "\n\r\n\rZolk money on hand: ", &zolkUser::ZolkGold},
    {40, 12, 55, "`0(`5I`0)n bank:`%", LineKind::real, 'I', "\n\r\n\rMoney In Bank: ", &zolkUser::BankGold},

    {3, 11, 25, "`0(`51`0) Saved Princess:`%", LineKind::flag, '1', nullptr, nullptr, &zolkUser::savedpr},
    {3, 12, 25, "`0(`52`0) Had Drink:`%", LineKind::flag, '2', nullptr, nullptr, &zolkUser::HadDrink},
    {3, 13, 25, "`0(`53`0) Talked, Zizuzav:`%", LineKind::flag, '3', nullptr, nullptr, &zolkUser::TalkedTris},
    {3, 14, 25, "`0(`54`0) Had Beer:`%", LineKind::flag, '4', nullptr, nullptr, &zolkUser::HadFlatBeer},
    {3, 15, 25, "`0(`55`0) Used Washroom:`%", LineKind::flag, '5', nullptr, nullptr, &zolkUser::WashroomYet},
    {3, 16, 25, "`0(`56`0) Had Special:`%", LineKind::flag, '6', nullptr, nullptr, &zolkUser::hadspecial},
    {3, 17, 25, "`0(`57`0) Had Vegitable:`%", LineKind::flag, '7', nullptr, nullptr, &zolkUser::hadvegg},
};

// The cursor stays hidden while drawing; the editor sets it back to normal after each key.
void startScreen(Console& con) {
    con.setCursorShape(CursorShape::hidden);
    con.clrscr();
    con.cprintf("\n\r\n\r");
    drawEditorTitle(con);
}

void drawValue(Console& con, const PlayerLine& line, const zolkUser& player, const tarquser& host) {
    switch (line.kind) {
    case LineKind::name:
        TarqOutStored(con, playerName(player));
        break;
    case LineKind::nick:
        TarqOutStored(con, nickname(host));
        break;
    case LineKind::real:
        con.cputs(realShown(player.*line.real));
        break;
    case LineKind::count:
        con.cprintf("%d", player.*line.number);
        break;
    case LineKind::flag:
        TarqOut(con, player.*line.number ? "`%Yes" : "`%No");
        break;
    }
}

}  // namespace

// "%.0f" prints the whole number with no exponent. Even -1.7e308, a minus sign and 309 digits,
// fits in the 400 bytes.
std::string realShown(double value) {
    char text[400];  // the widest double has 309 digits
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// The value may run up to the next label on its row. Jousting skill is at row 7 with values at 25,
// and the Turns label is at 40. That leaves 15 characters: 999999999999999 fits, while 1e15 or a
// minus sign on fifteen digits does not.
bool fitsItsColumn(const PlayerLine& line, double value) {
    int end = kScreenWidth + 1;  // the first column the value must not reach
    for (const PlayerLine& other : kLines)
        if (other.row == line.row && other.col > line.valueCol && other.col < end) end = other.col;
    // NaN and infinities are refused before the width is measured.
    return std::isfinite(value) && realShown(value).size() <= static_cast<std::size_t>(end - line.valueCol);
}

std::span<const PlayerLine> editorLines() { return kLines; }

// Key 0 marks a line with no key, and the first match wins. Keys are compared as given; the editor
// passes them in upper case.
const PlayerLine* lineOfKey(int key) {
    for (const PlayerLine& line : kLines)
        if (line.key != 0 && line.key == key) return &line;
    return nullptr;
}

void drawEditorTitle(Console& con) { TarqOut(con, "`%                          ** `0PLAYER EDITOR v1.17!`%**\n\r"); }

void drawPlayerScreen(Console& con, int position, const zolkUser& player, const tarquser& host) {
    startScreen(con);
    TarqOut(con, "`%                             `2File Position: [`%");
    con.cprintf("%d", position);
    TarqOut(con, "`2]\n\r");
    for (const PlayerLine& line : kLines) {
        con.gotoxy(line.col, line.row);
        TarqOut(con, line.label);
        con.gotoxy(line.valueCol, line.row);
        drawValue(con, line, player, host);
    }
    con.gotoxy(3, 19);
    TarqOut(con, "`2(`5]`2) Advance one          (`5[`2) Back one");
    con.gotoxy(3, 20);
    TarqOut(con, "`2(`5X`2) Delete this player");
    con.gotoxy(3, 21);
    TarqOut(con, "`2(`4Q`2)uit and save changes...\n\r");
}

void drawNoPlayerScreen(Console& con) {
    startScreen(con);
    con.gotoxy(3, 5);
    TarqOut(con, std::string("`%No players in ") + kModulePlayers.name + ".");
    con.gotoxy(3, 21);
    TarqOut(con, "`2(`4Q`2)uit\n\r");
}

}  // namespace zolk
