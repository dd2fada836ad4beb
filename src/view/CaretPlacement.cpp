// Where the caret stands on its line and in the view: the caret column kept inside its line
// and off a trail byte, its cell column, scrolling under the caret.
#include "view/CaretPlacement.h"

#include <algorithm>

#include "document/ShiftJis.h"
#include "view/ColouredLine.h"
#include "view/ScreenColumns.h"
#include "view/TextPanePainter.h"

namespace torvic {

void ClampCaretCol(DocumentState& doc) {
    doc.Caret.Col = std::clamp(doc.Caret.Col, 1, CaretLineLength(doc) + 1);
}

void UpdateCaretScreenCol(DocumentState& doc) {
    // Counted on from the painter's restart points: a long line costs no more than a short one.
    doc.Caret.ScreenCol = CellsBeforeByte(
        doc, doc.CaretLine(), static_cast<size_t>(std::max(doc.Caret.Col, 1) - 1), false);
}

void ShowCaretLine(DocumentState& doc, int line, int preferredRow) {
    line = std::clamp(line, 0, doc.LastLine);
    const int lastTop = std::max(0, doc.LastLine - doc.VisibleRows);
    doc.TopLine = std::clamp(line - preferredRow, 0, lastTop);
    if (line - doc.TopLine > doc.VisibleRows) doc.TopLine = line - doc.VisibleRows;
    doc.Caret.Row = line - doc.TopLine;
}

void KeepCaretCell(DocumentState& doc) {
    const std::string& text = LineText(doc, doc.CaretLine());
    doc.Caret.Col = ColumnAtCell(text, doc.Caret.DesiredScreenCol, doc.TabWidth);
    if (OnTrailByte(text, doc.Caret.Col)) --doc.Caret.Col;
}

int ScrollTopLineTo(DocumentState& doc, const TextPaneGestures& gestures, int position) {
    const int old = doc.TopLine;
    doc.TopLine = std::clamp(position, 0, std::max(0, doc.LastLine - doc.VisibleRows));
    // The scroll bar brought to where the document already stands (a found match, a jump)
    // moves no caret, so the selection made there stays.
    if (doc.TopLine == old) return old;
    KeepCaretCell(doc);
    doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
    if (gestures.DragScrolling) doc.Selection.End.Line = doc.CaretLine();
    return old;
}

void KeepCaretInsideLine(DocumentState& doc) {
    ClampCaretCol(doc);
    if (OnTrailByte(LineText(doc, doc.CaretLine()), doc.Caret.Col)) --doc.Caret.Col;
}

}  // namespace torvic
