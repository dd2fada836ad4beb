// Byte columns and screen cells of a line, with TABs run to the next tab stop.
#include "view/ScreenColumns.h"

#include <algorithm>

#include "document/ShiftJis.h"

namespace torvic {

namespace {

// The cell count after byte b: a TAB runs to the next multiple of tabWidth, so from cell 5 with
// width 4 it ends at 8, and from 8 at 12; a width of 0 or less makes it one cell.
int CellsAfter(unsigned char b, int cells, int tabWidth) {
    if (b == '\t' && tabWidth > 0) return cells + tabWidth - cells % tabWidth;
    return cells + 1;
}

}  // namespace

int ScreenColOf(std::string_view line, int col, int tabWidth) {
    const size_t end = std::min(line.size(), static_cast<size_t>(std::max(0, col - 1)));
    int cells = 0;
    for (size_t i = 0; i < end; ++i)
        cells = CellsAfter(static_cast<unsigned char>(line[i]), cells, tabWidth);
    return cells;
}

int ColumnAtCell(std::string_view line, int cell, int tabWidth) {
    int col = 1;
    int cells = 0;
    // Stops at the first column whose start has reached the cell, or one past the line's end: for
    // "\tab" with width 4, cell 2 gives column 2.
    while (static_cast<size_t>(col) <= line.size() && cells < cell) {
        cells = CellsAfter(static_cast<unsigned char>(line[static_cast<size_t>(col - 1)]), cells,
                           tabWidth);
        ++col;
    }
    return col;
}

bool OnTrailByte(std::string_view line, int col) {
    if (col < 2 || static_cast<size_t>(col) > line.size()) return false;
    return RoleOfByte(line, static_cast<size_t>(col - 1)) == ByteRole::Trail;
}

}  // namespace torvic
