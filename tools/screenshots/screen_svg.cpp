#include "screenshots/screen_svg.h"

#include <array>

#include "screenshots/cp437_svg.h"

namespace zolk::shots {

namespace {

constexpr std::array<const char*, 16> kPalette = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF",
};

// The baseline of the glyphs within their cell, and the cursor's place.
constexpr int kBaseline = 12;
constexpr int kCursorTop = 13;
constexpr int kCursorHeight = 2;

void appendEscaped(std::string& svg, char32_t c) {
    switch (c) {
        case '&': svg += "&amp;"; break;
        case '<': svg += "&lt;"; break;
        case '>': svg += "&gt;"; break;
        default: appendUtf8(svg, c);
    }
}

void appendEscaped(std::string& svg, std::string_view text) {
    for (char c : text) appendEscaped(svg, static_cast<unsigned char>(c));
}

int left(int col) { return (col - 1) * kCellWidth; }
int top(int row) { return (row - 1) * kCellHeight; }

void appendRect(std::string& svg, int x, int y, int width, int height, int colour) {
    svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" fill=\"" + pcColour(colour) + "\"/>\n";
}

// One rectangle for each run of cells that share a background.
void appendBackgrounds(std::string& svg, const Frame& screen, int row) {
    int start = 1;
    for (int col = 2; col <= kScreenWidth + 1; ++col) {
        if (col <= kScreenWidth && screen.cell(col, row).bg == screen.cell(start, row).bg) continue;
        appendRect(svg, left(start), top(row), (col - start) * kCellWidth, kCellHeight, screen.cell(start, row).bg);
        start = col;
    }
}

// One text element for each run of glyphs in one colour; blank cells take
// no colour, so they join the run they stand in. Each run is stretched to
// its cells, so the glyphs keep to the grid whatever monospace font draws
// them.
void appendTexts(std::string& svg, const Frame& screen, int row) {
    int col = 1;
    while (col <= kScreenWidth) {
        if (isBlankGlyph(screen.cell(col, row).ch)) {
            ++col;
            continue;
        }
        const int start = col;
        const int fg = screen.cell(start, row).fg;
        int end = start;  // the last glyph of the run
        for (; col <= kScreenWidth; ++col) {
            const Cell& cell = screen.cell(col, row);
            if (isBlankGlyph(cell.ch)) continue;
            if (cell.fg != fg) break;
            end = col;
        }
        col = end + 1;
        const int cells = end - start + 1;
        svg += "<text x=\"" + std::to_string(left(start)) + "\" y=\"" + std::to_string(top(row) + kBaseline) +
               "\" fill=\"" + pcColour(fg) + "\" textLength=\"" + std::to_string(cells * kCellWidth) +
               "\" lengthAdjust=\"spacingAndGlyphs\" xml:space=\"preserve\">";
        for (int c = start; c <= end; ++c) {
            const std::uint8_t ch = screen.cell(c, row).ch;
            appendEscaped(svg, isBlankGlyph(ch) ? U' ' : cp437Glyph(ch));
        }
        svg += "</text>\n";
    }
}

}  // namespace

const char* pcColour(int colour) { return kPalette[static_cast<std::size_t>(colour & 15)]; }

std::string screenToSvg(const Frame& screen, std::string_view title) {
    const std::string width = std::to_string(kScreenWidth * kCellWidth);
    const std::string height = std::to_string(kScreenHeight * kCellHeight);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height + "\" viewBox=\"0 0 " +
           width + " " + height +
           "\" font-family=\"'DejaVu Sans Mono', 'Liberation Mono', Menlo, Consolas, monospace\" font-size=\"15\">\n";
    svg += "<title>";
    appendEscaped(svg, title);
    svg += "</title>\n<g shape-rendering=\"crispEdges\">\n";
    for (int row = 1; row <= kScreenHeight; ++row) appendBackgrounds(svg, screen, row);
    svg += "</g>\n";
    for (int row = 1; row <= kScreenHeight; ++row) appendTexts(svg, screen, row);
    // The adapter draws the cursor over the glyph, in the glyph's colour.
    if (screen.cursorShape() == CursorShape::normal) {
        const int col = screen.cursorColumn(), row = screen.cursorRow();
        appendRect(svg, left(col), top(row) + kCursorTop, kCellWidth, kCursorHeight, screen.cell(col, row).fg);
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace zolk::shots
