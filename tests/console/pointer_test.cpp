/*
 * Tests drawPointer and posPointer, which move a row marker up and down inside a range of rows.
 * For up and down keys posPointer updates the row through its pointer argument, wrapping between
 * the ends of the range. It erases the old marker and draws the new one in the colours then in
 * force. Other key codes tested leave the screen, the colours and the row as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/pointer.h"
#include "platform/keys.h"
#include "support/machine.h"

namespace zolk::test {
namespace {

struct PointerMove {
    int from;
    int code;
    int to;
};

class PointerMoves : public ::testing::TestWithParam<PointerMove> {};

TEST_P(PointerMoves, ErasesTheOldRowAndDrawsTheNewOneInTheColoursInForce) {
    Machine m;
    const PointerMove& move = GetParam();
    // The marker is first drawn in colour 2; the colours then change to 14 on 1, so the test can
    // see that the move uses the later ones.
    m.con.textcolor(2);
    drawPointer(m.con, move.from);
    m.con.textcolor(14);
    m.con.textbackground(1);
    int row = move.from;
    // Rows 5 to 11 bound the movement; up from 5 wraps to 11, and down from 11 wraps to 5.
    posPointer(m.con, &row, 5, 11, move.code);
    EXPECT_EQ(row, move.to);
    EXPECT_EQ(m.con.frame().cell(1, move.from), (Cell{' ', 14, 1}));
    EXPECT_EQ(m.con.frame().cell(1, move.to), (Cell{kPointerChar, 14, 1}));
    // The cursor is left in column 2, just after the marker.
    EXPECT_EQ(m.con.cursorColumn(), 2);
    EXPECT_EQ(m.con.cursorRow(), move.to);
}

INSTANTIATE_TEST_SUITE_P(UpAndDown, PointerMoves,
                         ::testing::Values(PointerMove{5, key::up, 11}, PointerMove{11, key::down, 5},
                                           PointerMove{8, key::up, 7}, PointerMove{8, key::down, 9},
                                           PointerMove{6, key::up, 5}, PointerMove{10, key::down, 11}),
                         [](const auto& info) {
                             const PointerMove& move = info.param;
                             return "From" + std::to_string(move.from) + (move.code == key::up ? "Up" : "Down") +
                                    "To" + std::to_string(move.to);
                         });

TEST(PosPointer, OtherCodesLeaveTheScreenUntouched) {
    // Code 0 and the keys other than up and down all count as no move.
    for (int code : {key::left, key::right, key::pageUp, key::pageDown, key::home, key::end, key::f1, 0}) {
        Machine m;
        drawPointer(m.con, 7);
        // The cursor is put at column 30 of row 20, away from the marker, before the frame and
        // colours are saved.
        m.con.gotoxy(30, 20);
        const Frame before = m.con.frame();
        const int colour = m.con.textColour();
        const int background = m.con.backgroundColour();
        int row = 7;
        posPointer(m.con, &row, 5, 11, code);
        EXPECT_EQ(row, 7) << code;
        EXPECT_EQ(m.con.frame(), before) << code;
        EXPECT_EQ(m.con.textColour(), colour) << code;
        EXPECT_EQ(m.con.backgroundColour(), background) << code;
    }
}

}  // namespace
}  // namespace zolk::test
