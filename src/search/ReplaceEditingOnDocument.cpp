#include "search/ReplaceEditingOnDocument.h"

#include <algorithm>

#include "document/Editstr.h"
#include "document/Undo.h"

namespace torvic {

namespace {

// After lines were deleted: the page stays filled with text when the end of the document is
// on it, and the caret stays on its line.
void KeepPageFilled(DocumentState& doc) {
    if (doc.LastLine < doc.TopLine + doc.VisibleRows) {
        if (doc.LastLine < doc.VisibleRows) {
            // The whole document fits on the page; the caret keeps its line.
            doc.CaretRow += doc.TopLine;
            doc.TopLine = 0;
        } else {
            doc.CaretRow += doc.TopLine + doc.VisibleRows - doc.LastLine;
            doc.TopLine = doc.LastLine - doc.VisibleRows;
        }
    }
    if (doc.LastLine < doc.TopLine + doc.CaretRow) doc.CaretRow = doc.LastLine - doc.TopLine;
    doc.CaretRow = std::max(0, doc.CaretRow);
    doc.SelStartLine = doc.SelEndLine = doc.CaretLine();
}

void DeleteSelectedText(DocumentState& doc) {
    if (!doc.HasSelection()) return;
    if (doc.SelStartLine == doc.SelEndLine) {
        const int line = doc.SelStartLine;
        std::string& text = doc.Lines[static_cast<size_t>(line)];
        const int length = static_cast<int>(text.size());
        const int a = std::clamp(std::min(doc.SelStartCol, doc.SelEndCol), 1, length + 1);
        const int end = std::clamp(std::max(doc.SelStartCol, doc.SelEndCol), a, length + 1);
        RecordUndo(doc, 'E', line);
        text.erase(static_cast<size_t>(a - 1), static_cast<size_t>(end - a));
        doc.LineChanged[static_cast<size_t>(line)] = 1;
        doc.CaretCol = doc.SelStartCol = doc.SelEndCol = a;
    } else {
        const int u = std::min(doc.SelStartLine, doc.SelEndLine);
        const int v = std::max(doc.SelStartLine, doc.SelEndLine);
        for (int i = u; i < v && u <= doc.LastLine; ++i) {
            if (doc.LastLine == 0) {
                // The table always keeps one line: the last one is emptied, and undo must
                // give its text back rather than insert a line beside the empty one.
                RecordUndo(doc, 'E', u);
                doc.Lines[static_cast<size_t>(u)].clear();
                doc.LineChanged[static_cast<size_t>(u)] = 1;
                break;
            }
            RecordUndo(doc, 'D', u);
            DeleteLine(doc, u);
        }
        if (u < doc.TopLine) {
            doc.TopLine = u;
            doc.CaretRow = 0;
        } else {
            doc.CaretRow = u - doc.TopLine;
        }
        doc.SelStartLine = doc.SelEndLine = u;
        KeepPageFilled(doc);
        doc.CaretCol = doc.SelStartCol = doc.SelEndCol = 1;
    }
    FinishUndo(doc);
    doc.Modified = true;
    doc.NeedsRescan = true;
}

}  // namespace

void ReplaceEditingOnDocument::DeleteSelectionForInsert(DocumentState& doc) {
    DeleteSelectedText(doc);
}

void ReplaceEditingOnDocument::RecordUndo(DocumentState& doc, char kind, int line) {
    torvic::RecordUndo(doc, kind, line);
}

void ReplaceEditingOnDocument::FinishUndo(DocumentState& doc) { torvic::FinishUndo(doc); }

}  // namespace torvic
