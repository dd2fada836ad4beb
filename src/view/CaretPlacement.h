// Where the caret stands on its line and in the view: line lengths, the byte at a column,
// selections, the caret column kept inside its line, scrolling under the caret.
#pragma once

#include <string>
#include <string_view>

#include "document/DocumentState.h"
#include "view/TextPaneGestures.h"

namespace torvic {

inline const std::string& LineText(const DocumentState& doc, int line) {
    return doc.Lines[static_cast<size_t>(line)];
}
inline int LineLength(const DocumentState& doc, int line) {
    return static_cast<int>(doc.Lines[static_cast<size_t>(line)].size());
}
inline int CaretLineLength(const DocumentState& doc) { return LineLength(doc, doc.CaretLine()); }

// Byte at a 1-based column, 0 outside the line.
inline unsigned char ByteAtCol(std::string_view line, int col) {
    if (col < 1 || static_cast<size_t>(col) > line.size()) return 0;
    return static_cast<unsigned char>(line[static_cast<size_t>(col - 1)]);
}

inline bool HasLineSelection(const DocumentState& doc) { return doc.Selection.SpansLines(); }
inline bool HasColumnSelection(const DocumentState& doc) {
    return !doc.Selection.SpansLines() && !doc.Selection.Empty();
}

// Every command first brings the caret column to at most length + 1.
void ClampCaretCol(DocumentState& doc);
// The caret's cell column, from the text itself (the painter computes the same).
void UpdateCaretScreenCol(DocumentState& doc);
// Makes `line` the caret line, on row `preferredRow` where the view allows, never leaving
// the view past the end of the document.
void ShowCaretLine(DocumentState& doc, int line, int preferredRow);
// After the view scrolled under the caret (scroll bar, Page Up/Down), the caret keeps its
// cell column on the line it now stands on, never inside a double-byte character.
void KeepCaretCell(DocumentState& doc);
// The vertical scroll bar moved to `position`: TopLine follows within the document while
// the caret keeps its row, and on the line it now stands on its desired cell; both
// selection columns go to the caret, and a drag with Shift+Page keys moves the selection
// end along. A position where TopLine already is changes nothing, the selection included.
// Returns the TopLine before.
int ScrollTopLineTo(DocumentState& doc, const TextPaneGestures& gestures, int position);
// The caret column brought inside its line and off a trail byte.
void KeepCaretInsideLine(DocumentState& doc);

}  // namespace torvic
