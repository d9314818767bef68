#include "console/tarqout.h"

namespace zolk {

namespace {

// The text colour of a code character, or -1 for a character that is no code.
int colourOfCode(char code) {
    switch (code) {
    case '0': return 10;
    case '1': return 1;
    case '2': return 2;
    case '3': return 3;
    case '4': return 4;
    case '5': return 5;
    case '6': return 6;
    case '7': return 7;
    case '8': return 8;
    case '9': return 9;
    case '!': return 11;
    case '@': return 12;
    case '#': return 13;
    case '$': return 14;
    case '%': return 15;
    case '_': return 15;
    case '.': return 2;
    default: return -1;
    }
}

// Walks a text as the colour codes rule: a code after a single backtick
// selects its colour, a backtick is shown only after another one, and
// every other character is shown.
template <typename Show>
void walkColourCodes(Console& con, std::string_view text, Show show) {
    char previous = '\0';
    char beforePrevious = '\0';
    for (const char c : text) {
        if (colourOfCode(c) >= 0 && previous == '`' && beforePrevious != '`') {
            changecolor(con, c);
        } else if (c != '`' || previous == '`') {
            show(c);
        }
        beforePrevious = previous;
        previous = c;
    }
}

}  // namespace

void changecolor(Console& con, char thecolor) {
    if (const int colour = colourOfCode(thecolor); colour >= 0) con.textcolor(colour);
}

void TarqOut(Console& con, const char* theoutput) {
    walkColourCodes(con, theoutput, [&](char c) { con.cprintf("%c", c); });
}

void TarqOutStored(Console& con, std::string_view stored) {
    walkColourCodes(con, stored, [&](char c) { con.putGlyph(static_cast<std::uint8_t>(c)); });
}

}  // namespace zolk
