#include <gtest/gtest.h>

#include <limits>

#include "platform/formatted_input.h"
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

TEST(FormattedInput, RealsEndAtTheFirstKeyThatCannotContinueThem) {
    struct Case {
        const char* keys;
        std::optional<double> value;
        int next;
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
    }
}

TEST(FormattedInput, IntegersFillSixteenBits) {
    struct Case {
        const char* keys;
        std::optional<std::int16_t> value;
        int next;
    };
    const Case cases[] = {
        {"12q", 12, 'q'},   {"  -32768\r", -32768, '\r'}, {"+7 ", 7, ' '},     {"40000x", -25536, 'x'},
        {"1.5", 1, '.'},    {"+q", std::nullopt, 'q'},    {"t", std::nullopt, 't'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Machine m;
        const auto [value, next] = readThenNextKey(m, c.keys, cscanInt16);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(next, c.next);
    }
}

TEST(FormattedInput, AWordIsOneRunWithoutBlanksOfAtMostItsWidth) {
    struct Case {
        std::string keys;
        std::optional<std::string> value;
        int next;
    };
    const std::string fortyNine(49, 'w');
    const Case cases[] = {
        {"\r  Bob Smith", "Bob", ' '},
        {"Bob] x", "Bob]", ' '},
        {fortyNine + "XY", fortyNine, 'X'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Machine m;
        const auto [value, next] = readThenNextKey(m, c.keys, [](Console& con) { return cscanWord(con, 49); });
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(next, c.next);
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

}  // namespace
}  // namespace zolk::test
