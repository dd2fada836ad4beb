// The navigator's width, scrolling and font rules.
#include "navigator/NavigatorFrame.h"

#include <algorithm>

namespace torvic {

int WidenedSiteWidth(int width) { return width < kSiteWidest ? width + kSiteWidthStep : width; }

int NarrowedSiteWidth(int width) { return width > kSiteNarrowest ? width - kSiteWidthStep : width; }

// The top is pulled up so the last page is full, then held at 0; e.g. top 8, count 10, rows 5
// gives 5, and count 3, rows 5 gives -2, held at 0.
int PulledBackTop(int top, int count, int rows) {
    if (count < top + rows) top = count - rows;
    return std::max(0, top);
}

int WheelScrolledTop(int top, int notches, int count, int rows) {
    // The upper bound is at least 0, so the bounds never cross when the list is shorter than a
    // page; e.g. top 0, 2 notches, count 12, rows 5 gives 7 rather than 10.
    return std::clamp(top + notches * kNavigatorWheelRows, 0, std::max(0, count - rows));
}

int MovedHighlight(int highlighted, int step, int top, int count) {
    if (count <= 0) return -1;
    // A highlight that is missing or out of range lands on the first row shown, kept inside the
    // list even when top is past its end.
    if (highlighted < 0 || highlighted >= count) return std::clamp(top, 0, count - 1);
    return std::clamp(highlighted + step, 0, count - 1);
}

int TopShowingRow(int top, int row, int rows, int count) {
    if (row < top) top = row;
    // With no rows on the page, only the move up to a row above the page applies.
    if (rows > 0 && row >= top + rows) top = row - rows + 1;
    return PulledBackTop(top, count, rows);
}

ListScrollRange ListScrollRangeFor(int count, int rows) {
    // A list that fits on the page gets maximum 1 and page 2, so LastPosition is 0 and the bar
    // cannot move the list.
    if (count < rows) return {1, 2};
    return {count, std::max(1, rows)};
}

int NavigatorFontPoints(int editorPoints) { return editorPoints == 10 ? 10 : 14; }

ScreenBox FloatingPlacement(int left, int top, const ScreenBox& area) {
    ScreenBox b;
    b.Width = std::clamp(area.Width, 1, kFloatingSize);
    b.Height = std::clamp(area.Height, 1, kFloatingSize);
    // The max(0, ...) keeps the upper bound at or above the area's edge when the area is narrower
    // than the box.
    b.Left = std::clamp(left, area.Left, area.Left + std::max(0, area.Width - b.Width));
    b.Top = std::clamp(top, area.Top, area.Top + std::max(0, area.Height - b.Height));
    return b;
}

}  // namespace torvic
