// The navigator's width buttons, scrolling and font rules.
#include <gtest/gtest.h>

#include "navigator/NavigatorFrame.h"

using namespace torvic;

namespace {

int PressUntilStill(int width, int (*press)(int)) {
    for (int i = 0; i < 100; ++i) {
        const int next = press(width);
        if (next == width) break;
        width = next;
    }
    return width;
}

// A floating navigator is shown whole on the screen's free area, as near as it can be to
// where it was put.
TEST(NavigatorFrame, FloatingPlacementKeepsTheWindowWhollyOnTheScreen) {
    const ScreenBox screen{0, 30, 1024, 738};  // a panel above
    struct Case {
        int Left, Top;
        ScreenBox Area;
        int WantLeft, WantTop, WantWidth, WantHeight;
    };
    const Case cases[] = {
        {300, 250, screen, 300, 250, 200, 200},        // inside: where it was put
        {0, 0, screen, 0, 30, 200, 200},               // not under the panel
        {2000, 900, screen, 824, 568, 200, 200},       // past the right and bottom edges
        {-500, -500, {1024, 0, 800, 600}, 1024, 0, 200, 200},  // the second monitor's corner
        {10, 10, {0, 0, 150, 120}, 0, 0, 150, 120},    // a screen smaller than the window
    };
    for (const Case& c : cases) {
        const ScreenBox b = FloatingPlacement(c.Left, c.Top, c.Area);
        EXPECT_EQ(b.Left, c.WantLeft) << c.Left << "," << c.Top;
        EXPECT_EQ(b.Top, c.WantTop) << c.Left << "," << c.Top;
        EXPECT_EQ(b.Width, c.WantWidth) << c.Left << "," << c.Top;
        EXPECT_EQ(b.Height, c.WantHeight) << c.Left << "," << c.Top;
    }
}

TEST(NavigatorFrame, WidthButtonsStopAtTheFirstWidthPastTheirLimit) {
    struct Case {
        int Start;
        int Widest, Narrowest;
    };
    const Case cases[] = {{200, 600, 20}, {590, 610, 10}, {601, 601, 1}, {20, 600, 20}};
    for (const Case& c : cases) {
        EXPECT_EQ(PressUntilStill(c.Start, WidenedSiteWidth), c.Widest) << c.Start;
        EXPECT_EQ(PressUntilStill(c.Start, NarrowedSiteWidth), c.Narrowest) << c.Start;
    }
}

TEST(NavigatorFrame, WheelMovesFiveRowsANotchWithinTheList) {
    struct Case {
        int Top, Notches, Count, Rows, Expected;
    };
    const Case cases[] = {
        {0, 1, 3, 10, 0},  // shorter than a page: stays at row 0
        {0, 1, 100, 10, 5}, {5, -2, 100, 10, 0}, {88, 1, 100, 10, 90}, {0, 3, 12, 10, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WheelScrolledTop(c.Top, c.Notches, c.Count, c.Rows), c.Expected) << c.Top;
    }
}

TEST(NavigatorFrame, TheLastPageIsKeptFullAndTheScrollBarFollowsTheCount) {
    EXPECT_EQ(PulledBackTop(50, 55, 10), 45);
    EXPECT_EQ(PulledBackTop(3, 5, 10), 0);
    EXPECT_EQ(PulledBackTop(7, 100, 10), 7);
    EXPECT_EQ(ListScrollRangeFor(5, 10).LastPosition(), 0);
    EXPECT_EQ(ListScrollRangeFor(5, 10).Maximum, 1);
    EXPECT_EQ(ListScrollRangeFor(5, 10).PageSize, 2);
    EXPECT_EQ(ListScrollRangeFor(100, 10).LastPosition(), 90);
}

TEST(NavigatorFrame, UpAndDownMoveTheHighlightInsideTheListAndThePageFollowsIt) {
    struct Case {
        int Highlighted, Step, Top, Count, Expected;
    };
    const Case moves[] = {
        {-1, 1, 7, 100, 7},  // the first key highlights the first row shown
        {-1, -1, 7, 100, 7}, {4, 1, 0, 100, 5}, {4, -1, 0, 100, 3},
        {0, -1, 0, 100, 0},  {99, 1, 90, 100, 99}, {150, 1, 0, 100, 0},  // the list got shorter
        {-1, 1, 0, 0, -1},
    };
    for (const Case& c : moves) {
        EXPECT_EQ(MovedHighlight(c.Highlighted, c.Step, c.Top, c.Count), c.Expected)
            << c.Highlighted << " " << c.Step;
    }
    struct Page {
        int Top, Row, Rows, Count, Expected;
    };
    const Page pages[] = {
        {10, 15, 10, 100, 10},  // on the page: it stays
        {10, 20, 10, 100, 11},  // below: it becomes the last row shown
        {10, 9, 10, 100, 9},    // above: the first
        {0, 4, 10, 5, 0},       // a short list never scrolls
    };
    for (const Page& p : pages) {
        EXPECT_EQ(TopShowingRow(p.Top, p.Row, p.Rows, p.Count), p.Expected) << p.Row;
    }
}

TEST(NavigatorFrame, ListFontFollowsTheEditorsTextSize) {
    EXPECT_EQ(NavigatorFontPoints(10), 10);
    EXPECT_EQ(NavigatorFontPoints(14), 14);
    EXPECT_EQ(NavigatorFontPoints(17), 14);
}

}  // namespace
