// The error list's paint box: rows of log lines white on navy, the scroll bar's range, the
// scroll bar and wheel moving the first line shown, and the row and column under a click.
#pragma once

#include "platform/Canvas.h"
#include "tools/ErrorList.h"

namespace torvic {

inline constexpr platform::Rgb kErrorListText{255, 255, 255};
inline constexpr platform::Rgb kErrorListBackground{0, 0, 128};

// A row is one pixel taller than the font's "W".
int ErrorListRowHeight(platform::Canvas& canvas);

struct ErrorListScroll {
    int Maximum = 1;
    int PageSize = 2;
    int LargeStep = 0;
};

// Fits the list to a paint box `height` pixels high with rows `rowHeight` high: sets
// ErrorListRows, keeps ErrorListTop from leaving rows empty below the last line, and gives
// the scroll bar's range.
ErrorListScroll FitErrorList(ErrorListState& list, int height, int rowHeight);

// Draws the rows from ErrorListTop on, CurrentRow navy on white; past the last line the box
// is filled with navy.
void PaintErrorList(const ErrorListState& list, platform::Canvas& canvas, int width, int height);

// The scroll bar moved to `position`: the new first line, kept so that the last line stays at
// the bottom at most.
void ErrorListScrolled(ErrorListState& list, int position);

// The new scroll position after `notches` wheel notches (positive: down), within the range.
int ErrorListWheelPosition(int position, int notches, const ErrorListScroll& range);

// The log line index at pixel row y (-1 outside the lines) and the 1-based column at pixel x.
int ErrorLineAt(const ErrorListState& list, int y, int rowHeight);
int ErrorColumnAt(int x, int charWidth);

}  // namespace torvic
