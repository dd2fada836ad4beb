// Where the caret and the view stand: the scroll range, the top line, a jump to a line and
// positions brought back inside the document.
#include "document/CaretAndScroll.h"

#include <algorithm>

#include "document/DocumentView.h"
#include "document/ShiftJis.h"

namespace torvic {

void UpdateLineScrollRange(DocumentState& doc) {
    if (!doc.View) return;
    if (doc.LastLine < doc.VisibleRows) {
        doc.View->SetLineScrollRange(1, 2);
    } else {
        doc.View->SetLineScrollRange(doc.LastLine, doc.VisibleRows);
    }
}

void SyncTopLine(DocumentState& doc) {
    if (!doc.View) return;
    if (doc.View->LineScrollPosition() != doc.TopLine) {
        doc.View->SetLineScrollPosition(doc.TopLine);
    } else {
        doc.View->RepaintText();
        doc.View->UpdateCaretDisplay();
    }
}

void GoToLine(DocumentState& doc, int n) {
    if (n > doc.LastLine) n = doc.LastLine;
    if (n < 0) {
        if (doc.View) doc.View->UpdateCaretDisplay();
        return;
    }
    if (n >= doc.TopLine && doc.LastLine < doc.TopLine + doc.VisibleRows) {
        doc.CaretRow = n - doc.TopLine;
    } else {
        const int d = doc.LastLine - doc.VisibleRows;
        if (n > d) {
            doc.TopLine = std::max(0, d);
            doc.CaretRow = n - doc.TopLine;
        } else {
            const int r = n < doc.VisibleRows ? n : doc.VisibleRows / 2;
            doc.CaretRow = r;
            doc.TopLine = n - r;
        }
    }
    doc.CaretCol = 1;
    doc.SelStartCol = 1;
    doc.SelEndCol = 1;
    doc.SelStartLine = doc.SelEndLine = doc.CaretLine();
    SyncTopLine(doc);
    if (doc.View) doc.View->UpdateCaretDisplay();
}

void KeepCaretLineShown(DocumentState& doc) {
    const int caretLine = std::clamp(doc.TopLine + doc.CaretRow, 0, doc.LastLine);
    doc.TopLine = std::clamp(doc.TopLine, 0, std::max(0, doc.LastLine - doc.VisibleRows));
    doc.TopLine = std::clamp(doc.TopLine, std::max(0, caretLine - doc.VisibleRows), caretLine);
    doc.CaretRow = caretLine - doc.TopLine;
}

void KeepPositionsInside(DocumentState& doc) {
    KeepCaretLineShown(doc);
    const std::string& caretText = doc.Lines[static_cast<size_t>(doc.CaretLine())];
    doc.CaretCol = std::clamp(doc.CaretCol, 1, static_cast<int>(caretText.size()) + 1);
    if (static_cast<size_t>(doc.CaretCol) <= caretText.size() &&
        RoleOfByte(caretText, static_cast<size_t>(doc.CaretCol - 1)) == ByteRole::Trail) {
        --doc.CaretCol;
    }
    doc.SelStartLine = std::clamp(doc.SelStartLine, 0, doc.LastLine);
    doc.SelEndLine = std::clamp(doc.SelEndLine, 0, doc.LastLine);
    doc.SelStartCol = std::max(1, doc.SelStartCol);
    doc.SelEndCol = std::max(1, doc.SelEndCol);
}

void CollapseSelection(DocumentState& doc) {
    doc.SelStartLine = doc.SelEndLine = doc.CaretLine();
    doc.SelStartCol = doc.SelEndCol = doc.CaretCol;
    SyncTopLine(doc);
}

}  // namespace torvic
