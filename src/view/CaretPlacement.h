// Small pieces shared by the keyboard, mouse and editing commands of the text pane.
#pragma once

#include <string>
#include <string_view>

#include "document/DocumentState.h"

namespace torvic {

inline std::string& LineText(DocumentState& doc, int line) {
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

inline bool HasLineSelection(const DocumentState& doc) {
    return doc.SelStartLine != doc.SelEndLine;
}
inline bool HasColumnSelection(const DocumentState& doc) {
    return doc.SelStartLine == doc.SelEndLine && doc.SelStartCol != doc.SelEndCol;
}

// Every command first brings the caret column to at most length + 1.
void ClampCaretCol(DocumentState& doc);
// The caret's cell column, from the text itself (the painter computes the same).
void UpdateCaretScreenCol(DocumentState& doc);
// The touched line is marked, the document is modified and the analysis is stale.
void MarkEdited(DocumentState& doc, int line);
// Comment states (and with RefreshLineStructure brace depths too) of from..to, kept inside
// the document.
void RescanLines(DocumentState& doc, int from, int to);
void RefreshLineStructure(DocumentState& doc, int from, int to);
// Makes `line` the caret line, on row `preferredRow` where the view allows, never leaving
// the view past the end of the document.
void ShowCaretLine(DocumentState& doc, int line, int preferredRow);
// After the view scrolled under the caret (scroll bar, Page Up/Down), the caret keeps its
// cell column on the line it now stands on, never inside a double-byte character.
void KeepCaretCell(DocumentState& doc);
// The vertical scroll bar moved to `position`: TopLine follows within the document while
// the caret keeps its row, and on the line it now stands on its desired cell; both
// selection columns go to the caret, and a drag with Shift+Page keys moves the selection
// end along. Returns the TopLine before.
int ScrollTopLineTo(DocumentState& doc, int position);
// The caret column brought inside its line and off a trail byte.
void KeepCaretInsideLine(DocumentState& doc);

// What inserting or deleting one byte may change beyond its own line's text.
struct EditEffects {
    bool CommentMarks = false;  // comment states from this line on must be rescanned
    int DepthShift = 0;         // brace depth change of this and every later line
    bool Any() const { return CommentMarks || DepthShift != 0; }
};
// Inserting byte x before column `col` of `line` (comment state `state`).
EditEffects EffectsOfInserting(std::string_view line, int col, unsigned char x, int state);
// Deleting the single byte at column `col` of `line`.
EditEffects EffectsOfDeleting(std::string_view line, int col, int state);
// Whether the bytes on both sides of a removed run meet as a comment mark.
bool MarksMeet(std::string_view line, int col);
// Applies the effects of an edit of `line`: depth shift, comment rescan, whole repaint.
void ApplyEditEffects(DocumentState& doc, int line, const EditEffects& effects);

}  // namespace torvic
