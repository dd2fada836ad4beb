// The navigator window's rules that need no pixels: the width of the left dock site under the
// width buttons, scrolling a list tab by its scroll bar and the wheel, and the font size.
#pragma once

namespace torvic {

inline constexpr int kSiteWidthStep = 20;
inline constexpr int kSiteNarrowest = 20;
inline constexpr int kSiteWidest = 600;
inline constexpr int kSiteShownWidth = 200;    // at least this wide when the navigator is shown
inline constexpr int kFloatingSize = 200;      // a navigator dragged out of a taken site
inline constexpr int kNavigatorWheelRows = 5;  // rows per wheel notch

// "＞": 20 wider while narrower than 600; "＜": 20 narrower while wider than 20.
int WidenedSiteWidth(int width);
int NarrowedSiteWidth(int width);

// The first row shown, pulled back so that the last page is full (not below 0).
int PulledBackTop(int top, int count, int rows);
// The first row after `notches` wheel notches (positive: down).
int WheelScrolledTop(int top, int notches, int count, int rows);

// The highlighted row after Up (step -1) or Down (step 1), kept inside the list; a list
// without one highlights its first row shown. -1 for an empty list.
int MovedHighlight(int highlighted, int step, int top, int count);
// The first row shown once `row` must be on the page of `rows` rows: unchanged when it is
// there already, else just far enough for it to be the first or the last row shown.
int TopShowingRow(int top, int row, int rows, int count);

// A list tab's vertical scroll bar: maximum and page size, and the largest position the
// first row can take with them (the first row of the last full page).
struct ListScrollRange {
    int Maximum = 1;
    int PageSize = 2;
    int LastPosition() const { return Maximum - PageSize > 0 ? Maximum - PageSize : 0; }
};
ListScrollRange ListScrollRangeFor(int count, int rows);

// The lists' font size for the editor's text size: 10 with 10 point, else 14.
int NavigatorFontPoints(int editorPoints);

struct ScreenBox {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};
// Where a floating navigator goes when wanted with its top-left corner at `left`, `top`:
// kFloatingSize square (smaller only on a smaller screen), moved the least that shows it
// wholly inside `area`, the screen's part left to windows.
ScreenBox FloatingPlacement(int left, int top, const ScreenBox& area);

}  // namespace torvic
