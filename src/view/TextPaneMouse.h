// The mouse in the text pane: placing the caret, selecting by dragging (with the drag timer
// that scrolls while the pointer is outside the pane), the double click and the pop-up's
// enabled items. Positions are text-pane pixels.
#pragma once

#include "document/DocumentState.h"
#include "view/TextPaneGestures.h"

namespace torvic {

enum class MouseButton { Left, Right, Middle };

// TextPaneMenu as a right click finds it: whether to show it, and which items are enabled.
struct TextPanePopup {
    bool Show = false;
    bool Cut1 = false;
    bool Copy1 = false;
    bool MakeSList = false;
    bool TABInsert = false;
    bool TABDelete = false;
    bool SelAreaPrint = false;
};

// Mouse button down in the text pane. The left button places the caret and starts a
// selection; the right button leaves the text alone and describes the pop-up.
TextPanePopup PlaceCaretAtPoint(DocumentState& doc, TextPaneGestures& gestures, MouseButton button,
                                int x, int y);

// What the drag timer (DragScrollTimer) must do after a mouse move.
enum class DragTimer { Unchanged, Run, Stop };
// Mouse move in the text pane while a selection is being dragged.
DragTimer DragSelectTo(DocumentState& doc, TextPaneGestures& gestures, int x, int y);
// A tick of the drag timer, with the pointer's y in the text pane: scrolls one line towards
// it while it is above or below the pane.
void DragScrollTick(DocumentState& doc, TextPaneGestures& gestures, int y);
// Left button released in the text pane: the drag ends and the view keeps the caret in
// sight. The window switches CaretTimer on and DragScrollTimer off.
void FinishMouseSelection(DocumentState& doc, TextPaneGestures& gestures);
// Double click in the text pane (after its first press placed the caret): selects the word
// at the caret.
void SelectWordAtDoubleClick(DocumentState& doc, TextPaneGestures& gestures);

}  // namespace torvic
