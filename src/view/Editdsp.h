// Painting of the text pane: single rows, the caret row with its selection, whole-line
// selection rows, moving bands of rows, the line numbers and the caret bar.
#pragma once

#include "document/DocumentState.h"

namespace torvic {

void PaintRow(DocumentState& doc, int row);
void PaintSelectedRow(DocumentState& doc, int row);
// Paints the caret row with its selection and recomputes `CaretScreenCol`.
void PaintCaretRow(DocumentState& doc);
void RepaintAll(DocumentState& doc);
// Moves the pixels of both panes by `pixels`; returns the rows left to paint.
int ScrollRows(DocumentState& doc, bool up, int pixels);
// Moves the text-pane rows firstRow..lastRow by one row.
void ShiftRows(DocumentState& doc, bool down, int firstRow, int lastRow);
void ClearRowsFrom(DocumentState& doc, int row);
void PaintAllLineNumbers(DocumentState& doc);
void DrawCaret(DocumentState& doc);

}  // namespace torvic
