/*
 * Turns PC text colours into what curses shows: colourDepthOf picks a depth from the terminal's
 * counts, and terminalColourOf and colourPairOf then use that depth to give a cell its curses
 * colours, attributes and pair number.
 */
#include "platform/terminal_colours.h"

namespace zolk {

namespace {

// Curses numbers: black 0, red 1, green 2, yellow 3, blue 4, magenta 5,
// cyan 6, white 7. The PC's brown is the terminal's (dark) yellow, its light
// grey the terminal's (dark) white.
constexpr short kCursesOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kTextColours16 = 16;
constexpr int kTextColours8 = 8;
constexpr int kBackgrounds = 8;

}  // namespace

ColourDepth colourDepthOf(bool hasColours, int colours, int colourPairs) {
    if (!hasColours || colours < 8) return ColourDepth::none;
    // Pairs run from 1 to 16×8 = 128 because curses keeps pair 0, so sixteen colours need more
    // than 128 pairs.
    if (colours >= 16 && colourPairs > kTextColours16 * kBackgrounds) return ColourDepth::sixteen;
    return ColourDepth::eight;
}

// PC 9 (light blue) gives kCursesOfPc[1] = 4, plus the bright bit 8, which makes 12.
short cursesColourOf(int pcColour) {
    const int base = pcColour & 7;
    return static_cast<short>(kCursesOfPc[base] + (pcColour & 8));
}

TerminalColour terminalColourOf(int pcFg, int pcBg, ColourDepth depth) {
    const bool bright = (pcFg & 8) != 0;
    switch (depth) {
    case ColourDepth::sixteen:
        return {cursesColourOf(pcFg & 15), cursesColourOf(pcBg & 7), false, false};
    case ColourDepth::eight:
        return {cursesColourOf(pcFg & 7), cursesColourOf(pcBg & 7), bright, false};
    case ColourDepth::none:
        break;
    }
    return {0, 0, bright, (pcBg & 7) != 0};
}

// With sixteen colours, curses fg 12 on bg 4 gives 1 + 4×16 + 12 = 77; with eight colours the
// highest pair is 1 + 7×8 + 7 = 64.
int colourPairOf(const TerminalColour& colour, ColourDepth depth) {
    switch (depth) {
    case ColourDepth::sixteen:
        return 1 + colour.bg * kTextColours16 + colour.fg;
    case ColourDepth::eight:
        return 1 + colour.bg * kTextColours8 + colour.fg;
    case ColourDepth::none:
        break;
    }
    return 0;
}

}  // namespace zolk
