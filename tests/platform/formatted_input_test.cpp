#include <gtest/gtest.h>

#include <limits>

#include "platform/formatted_input.h"
#include "platform/keys.h"
#include "support/machine.h"

namespace zolk::test {
namespace {

// Types the keys, reads one value, and tells the key that the program reads
// next (-1 when the script is used up).
template <typename Read>
auto readThenNextKey(Machine& m, std::string_view keys, Read read) {
    m.keys.type(keys);
    const auto value = read(m.con);
    int next = -1;
    try {
        next = m.con.getch();
    } catch (const KeyScriptExhausted&) {
    }
    return std::pair{value, next};
}

// Backspace takes back the last character typed; a control key other than
// the blanks and Esc beeps and is not taken; a key that cannot continue the
// value ends it and is the next key read.
TEST(FormattedInput, RealsEndAtTheFirstKeyThatCannotContinueThem) {
    struct Case {
        const char* keys;
        std::optional<double> value;
        int next;
        int bells = 0;
    };
    const Case cases[] = {
        {"12q", 12.0, 'q'},
        {" \r\r 1234.5]", 1234.5, ']'},
        {"-0.25e2 ", -25.0, ' '},
        {"+.5E-1x", 0.05, 'x'},
        {"1e+q", 1.0, 'q'},
        {"7.2.3", 7.2, '.'},
        {"3-", 3.0, '-'},
        {"1e999 ", std::numeric_limits<double>::infinity(), ' '},
        {"q", std::nullopt, 'q'},
        {"-x", std::nullopt, 'x'},
        {".e", std::nullopt, 'e'},
        {"12\b3q", 13.0, 'q'},
        {"1.5\b\b\b\b-2q", -2.0, 'q'},
        {"1e\b.5 ", 1.5, ' '},
        {"\b\b7 ", 7.0, ' '},
        {"4\x05\x01\x7f" "2 ", 42.0, ' ', 3},
        {"\x05" "9\x1a\x02q", 9.0, 'q', 3},
        // Esc leaves the entry with nothing, whatever was typed, and is taken.
        {"12.5\x1b" "q", std::nullopt, 'q'},
        {"\x1b" "7", std::nullopt, '7'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Machine m;
        const auto [value, next] = readThenNextKey(m, c.keys, cscanReal);
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.value);
        }
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(m.con.bellsRung(), c.bells);
    }
}

TEST(FormattedInput, IntegersFillSixteenBits) {
    struct Case {
        const char* keys;
        std::optional<std::int16_t> value;
        int next;
        int bells = 0;
    };
    const Case cases[] = {
        {"12q", 12, 'q'},     {"  -32768\r", -32768, '\r'}, {"+7 ", 7, ' '},       {"40000x", -25536, 'x'},
        {"1.5", 1, '.'},      {"+q", std::nullopt, 'q'},    {"t", std::nullopt, 't'}, {"12\b5q", 15, 'q'},
        {"-\b+3 ", 3, ' '},   {"8\x05\x03 ", 8, ' ', 2}, {"-8\x1b" "t", std::nullopt, 't'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Machine m;
        const auto [value, next] = readThenNextKey(m, c.keys, cscanInt16);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(m.con.bellsRung(), c.bells);
    }
}

// A word stops at its width: further keys beep and are not taken (they are
// no commands); a blank still ends it.
TEST(FormattedInput, AWordIsOneRunWithoutBlanksOfAtMostItsWidth) {
    struct Case {
        std::string keys;
        std::optional<std::string> value;
        int next;
        int bells = 0;
    };
    const std::string fortyNine(49, 'w');
    const Case cases[] = {
        {"\r  Bob Smith", "Bob", ' '},
        {"Bob] x", "Bob]", ' '},
        {fortyNine + "qX\r", fortyNine, '\r', 2},
        {fortyNine + "q\bAB ", fortyNine.substr(1) + "A", ' ', 2},
        {"Bobb\by ", "Boby", ' '},
        {"B\x05o\x01" "b\x7f\x1f\x08\x08ob ", "Bob", ' ', 4},
        {"\b\x05\b \xff\x80ok\t", "\xff\x80ok", '\t', 1},
        {"Zed\x1b" "x", std::nullopt, 'x'},
        {"  \x1b ", std::nullopt, ' '},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Machine m;
        const auto [value, next] = readThenNextKey(m, c.keys, [](Console& con) { return cscanWord(con, 49); });
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(m.con.bellsRung(), c.bells);
    }
}

TEST(FormattedInput, EchoesEveryKeyItReadsAndTakesAnExtendedKeyWhole) {
    Machine m;
    m.keys.type(" 12");
    m.keys.up().type("z");
    EXPECT_EQ(cscanReal(m.con), 12.0);
    EXPECT_EQ(m.con.getch(), 'z');
    EXPECT_EQ(m.row(1), " 12");

    Machine wordless;
    wordless.keys.type("  ").down().type("q");
    EXPECT_EQ(cscanWord(wordless.con, 49), std::nullopt);
    EXPECT_EQ(wordless.con.getch(), 'q');

    Machine ended;
    ended.keys.type("5q");
    EXPECT_EQ(cscanInt16(ended.con), 5);
    EXPECT_EQ(ended.row(1), "5q") << "the key that ended the value was echoed";
}

// What Backspace takes back goes from the screen too, across the end of a
// row; a refused key leaves no trace.
TEST(FormattedInput, BackspaceErasesOnTheScreenAndRefusedKeysShowNothing) {
    Machine m;
    m.con.gotoxy(10, 1);
    m.keys.type("Bobb\by\x05\x01 ");
    EXPECT_EQ(cscanWord(m.con, 49), "Boby");
    EXPECT_EQ(m.row(1), std::string(9, ' ') + "Boby");
    EXPECT_EQ(m.con.cursorColumn(), 15) << "behind the blank that ended the word";

    Machine foreign;
    foreign.keys.type("Bo").extended(key::noPcCode).type("b ");
    EXPECT_EQ(cscanWord(foreign.con, 49), "Bob") << "a character no PC key types neither ends nor joins the word";
    EXPECT_EQ(foreign.row(1), "Bob");
    EXPECT_EQ(foreign.con.bellsRung(), 1);

    Machine edge;
    edge.con.gotoxy(79, 3);
    edge.keys.type("abcd\b\b\b");
    edge.keys.type("Z ");
    EXPECT_EQ(cscanWord(edge.con, 49), "aZ");
    EXPECT_EQ(edge.row(3), std::string(78, ' ') + "aZ");
    EXPECT_EQ(edge.row(4), "");
    EXPECT_EQ(edge.con.cursorRow(), 4);
    EXPECT_EQ(edge.con.cursorColumn(), 2) << "the blank that ended the word stands in column 1";
}

}  // namespace
}  // namespace zolk::test
