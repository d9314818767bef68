#pragma once
// How the PC's sixteen text colours and eight backgrounds are shown on a
// terminal. Curses numbers its colours in another order than the PC (curses 1
// is red, PC 1 is blue), and many terminals have only eight colours, where the
// bright half of the PC colours becomes bold text.

namespace zolk {

enum class ColourDepth { none, eight, sixteen };

// What a terminal offers, from its colour and colour-pair counts. Sixteen
// colours need a pair for every text colour on every background.
ColourDepth colourDepthOf(bool hasColours, int colours, int colourPairs);

struct TerminalColour {
    short fg = 0;  // curses colour numbers
    short bg = 0;
    bool bold = false;
    bool reverse = false;  // stands for a background where there are no colours
    bool operator==(const TerminalColour&) const = default;
};

// The curses colour of a PC colour number 0-15 (8-15 are the bright ones,
// curses 8-15 on a sixteen-colour terminal).
short cursesColourOf(int pcColour);

TerminalColour terminalColourOf(int pcFg, int pcBg, ColourDepth depth);

// The colour pair that shows a colour: one pair for each text colour on each
// background, never pair 0 (which curses keeps for itself). 0 where there are
// no colours.
int colourPairOf(const TerminalColour& colour, ColourDepth depth);

}  // namespace zolk
