// A document's state made empty, and the dialogs it speaks through.
#include "document/DocumentState.h"

#include "platform/DialogService.h"

namespace torvic {

DocumentText::DocumentText()
    : Lines(1 + kSpareLineSlots),
      LineCommentState(1 + kSpareLineSlots, 0),
      LineChanged(1 + kSpareLineSlots, 0),
      LineNestDepth(1 + kSpareLineSlots, 0) {}

platform::DialogService& DialogsOf(DocumentState& doc) {
    return platform::DialogsOrConsole(doc.Dialogs);
}

}  // namespace torvic
