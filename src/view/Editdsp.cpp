// Provisional painter: it keeps `CaretScreenCol` right and asks the window for a full
// repaint. The row painter replaces this file with the one that draws rows itself.
#include "view/Editdsp.h"

#include "document/DocumentView.h"
#include "view/ScreenColumns.h"

namespace torvic {

namespace {

void AskForRepaint(DocumentState& doc) {
    if (doc.View) doc.View->RepaintText();
}

}  // namespace

void PaintRow(DocumentState& doc, int) { AskForRepaint(doc); }
void PaintSelectedRow(DocumentState& doc, int) { AskForRepaint(doc); }

void PaintCaretRow(DocumentState& doc) {
    doc.CaretScreenCol =
        ScreenColOf(doc.Lines[static_cast<size_t>(doc.CaretLine())], doc.CaretCol, doc.TabWidth);
}

void RepaintAll(DocumentState& doc) { AskForRepaint(doc); }

int ScrollRows(DocumentState& doc, bool, int) {
    AskForRepaint(doc);
    return 0;
}

void ShiftRows(DocumentState& doc, bool, int, int) { AskForRepaint(doc); }
void ClearRowsFrom(DocumentState& doc, int) { AskForRepaint(doc); }
void PaintAllLineNumbers(DocumentState& doc) { AskForRepaint(doc); }
void DrawCaret(DocumentState& doc) { AskForRepaint(doc); }

}  // namespace torvic
