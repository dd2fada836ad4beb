// The editing a replacement goes through, on a document's own line table and undo ring:
// deleting the selected match before the replacement is typed in its place.
#pragma once

#include "document/DocumentState.h"
#include "search/SearchHost.h"

namespace torvic {

// The editing commands on the document itself, for the replace command.
class ReplaceEditingOnDocument : public ReplaceEditing {
public:
    // Deletes the selection without analysis or repaint, for text that is about to be
    // inserted at the caret. A selection within one line loses its bytes and leaves the caret
    // where they began; a selection of whole lines loses those lines and leaves the caret at
    // column 1 of the line that follows them, the page kept filled with text. Both are
    // recorded for undo. Without a selection nothing changes.
    void DeleteSelectionForInsert(DocumentState& doc) override;
};

}  // namespace torvic
