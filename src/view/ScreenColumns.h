// Byte columns and screen cells of one line: a byte takes one cell, a TAB runs to the next
// multiple of the tab width. Columns are 1-based byte positions; cells are 0-based.
#pragma once

#include <string_view>

namespace torvic {

// Cells taken by the bytes before column `col` (the cell the caret at `col` stands on).
int ScreenColOf(std::string_view line, int col, int tabWidth);

// The column whose cell range first reaches `cell`, walking from column 1: the caret column
// a vertical move or a mouse click aims for. It may stand on the trail byte of a double-byte
// character; the caller decides which way to step.
int ColumnAtCell(std::string_view line, int cell, int tabWidth);

// True when column `col` is the second byte of a double-byte character.
bool OnTrailByte(std::string_view line, int col);

}  // namespace torvic
