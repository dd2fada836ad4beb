// The undo ring: line-level records grouped by the 200 ms timer stamp.
#pragma once

#include "document/DocumentState.h"

namespace torvic {

// Records what line `line` looks like before it changes ('E'), after room was made for it
// ('I'), or before it is deleted ('D').
void RecordUndo(DocumentState& doc, char kind, int line);
// Stores the caret and selection after the change in the newest record.
void FinishUndo(DocumentState& doc);
// Bounds an undo step of its own (an indent, a completion), called before it and after it:
// its records fold into none made before, none made after folds into them, and they carry
// a stamp of their own, whatever the timer did meanwhile.
void SealUndoStep(DocumentState& doc);
void Undo(DocumentState& doc);
void Redo(DocumentState& doc);
// The text as it is now is the file's (after a read or a save): an undo or redo back to it
// leaves the document unmodified.
void MarkTextSaved(DocumentState& doc);
// The file holds none of the texts the undo ring reaches (a converted read): every undo or
// redo leaves the document modified.
void MarkTextUnsaved(DocumentState& doc);
// The record in slot `i` of the ring; a slot the ring has not grown to yet reads as empty.
const UndoRecord& UndoRecordAt(const DocumentState& doc, int i);

}  // namespace torvic
