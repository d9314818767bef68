/*
 * Reads and prints Frames: rowText gathers a row's characters, changedCells compares every cell in
 * reading order, and operator<< writes a compact text form for failing tests. Only rows that
 * differ from default blank cells are printed, each with its text trimmed of trailing spaces and
 * its colours as runs.
 */
#include "platform/frame.h"

#include <ostream>

#include "platform/shown_text.h"

namespace zolk {

std::string Frame::rowText(int row) const {
    std::string text(kScreenWidth, ' ');
    for (int col = 1; col <= kScreenWidth; ++col) text[col - 1] = static_cast<char>(cell(col, row).ch);
    return text;
}

std::vector<CellPlace> changedCells(const Frame& before, const Frame& after) {
    std::vector<CellPlace> places;
    for (int row = 1; row <= kScreenHeight; ++row)
        for (int col = 1; col <= kScreenWidth; ++col)
            if (!(before.cell(col, row) == after.cell(col, row))) places.push_back(CellPlace{col, row});
    return places;
}

namespace {

bool blankRow(const Frame& frame, int row) {
    for (int col = 1; col <= kScreenWidth; ++col)
        if (!(frame.cell(col, row) == Cell{})) return false;
    return true;
}

void printColourRuns(std::ostream& out, const Frame& frame, int row) {
    int start = 1;
    // The loop runs one column past the row so the last run is written: a row of one colour prints
    // " 7/0*80". Runs break only on colour changes, never on characters.
    for (int col = 2; col <= kScreenWidth + 1; ++col) {
        const Cell& first = frame.cell(start, row);
        if (col <= kScreenWidth && frame.cell(col, row).fg == first.fg && frame.cell(col, row).bg == first.bg) continue;
        out << ' ' << int(first.fg) << '/' << int(first.bg) << '*' << col - start;
        start = col;
    }
}

std::string withoutTrailingBlanks(std::string text) {
    // For an all-space row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Frame& frame) {
    out << "cursor at " << CellPlace{frame.cursorColumn(), frame.cursorRow()}
        << (frame.cursorShape() == CursorShape::hidden ? " hidden" : " shown");
    bool anyRow = false;
    for (int row = 1; row <= kScreenHeight; ++row) {
        if (blankRow(frame, row)) continue;
        anyRow = true;
        out << "\n  row " << row << " \"" << asciiSafe(withoutTrailingBlanks(frame.rowText(row))) << "\" in";
        printColourRuns(out, frame, row);
    }
    return out << (anyRow ? "\n  (other rows blank)" : ", every row blank");
}

std::ostream& operator<<(std::ostream& out, const CellPlace& place) {
    return out << '(' << place.col << ", " << place.row << ')';
}

}  // namespace zolk
