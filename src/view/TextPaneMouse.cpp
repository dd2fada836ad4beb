// The mouse in the text pane: placing the caret, drag selection and its timer scrolling,
// the double click and the pop-up menu's items.
#include "view/TextPaneMouse.h"

#include <algorithm>

#include "document/DocumentView.h"
#include "document/WordsAtCaret.h"
#include "view/CaretPlacement.h"
#include "view/DocumentWindowRules.h"
#include "view/ScreenColumns.h"
#include "view/TextPanePainter.h"

namespace torvic {

namespace {

constexpr int kDragFollowMargin = 1;  // cells kept beside the caret while dragging

int PaneHeight(const DocumentState& doc) {
    return doc.View ? doc.View->TextPaneHeight() : (doc.VisibleRows + 1) * doc.LineHeight;
}

int PaneColumns(const DocumentState& doc) {
    if (!doc.View || doc.CharWidth <= 0) return 0;
    return doc.View->TextPaneWidth() / doc.CharWidth;
}

// Puts the caret at a pane point; true when the point lies below the text (or, while
// dragging, below the last row).
bool CaretToPoint(DocumentState& doc, int x, int y, bool dragging) {
    bool below = false;
    int row = doc.LineHeight > 0 ? std::max(0, y) / doc.LineHeight : 0;
    if (row > doc.VisibleRows) {
        row = doc.VisibleRows;
        below = dragging;
    }
    if (doc.TopLine + row > doc.LastLine) {
        row = std::max(0, doc.LastLine - doc.TopLine);
        below = true;
    }
    doc.Caret.Row = row;
    const int cell = (doc.CharWidth > 0 ? std::max(0, x) / doc.CharWidth : 0) + doc.LeftCol;
    // While dragging, the drag timer's scroll keeps the caret on the cell the mouse points at.
    if (dragging) doc.Caret.DesiredScreenCol = cell;
    const std::string& text = LineText(doc, doc.CaretLine());
    doc.Caret.Col = ColumnAtCell(text, cell, doc.TabWidth);
    if (OnTrailByte(text, doc.Caret.Col)) doc.Caret.Col += dragging ? 1 : -1;
    return below;
}

void SetLeftCol(DocumentState& doc, int leftCol) {
    doc.LeftCol = leftCol;
    if (doc.View) doc.View->SetColumnScrollPosition(leftCol);
}

}  // namespace

TextPanePopup PlaceCaretAtPoint(DocumentState& doc, TextPaneGestures& gestures, MouseButton button,
                                int x, int y) {
    TextPanePopup popup;
    if (button == MouseButton::Middle) return popup;
    if (button == MouseButton::Right) {
        const bool lines = HasLineSelection(doc);
        popup.Show = true;
        popup.Cut1 = popup.Copy1 = doc.HasSelection();
        popup.MakeSList = HasColumnSelection(doc);
        popup.TABInsert = popup.TABDelete = popup.SelAreaPrint = lines;
        return popup;
    }
    doc.Selection.Start.Line = doc.Selection.End.Line = doc.CaretLine();
    doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
    RepaintAll(doc);
    const bool below = CaretToPoint(doc, x, y, false);
    PaintCaretRow(doc);
    UpdateCaretScreenCol(doc);
    doc.Caret.DesiredScreenCol = doc.Caret.ScreenCol;
    gestures.MouseSelecting = true;
    doc.Selection.Start.Line = doc.Selection.End.Line = doc.CaretLine() + (below ? 1 : 0);
    doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
    return popup;
}

DragTimer DragSelectTo(DocumentState& doc, TextPaneGestures& gestures, int x, int y) {
    if (!gestures.MouseSelecting || gestures.DragInProgress) return DragTimer::Unchanged;
    if (y < 1 || y > PaneHeight(doc) - 1) return DragTimer::Run;
    gestures.DragInProgress = true;
    const bool below = CaretToPoint(doc, x, y, true);
    doc.Selection.End.Col = doc.Caret.Col;
    doc.Selection.End.Line = doc.CaretLine() + (below ? 1 : 0);
    // Both ends below the text select nothing, not columns of a line that is not there.
    if (doc.Selection.Start.Line == doc.Selection.End.Line && doc.Selection.End.Line > doc.LastLine)
        doc.Selection.End.Col = doc.Selection.Start.Col;
    if (doc.Selection.Start.Line == doc.Selection.End.Line) {
        if (doc.Caret.Row > 0) PaintRow(doc, doc.Caret.Row - 1);
        if (doc.Caret.Row < doc.VisibleRows && doc.CaretLine() < doc.LastLine) {
            PaintRow(doc, doc.Caret.Row + 1);
        }
        UpdateCaretScreenCol(doc);
        const int v = PaneColumns(doc);
        if (v > 0 && doc.Caret.ScreenCol >= doc.LeftCol + v) {
            SetLeftCol(doc, doc.Caret.ScreenCol - v + kDragFollowMargin);
        } else if (doc.LeftCol > 0 && doc.Caret.ScreenCol <= doc.LeftCol) {
            SetLeftCol(doc, std::max(0, doc.Caret.ScreenCol - kDragFollowMargin));
        } else {
            PaintCaretRow(doc);
        }
    } else {
        RepaintAll(doc);
    }
    gestures.DragInProgress = false;
    return DragTimer::Stop;
}

namespace {
// The mouse may leave the pane before the selection's end reaches its edge (a quick move
// skips the rows between); each scroll step then moves the end over rows that the moved
// image shows with their old look, so the rows at the end are drawn again.
void PaintSelectionEndRows(DocumentState& doc) {
    for (int line : {doc.Selection.End.Line - 1, doc.Selection.End.Line}) {
        const int row = line - doc.TopLine;
        if (row >= 0 && row <= doc.VisibleRows) PaintShownRow(doc, row);
    }
}
}  // namespace

void DragScrollTick(DocumentState& doc, TextPaneGestures& gestures, int y) {
    // The caret keeps its row and aims for the cell the mouse last pointed at, as a vertical
    // move does, while the lines move under it.
    if (y < 1) {
        if (doc.TopLine > 0) {
            --doc.TopLine;
            doc.Selection.End.Line = std::max(0, doc.Selection.End.Line - 1);
            ScrollRows(doc, false, doc.LineHeight);
            KeepCaretCell(doc);
            PaintShownRow(doc, 0);
            PaintSelectionEndRows(doc);
            if (doc.View) doc.View->SetLineScrollPosition(doc.TopLine);
            gestures.DragTopReached = false;
        } else if (!gestures.DragTopReached) {
            RepaintAll(doc);
            gestures.DragTopReached = true;
        }
    } else if (y > PaneHeight(doc) - 1) {
        if (doc.LastLine < doc.TopLine + doc.VisibleRows) return;
        if (doc.Selection.End.Line < doc.LastLine && doc.TopLine + doc.VisibleRows < doc.LastLine) {
            ++doc.TopLine;
            ++doc.Selection.End.Line;
            ScrollRows(doc, true, doc.LineHeight);
            KeepCaretCell(doc);
            PaintShownRow(doc, doc.VisibleRows);
            PaintSelectionEndRows(doc);
            if (doc.View) doc.View->SetLineScrollPosition(doc.TopLine);
        } else {
            if (doc.Selection.End.Line < doc.LastLine) ++doc.Selection.End.Line;
            RepaintAll(doc);
        }
    }
}

void FinishMouseSelection(DocumentState& doc, TextPaneGestures& gestures) {
    gestures.MouseSelecting = false;
    gestures.DragTopReached = false;
    const int c = PaneColumns(doc);
    if (c <= 0) return;
    UpdateCaretScreenCol(doc);
    const int left = LeftColShowingCaret(doc.Caret.ScreenCol, doc.LeftCol, c);
    if (left != doc.LeftCol) SetLeftCol(doc, left);
}

void SelectWordAtDoubleClick(DocumentState& doc, TextPaneGestures& gestures) {
    if (doc.Caret.Col < 1 || doc.Caret.Col > CaretLineLength(doc)) return;
    gestures.MouseSelecting = false;
    SelectWordAtCaret(doc);
    doc.Selection.Start.Line = doc.Selection.End.Line = doc.CaretLine();
    PaintCaretRow(doc);
    UpdateCaretScreenCol(doc);
    doc.Caret.DesiredScreenCol = doc.Caret.ScreenCol;
    DrawCaret(doc);
}

}  // namespace torvic
