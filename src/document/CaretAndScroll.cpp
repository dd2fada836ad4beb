// Where the caret and the view stand: the scroll range, the top line, a jump to a line and
// positions brought back inside the document.
#include "document/CaretAndScroll.h"

#include <algorithm>

#include "document/DocumentView.h"
#include "document/ShiftJis.h"

namespace torvic {

void UpdateLineScrollRange(DocumentState& doc) {
    if (!doc.View) return;
    // When the whole document fits in the rows, a fixed range of 1 and 2 is set. Otherwise the
    // last line and the visible row count are passed.
    if (doc.LastLine < doc.VisibleRows) {
        doc.View->SetLineScrollRange(1, 2);
    } else {
        doc.View->SetLineScrollRange(doc.LastLine, doc.VisibleRows);
    }
}

void SyncTopLine(DocumentState& doc) {
    if (!doc.View) return;
    // Only a changed position is set on the view. When it already matches, the text is repainted
    // and the caret shown directly.
    if (doc.View->LineScrollPosition() != doc.TopLine) {
        doc.View->SetLineScrollPosition(doc.TopLine);
    } else {
        doc.View->RepaintText();
        doc.View->UpdateCaretDisplay();
    }
}

void GoToLine(DocumentState& doc, int n) {
    if (n > doc.LastLine) n = doc.LastLine;
    // A target past the end has already become the last line, so only a negative n reaches this
    // early return, which changes nothing.
    if (n < 0) {
        if (doc.View) doc.View->UpdateCaretDisplay();
        return;
    }
    // The target is at or below the top and the document's end is already in view, so the caret
    // moves without scrolling.
    if (n >= doc.TopLine && doc.LastLine < doc.TopLine + doc.VisibleRows) {
        doc.Caret.Row = n - doc.TopLine;
    } else {
        const int d = doc.LastLine - doc.VisibleRows;
        if (n > d) {
            doc.TopLine = std::max(0, d);
            doc.Caret.Row = n - doc.TopLine;
        } else {
            // For example, with 20 rows, LastLine 100 and n 50: d is 80, r is 10, TopLine becomes
            // 40 and the line shows on row 10. With n 90, which is past d, TopLine becomes 80 and
            // Row becomes 10.
            const int r = n < doc.VisibleRows ? n : doc.VisibleRows / 2;
            doc.Caret.Row = r;
            doc.TopLine = n - r;
        }
    }
    doc.Caret.Col = 1;
    doc.Selection.Start.Col = 1;
    doc.Selection.End.Col = 1;
    doc.Selection.Start.Line = doc.Selection.End.Line = doc.CaretLine();
    SyncTopLine(doc);
    if (doc.View) doc.View->UpdateCaretDisplay();
}

void KeepCaretLineShown(DocumentState& doc) {
    const int caretLine = std::clamp(doc.TopLine + doc.Caret.Row, 0, doc.LastLine);
    doc.TopLine = std::clamp(doc.TopLine, 0, std::max(0, doc.LastLine - doc.VisibleRows));
    // For example, with TopLine 90, Row 5, LastLine 50 and 20 rows: caretLine is 50, TopLine is
    // clamped to 30, and Row becomes 20.
    doc.TopLine = std::clamp(doc.TopLine, std::max(0, caretLine - doc.VisibleRows), caretLine);
    doc.Caret.Row = caretLine - doc.TopLine;
}

void KeepPositionsInside(DocumentState& doc) {
    KeepCaretLineShown(doc);
    const std::string& caretText = doc.Lines[static_cast<size_t>(doc.CaretLine())];
    doc.Caret.Col = std::clamp(doc.Caret.Col, 1, static_cast<int>(caretText.size()) + 1);
    // A column on a trail byte moves back one, onto its character's lead byte. Selection columns
    // are only kept at 1 or more, not checked against line length.
    if (static_cast<size_t>(doc.Caret.Col) <= caretText.size() &&
        RoleOfByte(caretText, static_cast<size_t>(doc.Caret.Col - 1)) == ByteRole::Trail) {
        --doc.Caret.Col;
    }
    doc.Selection.Start.Line = std::clamp(doc.Selection.Start.Line, 0, doc.LastLine);
    doc.Selection.End.Line = std::clamp(doc.Selection.End.Line, 0, doc.LastLine);
    doc.Selection.Start.Col = std::max(1, doc.Selection.Start.Col);
    doc.Selection.End.Col = std::max(1, doc.Selection.End.Col);
}

void CollapseSelection(DocumentState& doc) {
    doc.Selection.Start.Line = doc.Selection.End.Line = doc.CaretLine();
    doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
    SyncTopLine(doc);
}

}  // namespace torvic
