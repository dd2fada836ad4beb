// The editing a replacement goes through on a document: deleting the selected match and
// typing the replacement, with undo records.
#include "search/ReplaceEditingOnDocument.h"

#include "document/Undo.h"
#include "view/EditCommands.h"

namespace torvic {

void ReplaceEditingOnDocument::DeleteSelectionForInsert(DocumentState& doc) {
    torvic::DeleteSelectionForInsert(doc);
}

void ReplaceEditingOnDocument::RecordUndo(DocumentState& doc, char kind, int line) {
    torvic::RecordUndo(doc, kind, line);
}

void ReplaceEditingOnDocument::FinishUndo(DocumentState& doc) { torvic::FinishUndo(doc); }

}  // namespace torvic
