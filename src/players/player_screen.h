#pragma once
// What the player editor shows: its lines, in the order they are drawn, and
// the keys that change them.
#include <cstdint>
#include <span>
#include <string>

#include "platform/console.h"
#include "players/tarq_user.h"
#include "players/zolk_user.h"

namespace zolk {

enum class LineKind { name, nick, real, count, flag };

struct PlayerLine {
    int col;  // where the label starts
    int row;
    int valueCol;
    const char* label;
    LineKind kind;
    char key;            // the command key that changes it; 0 for none
    const char* prompt;  // the entry prompt of a name, real or count
    double zolkUser::*real = nullptr;
    std::int16_t zolkUser::*number = nullptr;  // a flag or the count
};

// Every line, in the order it is drawn: what the editor shows and changes.
std::span<const PlayerLine> editorLines();
// The line that a command key changes, or none.
const PlayerLine* lineOfKey(int key);

// How a real shows on the screen: rounded to a whole number, no point.
std::string realShown(double value);
// A real that the line can show: finite, and short enough to stand in its
// value column without reaching the next label to its right (or the row's
// end).
bool fitsItsColumn(const PlayerLine& line, double value);

// The title line, written at the cursor (row 3 after a clear and two line
// ends).
void drawEditorTitle(Console& con);
// The whole screen of a player, with the cursor hidden; the cursor is left
// at column 1 of row 22, below the menu lines. The lines are drawn in this
// order: the left column's rows 5 to 10, the right column, the left
// column's rows 11 to 17; a value long enough to reach the next column is
// overwritten by what is drawn there later.
void drawPlayerScreen(Console& con, int position, const zolkUser& player, const tarquser& host);
// The screen when the file holds no player: Q is the only way on.
void drawNoPlayerScreen(Console& con);

}  // namespace zolk
