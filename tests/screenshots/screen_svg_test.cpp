/*
 * Tests screenToSvg, which turns a screen frame into an SVG: one rect per run of a single
 * background colour in each row, one text element per run of a single foreground colour, a small
 * rect for a visible cursor, and the escaped title. textsOf and rectsOf pull these elements out by
 * plain string search so that their attributes can be compared. The CP437 glyph table and the
 * UTF-8 encoder are checked last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screenshots/cp437_svg.h"
#include "platform/screen.h"
#include "screenshots/screen_svg.h"

namespace zolk::shots {
namespace {

// One text element: its position, colour, declared width and raw content, which is still escaped.
struct TextRun {
    int x, y;
    std::string fill;
    int length;
    std::string content;
};

// The value of an attribute in the opening tag that starts at `tag`.
std::string attribute(const std::string& svg, std::size_t tag, const std::string& name) {
    // The leading space stops a longer name with the same ending from matching, and a match found
    // past the tag's closing > counts as absent. For x="0", the value starts four bytes past the
    // space: one for the space, one for the name and two for the equals sign and quote.
    const std::size_t tagEnd = svg.find('>', tag);
    const std::size_t at = svg.find(" " + name + "=\"", tag);
    if (at == std::string::npos || at > tagEnd) return "";
    const std::size_t value = at + name.size() + 3;
    return svg.substr(value, svg.find('"', value) - value);
}

std::vector<TextRun> textsOf(const std::string& svg) {
    std::vector<TextRun> runs;
    // Every text element must stretch its glyphs to textLength and keep its blanks, so that inner
    // blanks such as the one in CD E survive. A missing numeric attribute makes stoi throw.
    for (std::size_t tag = svg.find("<text "); tag != std::string::npos; tag = svg.find("<text ", tag + 1)) {
        EXPECT_EQ(attribute(svg, tag, "lengthAdjust"), "spacingAndGlyphs");
        EXPECT_EQ(attribute(svg, tag, "xml:space"), "preserve");
        const std::size_t content = svg.find('>', tag) + 1;
        runs.push_back({std::stoi(attribute(svg, tag, "x")), std::stoi(attribute(svg, tag, "y")),
                        attribute(svg, tag, "fill"), std::stoi(attribute(svg, tag, "textLength")),
                        svg.substr(content, svg.find("</text>", content) - content)});
    }
    return runs;
}

std::vector<std::string> rectsOf(const std::string& svg) {
    std::vector<std::string> rects;
    for (std::size_t tag = svg.find("<rect "); tag != std::string::npos; tag = svg.find("<rect ", tag + 1))
        rects.push_back(svg.substr(tag, svg.find("/>", tag) + 2 - tag));
    return rects;
}

// A hidden cursor adds no rect, so rect counts cover only the backgrounds.
Screen hiddenCursor() {
    Screen screen;
    screen.setCursorShape(CursorShape::hidden);
    return screen;
}

TEST(ScreenSvg, EscapesMarkupAndDrawsThePointerAsTheSquareRootSign) {
    Screen screen = hiddenCursor();
    screen.cputs("<a&b>");
    screen.gotoxy(1, 3);
    screen.putch(251);
    const std::string svg = screenToSvg(screen.frame(), "a < b & c");
    const std::vector<TextRun> runs = textsOf(svg);
    ASSERT_EQ(runs.size(), 2u) << svg;
    EXPECT_EQ(runs[0].content, "&lt;a&amp;b&gt;");
    // textLength counts cells, not the bytes of the escaped content.
    EXPECT_EQ(runs[0].length, 5 * kCellWidth);
    EXPECT_EQ(runs[1].content, "\xE2\x88\x9A");  // U+221A
    EXPECT_EQ(runs[1].x, 0);
    // Row 3 is cell row 2 counting from zero, with the text baseline 12 below the top of its cell.
    EXPECT_EQ(runs[1].y, 2 * kCellHeight + 12);
    EXPECT_NE(svg.find("<title>a &lt; b &amp; c</title>"), std::string::npos);
}

TEST(ScreenSvg, MergesCellsOfOneColourAndSplitsWhereTheColourChanges) {
    Screen screen = hiddenCursor();
    screen.gotoxy(3, 2);
    screen.textcolor(2);
    screen.cputs("AB");
    screen.textcolor(14);
    screen.cputs("CD");
    screen.textcolor(4);
    screen.cputs(" ");  // a blank takes no colour: the yellow run goes on
    screen.textcolor(14);
    screen.textbackground(1);
    screen.cputs("E");
    screen.textbackground(0);
    screen.textcolor(10);
    screen.cputs("F   ");
    const std::vector<TextRun> runs = textsOf(screenToSvg(screen.frame(), "runs"));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].fill, "#00AA00");
    EXPECT_EQ(runs[0].content, "AB");
    EXPECT_EQ(runs[0].x, 2 * kCellWidth);
    EXPECT_EQ(runs[1].fill, "#FFFF55");
    // E sits on a blue background yet stays in the yellow run, because text runs split only where
    // the foreground colour changes.
    EXPECT_EQ(runs[1].content, "CD E");
    EXPECT_EQ(runs[1].x, 4 * kCellWidth);
    EXPECT_EQ(runs[1].length, 4 * kCellWidth);
    EXPECT_EQ(runs[2].fill, "#55FF55");
    EXPECT_EQ(runs[2].content, "F");  // trailing blanks are not drawn
    EXPECT_EQ(runs[2].length, kCellWidth);
}

TEST(ScreenSvg, BackgroundRunsCoverEveryCellAndTheCursorShowsOnlyWhenNormal) {
    Screen screen = hiddenCursor();
    screen.gotoxy(6, 2);
    screen.textbackground(1);
    screen.cputs("  ");
    std::vector<std::string> rects = rectsOf(screenToSvg(screen.frame(), "box"));
    ASSERT_EQ(rects.size(), 27u);  // one a row, two more where the blue box splits row 2
    EXPECT_EQ(rects[0], R"(<rect x="0" y="0" width="720" height="16" fill="#000000"/>)");
    // Cells are 9 wide and 16 high. Row 2 starts at y 16, column 6 at x 45 (five cells in), the
    // blue box spans 18 (two cells), and the rest of the 720-wide row is 657.
    EXPECT_EQ(rects[1], R"(<rect x="0" y="16" width="45" height="16" fill="#000000"/>)");
    EXPECT_EQ(rects[2], R"(<rect x="45" y="16" width="18" height="16" fill="#0000AA"/>)");
    EXPECT_EQ(rects[3], R"(<rect x="63" y="16" width="657" height="16" fill="#000000"/>)");

    screen.setCursorShape(CursorShape::normal);
    screen.textcolor(15);
    screen.textbackground(0);
    screen.gotoxy(10, 25);
    screen.putch('x');
    screen.gotoxy(10, 25);
    rects = rectsOf(screenToSvg(screen.frame(), "box"));
    ASSERT_EQ(rects.size(), 28u);
    // The cursor at column 10 of row 25 is a bar 2 high near the bottom of its cell. x 81 is nine
    // cells in, and y 397 lies within the cell that runs from 384 to 400.
    EXPECT_EQ(rects.back(), R"(<rect x="81" y="397" width="9" height="2" fill="#FFFFFF"/>)");
}

TEST(ScreenSvg, TheSameScreenGivesTheSameBytes) {
    Screen screen;
    screen.cputs("ZOLK\n\r\x01\xB0\xDB");
    // A copied frame must give identical bytes, and the output opens with the XML declaration.
    EXPECT_EQ(screenToSvg(screen.frame(), "t"), screenToSvg(Frame(screen.frame()), "t"));
    EXPECT_EQ(screenToSvg(screen.frame(), "t").rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
}

TEST(Cp437, GivesThePcGlyphs) {
    const struct {
        std::uint8_t code;
        char32_t glyph;
    } cases[] = {{0x01, U'☺'}, {0x1F, U'▼'}, {'A', U'A'}, {0x7F, U'⌂'}, {0x80, U'Ç'},
                 {0xB0, U'░'}, {0xC4, U'─'}, {0xDB, U'█'}, {0xE1, U'ß'}, {0xFB, U'√'}, {0xFE, U'■'}};
    for (const auto& c : cases) EXPECT_EQ(cp437Glyph(c.code), c.glyph) << int(c.code);
    std::string utf8;
    // These four characters take one, two, three and four UTF-8 bytes.
    for (char32_t c : {U'A', U'é', U'√', U'😀'}) appendUtf8(utf8, c);
    EXPECT_EQ(utf8, "A\xC3\xA9\xE2\x88\x9A\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace zolk::shots
