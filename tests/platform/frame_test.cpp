/*
 * Exercises Frame's equality, its list of differing cells and its printed form, all built on the
 * frame that written() leaves. Each comparison case copies that frame, changes one thing in the
 * copy, and checks ==, then checks changedCells in both argument orders. changedCells reports only
 * cells, so a change of the cursor alone gives an empty list while == still fails. The printed
 * form is checked directly and through the message of a failed EXPECT_EQ.
 */
#include "platform/frame.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "platform/screen.h"

namespace zolk {
namespace {

// A frame with text in two colours on it and the cursor away from home.
Frame written() {
    Screen s;
    s.gotoxy(3, 2);
    s.cputs("Zolk");
    s.textcolor(14);
    s.textbackground(1);
    s.gotoxy(70, 25);
    s.cputs("last");
    s.gotoxy(40, 12);
    // "Zolk" sits in columns 3 to 6 of row 2 in the default colours, "last" in columns 70 to 73 of
    // row 25 in 14/1, and the cursor at (40, 12).
    return s.frame();
}

TEST(Frame, ComparesEveryCellAndTheCursorAndTellsWhichCellsDiffer) {
    const struct Case {
        const char* what;
        std::function<void(Frame&)> change;
        std::vector<CellPlace> changed;  // empty and the frames still differ: the cursor does
        bool equal;
    } cases[] = {
        {"identical frames", [](Frame&) {}, {}, true},
        {"one cell's glyph", [](Frame& f) { f.cell(4, 2).ch = 'X'; }, {{4, 2}}, false},
        {"one cell's text colour", [](Frame& f) { f.cell(4, 2).fg = 15; }, {{4, 2}}, false},
        {"one blank cell's background", [](Frame& f) { f.cell(1, 1).bg = 4; }, {{1, 1}}, false},
        {"a cell written again as it was", [](Frame& f) { f.cell(71, 25) = Cell{'a', 14, 1}; }, {}, true},
        {"the first and the last cell, told in reading order",
         [](Frame& f) {
             // The last cell is changed before the first, so the expected list shows that
             // changedCells reports in reading order, not in the order of the changes.
             f.cell(80, 25).ch = '!';
             f.cell(1, 1).ch = '!';
         },
         {{1, 1}, {80, 25}},
         false},
        {"the cursor's place", [](Frame& f) { f.placeCursor(41, 12); }, {}, false},
        {"the cursor hidden", [](Frame& f) { f.setCursorShape(CursorShape::hidden); }, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Frame before = written();
        Frame after = before;
        c.change(after);
        EXPECT_EQ(before == after, c.equal);
        // Asking in both orders checks that changedCells gives the same list whichever frame comes
        // first.
        EXPECT_EQ(changedCells(before, after), c.changed);
        EXPECT_EQ(changedCells(after, before), c.changed);
    }
}

TEST(Frame, PrintsTheCursorAndEachRowThatIsNotBlankWithItsColours) {
    Screen s;
    s.gotoxy(3, 2);
    s.textcolor(14);
    s.textbackground(1);
    s.cputs("A");
    s.putGlyph('\a');
    s.cputs("\\");
    std::ostringstream printed;
    // putGlyph stores the bell as a glyph without ringing it, so it prints as \x07, and the
    // backslash is printed escaped. The runs cover the row: 2 cells of 7/0, then A, the bell and
    // the backslash in 14/1, then 75 more of 7/0, 80 in all. Three cells from column 3 leave the
    // cursor at (6, 2).
    printed << s.frame();
    EXPECT_EQ(printed.str(),
              "cursor at (6, 2) shown\n"
              "  row 2 \"  A\\x07\\\" in 7/0*2 14/1*3 7/0*75\n"
              "  (other rows blank)");

    std::ostringstream blank;
    blank << Frame{};
    EXPECT_EQ(blank.str(), "cursor at (1, 1) shown, every row blank");
}

TEST(Frame, AFailedComparisonShowsBothFrames) {
    Frame moved = written();
    moved.placeCursor(1, 1);
    // EXPECT_NONFATAL_FAILURE needs the message to contain the given text, so the two checks show
    // that both frames, with cursors (40, 12) and (1, 1), are printed.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(moved, written()), "cursor at (40, 12) shown\n  row 2 \"  Zolk\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(moved, written()), "cursor at (1, 1) shown\n  row 2 \"  Zolk\"");
}

}  // namespace
}  // namespace zolk
