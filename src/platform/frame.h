#pragma once
// What the operator sees of the PC console at one moment: the 80x25 cells,
// each a code-page-437 byte in a text colour (0-15) on a background colour
// (0-7), and the cursor. A plain value: copied, compared with ==, printed
// for a failing test. How text lands on it (the window, the colours in
// force, the console's control characters) is the screen's business
// (platform/screen.h); the terminal backend draws the difference between
// the frame it drew last and the next one.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace zolk {

constexpr int kScreenWidth = 80;
constexpr int kScreenHeight = 25;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    bool operator==(const Cell&) const = default;
};

enum class CursorShape { hidden, normal };

// A cell's place in screen coordinates, counted from 1.
struct CellPlace {
    int col = 1;
    int row = 1;
    bool operator==(const CellPlace&) const = default;
};

class Frame {
public:
    // Cells in screen coordinates counted from 1.
    const Cell& cell(int col, int row) const { return cells_[index(col, row)]; }
    Cell& cell(int col, int row) { return cells_[index(col, row)]; }
    // The characters of a row as they stand (code-page-437 bytes), 80 of them.
    std::string rowText(int row) const;

    // Screen coordinates of the cursor, counted from 1.
    int cursorColumn() const { return cursorCol_; }
    int cursorRow() const { return cursorRow_; }
    CursorShape cursorShape() const { return cursorShape_; }
    void placeCursor(int col, int row) {
        cursorCol_ = col;
        cursorRow_ = row;
    }
    void setCursorShape(CursorShape shape) { cursorShape_ = shape; }

    bool operator==(const Frame&) const = default;

private:
    static std::size_t index(int col, int row) {
        return static_cast<std::size_t>((row - 1) * kScreenWidth + (col - 1));
    }

    std::array<Cell, kScreenWidth * kScreenHeight> cells_{};
    int cursorCol_ = 1;
    int cursorRow_ = 1;
    CursorShape cursorShape_ = CursorShape::normal;
};

// The places whose cells differ between two frames, in reading order: what
// must be drawn to turn a terminal that shows the first into the second.
// The cursor is not a cell: frames that differ only by it have none.
std::vector<CellPlace> changedCells(const Frame& before, const Frame& after);

// A frame as lines of text: the cursor, then each row that is not blank in
// the default colours, with its characters (bytes outside printable ASCII
// as \xNN) and its colours as runs of text/background.
std::ostream& operator<<(std::ostream& out, const Frame& frame);
std::ostream& operator<<(std::ostream& out, const CellPlace& place);

}  // namespace zolk
