// The keyboard and mouse gestures under way in one text pane: what an earlier key or button
// press means for the events that follow it. Whoever drives the pane owns one.
#pragma once

namespace torvic {

// SuppressKeyPress lives from a key pressed with Ctrl to the next key without modifiers or the
// release of Ctrl; while it is set, typed characters are ignored. CompletionRequested lasts
// from Ctrl+Down to its key up, which opens the completion pop-up. DragScrolling makes the
// scroll bar carry the selection's end with the caret (Shift with Page Up or Page Down).
// MouseSelecting lasts from a left press in the text pane to its release; DragInProgress keeps
// a mouse move from re-entering the drag handling, and DragTopReached stops the drag timer
// repainting again and again at the top.
struct TextPaneGestures {
    bool SuppressKeyPress = false;
    bool CompletionRequested = false;
    bool DragScrolling = false;
    bool MouseSelecting = false;
    bool DragInProgress = false;
    bool DragTopReached = false;
};

}  // namespace torvic
