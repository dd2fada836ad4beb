// The document window's arithmetic that needs no pixels: wheel scrolling, the width of the
// function-list pane, keeping the caret horizontally in view, and how a scroll is drawn.
#pragma once

namespace torvic {

inline constexpr int kWheelLines = 5;     // lines per wheel notch
inline constexpr int kMinSideScrollMax = 200;  // SideScrollBar's maximum for short lines
inline constexpr int kLeftColStep = 10;   // columns kept beside the caret after a horizontal jump
inline constexpr int kMinSplitterLeft = 6;
inline constexpr int kNarrowFuncPane = 5;
inline constexpr int kFuncPaneSpare = 50;

// The first shown line after `lines` more (negative: fewer), kept within the document.
int ScrolledTopLine(int topLine, int lines, int lastLine, int visibleRows);

// The function-list pane's width in a window `windowWidth` wide.
int FuncPaneWidthFor(int funcPaneWidth, int windowWidth);

// The pane width after the splitter moved its left edge to `splitterLeft`.
int FuncPaneWidthAfterSplitter(int splitterLeft, int paneWidth);

// LeftCol that shows a caret at screen column `caretScreenCol` with `columns` columns on
// screen.
int LeftColShowingCaret(int caretScreenCol, int leftCol, int columns);

// SideScrollBar's maximum: far enough to show the end of the longest line (`widestLine`
// cells) and wherever the view already stands, so that it follows the caret to any column.
int SideScrollMaximum(int widestLine, int leftCol, int columns);

// How a change of the first shown line by d lines is drawn: moving the pane's pixels and
// drawing the uncovered rows, or drawing the whole pane.
enum class ScrollDrawing { MoveUp, MoveDown, Repaint };
ScrollDrawing ScrollDrawingFor(int d, int visibleRows);

}  // namespace torvic
