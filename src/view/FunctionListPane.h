// Painting the function-list pane of a document window: the header row, then one
// row per FuncList entry from FuncListTop on, with the word colouring of the text pane.
#pragma once

#include "document/DocumentState.h"
#include "platform/Canvas.h"

namespace torvic {

inline constexpr platform::Rgb kHeaderRowText{0, 255, 0};
inline constexpr platform::Rgb kHeaderRowBackground{0, 128, 0};
inline constexpr platform::Rgb kHoverBackground{255, 255, 255};
inline constexpr platform::Rgb kDuplicateText{255, 0, 0};

// A pane row is one pixel taller than the font's "W".
int FunctionListRowHeight(platform::Canvas& canvas);
// Entry rows that fit below the header row in a pane `paneHeight` high.
int FunctionListRowsFor(int paneHeight, int rowHeight);
// The FuncList index shown on pane row `row`, or -1 for the header row and rows past the
// last entry.
int EntryAtRow(const DocumentState& doc, int row);

// One row: row 0 is the header, every other row an entry (white background when
// highlighted) or, past the last entry, the pane colour.
void PaintFunctionListRow(DocumentState& doc, platform::Canvas& canvas, int row, int paneWidth,
                          bool highlighted);
// The whole pane; `highlightedRow` is -1 for none.
void PaintFunctionList(DocumentState& doc, platform::Canvas& canvas, int paneWidth, int paneHeight,
                       int highlightedRow);

}  // namespace torvic
