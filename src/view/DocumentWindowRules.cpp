// The document window's pixel-free rules: wheel scrolling, the function-list pane's width,
// keeping the caret in view sideways, and how a scroll is drawn.
#include "view/DocumentWindowRules.h"

#include <algorithm>

namespace torvic {

int ScrolledTopLine(int topLine, int lines, int lastLine, int visibleRows) {
    return std::clamp(topLine + lines, 0, std::max(0, lastLine - visibleRows));
}

// The pane keeps its width while the window has more than kFuncPaneSpare columns beside it;
// otherwise it is reduced to leave that spare, or to half a window narrower than the spare.
int FuncPaneWidthFor(int funcPaneWidth, int windowWidth) {
    if (funcPaneWidth + kFuncPaneSpare < windowWidth) return funcPaneWidth;
    return windowWidth < kFuncPaneSpare ? windowWidth / 2 : windowWidth - kFuncPaneSpare;
}

int FuncPaneWidthAfterSplitter(int splitterLeft, int paneWidth) {
    return splitterLeft < kMinSplitterLeft ? kNarrowFuncPane : paneWidth;
}

// Caret 95, leftCol 0, columns 80: the view starts at 25, so the caret stands kLeftColStep columns
// inside the right edge.
int LeftColShowingCaret(int caretScreenCol, int leftCol, int columns) {
    if (caretScreenCol > leftCol + columns) return caretScreenCol - columns + kLeftColStep;
    if (caretScreenCol < leftCol) return std::max(0, caretScreenCol - kLeftColStep);
    return leftCol;
}

int SideScrollMaximum(int widestLine, int leftCol, int columns) {
    return std::max({kMinSideScrollMax, widestLine - columns + kLeftColStep, leftCol});
}

// Moving pixels only pays for less than half a pane; d of 0 repaints everything.
ScrollDrawing ScrollDrawingFor(int d, int visibleRows) {
    if (d > 0 && d < visibleRows / 2) return ScrollDrawing::MoveUp;
    if (d < 0 && -d < visibleRows / 2) return ScrollDrawing::MoveDown;
    return ScrollDrawing::Repaint;
}

}  // namespace torvic
