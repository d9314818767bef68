/*
 * Checks how the sixteen PC text colours map onto curses at three colour depths. cursesColourOf
 * gives a PC colour's curses number. terminalColourOf turns a PC foreground and background into
 * the colours and two flags used at a depth. colourDepthOf picks that depth from what the terminal
 * reports. colourPairOf numbers the pair that each resulting look needs.
 */
#include "platform/terminal_colours.h"

#include <gtest/gtest.h>

#include <set>

#define NCURSES_NOMACROS
#include <curses.h>

namespace zolk {
namespace {

TEST(TerminalColours, PcColoursTakeTheirCursesNumbers) {
    // Indexed by PC colour, whose order differs from curses's: PC 1 must give COLOR_BLUE and PC 9
    // must give COLOR_BLUE + 8.
    const short expected[16] = {COLOR_BLACK,     COLOR_BLUE,        COLOR_GREEN,      COLOR_CYAN,
                                COLOR_RED,       COLOR_MAGENTA,     COLOR_YELLOW,     COLOR_WHITE,
                                COLOR_BLACK + 8, COLOR_BLUE + 8,    COLOR_GREEN + 8,  COLOR_CYAN + 8,
                                COLOR_RED + 8,   COLOR_MAGENTA + 8, COLOR_YELLOW + 8, COLOR_WHITE + 8};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(cursesColourOf(pc), expected[pc]) << "PC colour " << pc;
}

// At eight colours a bright foreground drops to its dark curses colour with the third field set,
// so PC 10 gives COLOR_GREEN plus that flag. At depth none both colours are 0 and only the flags
// remain.
TEST(TerminalColours, BrightColoursBecomeBoldWhereThereAreOnlyEight) {
    const struct {
        int fg, bg;
        ColourDepth depth;
        TerminalColour expected;
    } cases[] = {
        {15, 0, ColourDepth::sixteen, {COLOR_WHITE + 8, COLOR_BLACK, false, false}},
        {15, 0, ColourDepth::eight, {COLOR_WHITE, COLOR_BLACK, true, false}},
        {7, 0, ColourDepth::eight, {COLOR_WHITE, COLOR_BLACK, false, false}},
        {10, 0, ColourDepth::eight, {COLOR_GREEN, COLOR_BLACK, true, false}},
        {6, 1, ColourDepth::sixteen, {COLOR_YELLOW, COLOR_BLUE, false, false}},
        {14, 1, ColourDepth::eight, {COLOR_YELLOW, COLOR_BLUE, true, false}},
        {15, 1, ColourDepth::none, {0, 0, true, true}},
        {2, 0, ColourDepth::none, {0, 0, false, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(terminalColourOf(c.fg, c.bg, c.depth), c.expected) << "PC " << c.fg << " on " << c.bg;
}

// Sixteen needs more than 128 pairs: 256 colours with 129 pairs gives sixteen, with 128 gives
// eight, and 2 colours gives none.
TEST(TerminalColours, DepthFollowsColoursAndPairs) {
    EXPECT_EQ(colourDepthOf(true, 256, 65536), ColourDepth::sixteen);
    EXPECT_EQ(colourDepthOf(true, 16, 256), ColourDepth::sixteen);
    EXPECT_EQ(colourDepthOf(true, 256, 129), ColourDepth::sixteen);
    EXPECT_EQ(colourDepthOf(true, 256, 128), ColourDepth::eight);
    EXPECT_EQ(colourDepthOf(true, 8, 64), ColourDepth::eight);
    EXPECT_EQ(colourDepthOf(true, 2, 2), ColourDepth::none);
    EXPECT_EQ(colourDepthOf(false, 0, 0), ColourDepth::none);
}

// Each distinct look over foregrounds 0–15 on backgrounds 0–7 needs its own pair above 0, curses's
// fixed default pair. That is 16×8=128 looks at sixteen and 8×8=64 at eight.
TEST(TerminalColours, EveryColourHasAPairOfItsOwnAndNeverPairZero) {
    for (ColourDepth depth : {ColourDepth::sixteen, ColourDepth::eight}) {
        std::set<int> pairs;
        std::set<std::pair<short, short>> looks;
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 16; ++fg) {
                const TerminalColour colour = terminalColourOf(fg, bg, depth);
                const int pair = colourPairOf(colour, depth);
                EXPECT_GE(pair, 1);
                EXPECT_LE(pair, depth == ColourDepth::sixteen ? 128 : 64);
                // Only a look's first sighting is checked, because at eight colours PC 7 and PC 15
                // share one look and so one pair.
                if (looks.insert({colour.fg, colour.bg}).second) {
                    EXPECT_TRUE(pairs.insert(pair).second);
                }
            }
        EXPECT_EQ(pairs.size(), depth == ColourDepth::sixteen ? 128u : 64u);
    }
    // Without colour no pair is set up, so the pair is 0.
    EXPECT_EQ(colourPairOf(terminalColourOf(15, 1, ColourDepth::none), ColourDepth::none), 0);
}

}  // namespace
}  // namespace zolk
