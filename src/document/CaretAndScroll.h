// Where the caret and the view stand: the scroll range, the top line, a jump to a line and
// positions brought back inside the document after its text changed.
#pragma once

#include "document/DocumentState.h"

namespace torvic {

void UpdateLineScrollRange(DocumentState& doc);
void SyncTopLine(DocumentState& doc);
void GoToLine(DocumentState& doc, int line);
// Positions taken on the text as it was (an undo record, a saved return position) brought
// inside the document as it is now: the caret line at most the last line and shown, the
// view within its range, the caret column inside its line on a character's first byte, the
// selection lines inside the document.
void KeepPositionsInside(DocumentState& doc);
// Its first part: the caret stays on its line (clamped into the document) and the view moves
// within its range until that line is shown.
void KeepCaretLineShown(DocumentState& doc);
void CollapseSelection(DocumentState& doc);
}  // namespace torvic
