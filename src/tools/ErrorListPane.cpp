// Painting and scrolling the error list's rows.
#include "tools/ErrorListPane.h"

#include <algorithm>

namespace torvic {

// A row is the font's "W" height plus one pixel, so rows keep a pixel of space between them.
int ErrorListRowHeight(platform::Canvas& canvas) { return canvas.TextHeightW() + 1; }

ErrorListScroll FitErrorList(ErrorListState& list, int height, int rowHeight) {
    // The row count is whole rows only, by integer division: a 100-pixel box with 13-pixel rows
    // gives 7 rows. A zero or negative row height gives no rows.
    list.ErrorListRows = rowHeight > 0 ? height / rowHeight : 0;
    // When the rows from ErrorListTop reach past the last line, the top moves back. For example,
    // with last index 9, top 6 and 7 rows, 10 < 13, so the top becomes 2.
    if (list.ErrorLastIndex + 1 < list.ErrorListTop + list.ErrorListRows)
        list.ErrorListTop = std::max(0, list.ErrorLastIndex - list.ErrorListRows);
    ErrorListScroll s;
    s.LargeStep = list.ErrorListRows;
    // With no more lines than rows, the scroll bar keeps the struct's defaults, Maximum 1 and
    // PageSize 2, a page larger than its range.
    if (list.ErrorLastIndex >= list.ErrorListRows) {
        s.Maximum = list.ErrorLastIndex;
        s.PageSize = list.ErrorListRows;
    }
    return s;
}

void PaintErrorList(const ErrorListState& list, platform::Canvas& canvas, int width, int height) {
    const int h = ErrorListRowHeight(canvas);
    const int cw = canvas.TextWidthW();
    // A last row that is only partly inside the box is still drawn.
    for (int r = 0; r * h < height; ++r) {
        const int k = list.ErrorListTop + r;
        // Once the lines or the slots run out, the rest of the box from this row down is filled
        // with one rectangle and painting ends.
        if (k > list.ErrorLastIndex || k >= kErrorListSlots) {
            canvas.FillRect({0, r * h, width, height}, kErrorListBackground);
            return;
        }
        const std::string& line = list.ErrorLines[static_cast<size_t>(k)];
        // The line F4 went to stands out, so the user sees which message the caret is at.
        const bool current = k == list.CurrentRow;
        const platform::Rgb text = current ? kErrorListBackground : kErrorListText;
        const platform::Rgb back = current ? kErrorListText : kErrorListBackground;
        canvas.DrawText(0, r * h, line, text, back, cw, false);
        // Each byte is taken as one character width, so the rest of the row after the text gets
        // the row's background.
        const int right = static_cast<int>(line.size()) * cw;
        if (right < width) canvas.FillRect({right, r * h, width, r * h + h}, back);
    }
}

void ErrorListScrolled(ErrorListState& list, int position) {
    // The position is taken first, then corrected. With last index 9 and 7 rows, any position over
    // 3 becomes 3, and with fewer lines than rows it becomes 0.
    list.ErrorListTop = position;
    if (list.ErrorLastIndex + 1 < list.ErrorListTop + list.ErrorListRows) {
        list.ErrorListTop = list.ErrorLastIndex + 1 < list.ErrorListRows
                                ? 0
                                : list.ErrorLastIndex - list.ErrorListRows + 1;
    }
    // A box too low for one row shows no line; the first line shown is still one of the log.
    list.ErrorListTop = std::clamp(list.ErrorListTop, 0, list.ErrorLastIndex);
}

int ErrorListWheelPosition(int position, int notches, const ErrorListScroll& range) {
    // The largest position puts the last page at the bottom: Maximum 20 with PageSize 7 gives 14.
    // The defaults, 1 and 2, give 0.
    const int top = std::max(0, range.Maximum - std::max(range.PageSize, 1) + 1);
    return std::clamp(position + notches, 0, top);
}

int ErrorLineAt(const ErrorListState& list, int y, int rowHeight) {
    if (y < 0 || rowHeight <= 0) return -1;
    // Top 4, y 30 and 13-pixel rows give 4 + 2 = 6.
    const int k = list.ErrorListTop + y / rowHeight;
    return k >= 0 && k <= list.ErrorLastIndex ? k : -1;
}

// Pixels 0 to charWidth-1 are column 1. A negative x or a non-positive width gives 0.
int ErrorColumnAt(int x, int charWidth) { return charWidth > 0 && x >= 0 ? x / charWidth + 1 : 0; }

}  // namespace torvic
