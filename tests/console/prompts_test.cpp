/*
 * Runs the console prompts on a Machine whose scripted keyboard supplies the keys, and checks what
 * each prompt returns and what it leaves behind: the text, the colours, the cursor and the colour
 * in force. Machine::run records a Frame at each wait for a key, and screenAtWait(i) returns it,
 * so a test can see the screen as it stood while the prompt waited. The yes/no and three-way
 * prompts share one parameterised table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "console/prompts.h"
#include "platform/keys.h"
#include "support/machine.h"

namespace zolk::test {
namespace {

// mymore prints its marker at the cursor in colour 2, here at column 11 just after the x. After a
// key it blanks the marker but leaves those cells coloured 2. It puts the cursor back at column 11
// and leaves 2 on 0 in force, not the 14 on 1 it found.
TEST(Mymore, ShowsMoreInGreenThenErasesItAndLeavesTheCursorWhereItBegan) {
    Machine m;
    m.con.textcolor(14);
    m.con.textbackground(1);
    m.con.gotoxy(10, 7);
    m.con.cprintf("x");
    m.keys.type("z");
    m.run([](Dos& dos) { mymore(dos.con); });
    const Frame& waiting = m.keys.screenAtWait(0);
    EXPECT_EQ(textAt(waiting, 11, 7, 6), "<MORE>");
    EXPECT_TRUE(coloursAt(waiting, 11, 7, 6, 2));
    EXPECT_EQ(m.row(7), "         x");
    EXPECT_TRUE(coloursAt(m.con.frame(), 11, 7, 6, 2));
    EXPECT_EQ(m.con.cursorColumn(), 11);
    EXPECT_EQ(m.con.cursorRow(), 7);
    EXPECT_EQ(m.con.textColour(), 2);
    EXPECT_EQ(m.con.backgroundColour(), 0);
}

TEST(Mymore, AnyKeyEndsItAndAnExtendedKeyIsTakenWhole) {
    // Page Down; F11, F12, a modified arrow or the keypad's 5, which the PC
    // gives no code for; Ctrl-@; and Ctrl-S, with flow control off.
    for (const int scan : {key::pageDown, key::noPcCode, key::ctrlAt}) {
        Machine m;
        // Each extended key goes ahead of n, so getting n back next shows that mymore read both
        // bytes of the extended key and nothing beyond them.
        m.keys.extended(scan).type("n");
        mymore(m.con);
        EXPECT_EQ(m.con.getch(), 'n') << "after the extended key " << scan;
    }
    Machine m;
    m.keys.press(19).type("n");
    mymore(m.con);
    EXPECT_EQ(m.con.getch(), 'n');
}

// Names match in any letter case, whether relative to the module directory or given as a full DOS
// path. A directory, a missing name and the empty string all give 0.
TEST(FExists, OnlyAReadableFileCounts) {
    Machine m;
    writeFile(m.moduleDir / "ZOLKVALS.CFG", "x");
    std::filesystem::create_directory(m.moduleDir / "SUB");
    EXPECT_EQ(FExists(m.fs, "ZOLKVALS.CFG"), 1);
    EXPECT_EQ(FExists(m.fs, "zolkvals.cfg"), 1);
    EXPECT_EQ(FExists(m.fs, (m.moduleDir.dos() + "ZolkVals.Cfg").c_str()), 1);
    EXPECT_EQ(FExists(m.fs, "SUB"), 0);
    EXPECT_EQ(FExists(m.fs, (m.moduleDir.dos() + "SUB").c_str()), 0);
    EXPECT_EQ(FExists(m.fs, "MISSING.DAT"), 0);
    EXPECT_EQ(FExists(m.fs, ""), 0);
}

// One prompt form: the keys typed, the answer, the row as it stands after
// the question "Q? " and where the cursor is left.
struct PromptCase {
    const char* name;
    std::function<int(Console&)> ask;
    std::function<void(ScriptedKeyboard&)> keys;
    int answer;
    const char* shown;
    int cursorColumn;
    int cursorRow;
};

std::ostream& operator<<(std::ostream& out, const PromptCase& c) { return out << c.name; }

// Turns the boolean prompts' results into Y or N, so that every form's answer compares as an int
// against choiceOf's letter.
int yesNo(bool yes) { return yes ? 'Y' : 'N'; }

const auto defaultNo = [](Console& con) { return yesNo(defaultNoPrompt(con, "`0Q? ")); };
const auto defaultYes = [](Console& con) { return yesNo(defaultYesPrompt(con, "`0Q? ")); };
// strictPrompt and choiceOf take no question, so these forms print it themselves.
const auto strict = [](Console& con) {
    con.cprintf("Q? ");
    return yesNo(strictPrompt(con));
};
const auto threeWay = [](Console& con) {
    con.cprintf("Q? ");
    return static_cast<int>(choiceOf(con, "URC"));
};
// Captures only the pointer, so the text must outlive the case; the string literals in the table
// do.
auto typing(const char* text) {
    return [text](ScriptedKeyboard& keys) { keys.type(text); };
}
const auto enterKey = [](ScriptedKeyboard& keys) { keys.enter(); };

class PromptForms : public ::testing::TestWithParam<PromptCase> {};

// Every case starts at column 1 of row 3, and keysLeft of 0 shows that the prompt read every
// scripted key.
TEST_P(PromptForms, AnswerEchoAndLineEnd) {
    const PromptCase& c = GetParam();
    Machine m;
    m.con.gotoxy(1, 3);
    c.keys(m.keys);
    int answer = 0;
    m.run([&](Dos& dos) { answer = c.ask(dos.con); });
    EXPECT_EQ(m.keys.keysLeft(), 0u);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(m.row(3), c.shown);
    EXPECT_EQ(m.con.cursorColumn(), c.cursorColumn);
    EXPECT_EQ(m.con.cursorRow(), c.cursorRow);
}

// In ThreeWayEchoesRejectedKeys, Q? fills columns 1 to 3 and x, y and r echo at columns 4 to 6.
// The r is taken as R and leaves the cursor at column 7.
INSTANTIATE_TEST_SUITE_P(
    Forms, PromptForms,
    ::testing::Values(
        PromptCase{"DefaultNoUpperY", defaultNo, typing("Y"), 'Y', "Q? Y", 5, 3},
        PromptCase{"DefaultNoLowerY", defaultNo, typing("y"), 'Y', "Q? y", 5, 3},
        PromptCase{"DefaultNoEnter", defaultNo, enterKey, 'N', "Q?", 1, 3},
        PromptCase{"DefaultNoOtherKey", defaultNo, typing("x"), 'N', "Q? x", 5, 3},
        PromptCase{"DefaultNoExtendedKey", defaultNo, [](ScriptedKeyboard& k) { k.extended('Y'); }, 'N', "Q?", 4, 3},
        PromptCase{"DefaultNoKeyWithoutPcCode", defaultNo, [](ScriptedKeyboard& k) { k.extended(key::noPcCode); },
                   'N', "Q?", 4, 3},
        PromptCase{"DefaultYesKeyWithoutPcCode", defaultYes, [](ScriptedKeyboard& k) { k.extended(key::noPcCode); },
                   'Y', "Q?", 1, 4},
        PromptCase{"DefaultYesEnter", defaultYes, enterKey, 'Y', "Q?", 1, 4},
        PromptCase{"DefaultYesUpperN", defaultYes, typing("N"), 'N', "Q? N", 1, 4},
        PromptCase{"DefaultYesLowerN", defaultYes, typing("n"), 'N', "Q? n", 1, 4},
        PromptCase{"DefaultYesOtherKey", defaultYes, typing("q"), 'Y', "Q? q", 1, 4},
        PromptCase{"StrictIgnoresOtherKeysUnseen", strict, typing("ab1 y"), 'Y', "Q?", 1, 4},
        PromptCase{"StrictUpperN", strict, typing("xN"), 'N', "Q?", 1, 4},
        PromptCase{"StrictEnter", strict, enterKey, 'N', "Q?", 1, 4},
        // Keypad + gives scan code 78, the code of "N": it is no answer.
        PromptCase{"StrictExtendedKeyIsNoAnswer", strict, [](ScriptedKeyboard& k) { k.extended('N').type("Y"); },
                   'Y', "Q?", 1, 4},
        PromptCase{"ThreeWayEchoesRejectedKeys", threeWay, typing("xyr"), 'R', "Q? xyr", 7, 3},
        PromptCase{"ThreeWayUninstall", threeWay, typing("U"), 'U', "Q? U", 5, 3},
        PromptCase{"ThreeWayCancel", threeWay, typing("c"), 'C', "Q? c", 5, 3},
        // Shift+F2 gives scan code 85, the code of "U".
        PromptCase{"ThreeWayExtendedKeyIsNoChoice", threeWay,
                   [](ScriptedKeyboard& k) { k.extended('U').type("C"); }, 'C', "Q? C", 5, 3}),
    [](const ::testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

// Before anything is echoed, the field paints 33 cells white on blue, columns 27 to 59, and
// ignores the colour 10 in force. The fourth wait shows abx, the frame just before the backspace
// is read. The backspace drops the x, so abc is returned and the cursor moves to the next row.
TEST(HighlightedEntryField, PaintsTheBoxAndEchoesTheLineWhiteOnBlue) {
    Machine m;
    m.con.textcolor(10);
    m.con.gotoxy(27, 5);
    m.keys.type("abx").press(key::backspace).type("c").enter();
    std::string line;
    m.run([&](Dos& dos) { line = highlightedEntryField(dos.con, 99); });
    EXPECT_EQ(line, "abc");
    const Frame& box = m.keys.screenAtWait(0);
    EXPECT_EQ(rowOf(box, 5), "");
    EXPECT_TRUE(coloursAt(box, 27, 5, 33, 15, 1));
    EXPECT_TRUE(coloursAt(box, 26, 5, 1, 7, 0));
    EXPECT_TRUE(coloursAt(box, 60, 5, 1, 7, 0));
    EXPECT_EQ(box.cursorColumn(), 27);
    EXPECT_EQ(box.cursorRow(), 5);
    EXPECT_EQ(textAt(m.keys.screenAtWait(3), 27, 5, 4), "abx ");
    EXPECT_EQ(m.row(5), std::string(26, ' ') + "abc");
    EXPECT_TRUE(coloursAt(m.con.frame(), 27, 5, 33, 15, 1));
    EXPECT_EQ(m.con.cursorColumn(), 1);
    EXPECT_EQ(m.con.cursorRow(), 6);
}

// With a limit of 99 all 40 keys are kept, which runs past the 33-cell box. With a limit of 35
// only 35 are kept and the bell rings 5 times, once for each key beyond the limit. The second
// field starts on row 2 because the first one ended its line.
TEST(HighlightedEntryField, TheBoxIsNoLimitButTheLineIs) {
    Machine m;
    const std::string longLine(40, 'd');
    m.keys.type(longLine).enter().type(longLine).enter();
    std::string first, second;
    m.run([&](Dos& dos) {
        first = highlightedEntryField(dos.con, 99);
        second = highlightedEntryField(dos.con, 35);
    });
    EXPECT_EQ(first, longLine);
    EXPECT_EQ(second, std::string(35, 'd'));
    EXPECT_EQ(m.row(2), std::string(35, 'd'));
    EXPECT_EQ(m.con.bellsRung(), 5);
}

}  // namespace
}  // namespace zolk::test
