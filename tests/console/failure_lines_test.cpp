/*
 * Tests the console lines shown when a file operation fails. redLinesThenPause prints a message in
 * colour 4 followed by a <MORE> pause. refusalLines and whyLines turn a FileFailure into the text
 * shown. Each run goes through a Machine whose scripted keyboard supplies the key that ends the
 * pause and records the screen at that wait.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/failure_lines.h"
#include "support/machine.h"

namespace zolk::test {
namespace {

struct RedCase {
    const char* name;
    RedFrom from;
    int row;  // where the red text stands, the cursor having stood on row 3
};

class RedLines : public ::testing::TestWithParam<RedCase> {};

TEST_P(RedLines, AreRedUntilThePauseAndGiveTheColourOfBeforeBack) {
    const RedCase& c = GetParam();
    Machine m;
    // Six letters of colour 14 from column 1 of row 3 leave the cursor at column 7. The single
    // space typed is the key the pause will read.
    m.con.gotoxy(1, 3);
    m.con.textcolor(14);
    m.con.cprintf("before");
    m.keys.type(" ");
    m.run([&](Dos& dos) { redLinesThenPause(dos.con, "Nothing was changed.\n\r", c.from); });

    const Screen& atPause = m.keys.screenAtWait(0);
    const std::string text = "Nothing was changed.";
    // From the cursor the message goes on at column 7 of row 3; from a new line it starts in
    // column 1 of row 4.
    const int col = c.from == RedFrom::cursor ? 7 : 1;
    EXPECT_EQ(textAt(atPause, col, c.row, text.size()), text);
    EXPECT_TRUE(coloursAt(atPause, col, c.row, text.size(), 4));
    EXPECT_EQ(textAt(atPause, 1, c.row + 1, 6), "<MORE>");
    EXPECT_TRUE(coloursAt(atPause, 1, 3, 6, 14)) << "what stood there keeps its colour";
    // The screen it broke into goes on in its own colour.
    EXPECT_EQ(m.con.textColour(), 14);
    // Exactly one key was consumed, the one that ended the pause.
    EXPECT_EQ(m.keys.keysRead(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Starts, RedLines,
                         ::testing::Values(RedCase{"FromANewLine", RedFrom::newLine, 4},
                                           RedCase{"WhereTheCursorStands", RedFrom::cursor, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FailureLines, NameTheFileAndTheReason) {
    struct Case {
        FileFailure failure;
        const char* refusal;
        const char* why;
    };
    // A null refusal or why leaves that text unchecked for the case. The number in a failure shows
    // up as the error's message text, as 28 becomes "No space left on device".
    const Case cases[] = {
        {{FileFailure::Kind::notALock, "ZOLKPPL.DAX", 0, {}, {}},
         "ZOLKPPL.DAX is not a lock this program can use: it is not a plain file. Nothing was changed.\n\r", nullptr},
        {{FileFailure::Kind::lockNotMade, "3RDPARTY.DAX", 28, {}, {}},
         "The lock 3RDPARTY.DAX could not be made: No space left on device. Nothing was changed.\n\r", nullptr},
        {{FileFailure::Kind::failed, "ZOLKPPL.DAT", 5, "C:\\ZOLK\\ZOLKPPL.DAT.zolkold", {}}, nullptr,
         "Input/output error\n\rThe old content is kept whole in C:\\ZOLK\\ZOLKPPL.DAT.zolkold.\n\r"},
        {{FileFailure::Kind::takenOver, "ZOLKPPL.DAT", 0, {}, {}}, nullptr,
         "Another program took the lock of this file over meanwhile.\n\r"},
    };
    for (const Case& c : cases) {
        if (c.refusal) {
            EXPECT_EQ(refusalLines(c.failure), c.refusal);
        }
        if (c.why) {
            EXPECT_EQ(whyLines(c.failure), c.why);
        }
    }
}

}  // namespace
}  // namespace zolk::test
