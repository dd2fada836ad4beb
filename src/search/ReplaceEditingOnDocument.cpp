// The editing a replacement goes through on a document: deleting the selected match, with
// its undo record.
#include "search/ReplaceEditingOnDocument.h"

#include "view/EditCommands.h"

namespace torvic {

void ReplaceEditingOnDocument::DeleteSelectionForInsert(DocumentState& doc) {
    torvic::DeleteSelectionForInsert(doc);
}

}  // namespace torvic
