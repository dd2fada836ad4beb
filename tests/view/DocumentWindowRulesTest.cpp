// The document window's pixel-free rules: wheel, pane widths, caret in view.
#include <gtest/gtest.h>

#include "view/DocumentWindowRules.h"

namespace {

using namespace torvic;

TEST(DocumentWindowRules, WheelStaysWithinTheDocument) {
    EXPECT_EQ(ScrolledTopLine(0, 5, 100, 20), 5);
    EXPECT_EQ(ScrolledTopLine(78, 5, 100, 20), 80);  // the last screen: no scrolling past the end
    EXPECT_EQ(ScrolledTopLine(3, -5, 100, 20), 0);
    EXPECT_EQ(ScrolledTopLine(0, 5, 10, 20), 0);      // a short document does not scroll
}

TEST(DocumentWindowRules, PaneWidths) {
    EXPECT_EQ(FuncPaneWidthFor(200, 783), 200);
    EXPECT_EQ(FuncPaneWidthFor(200, 250), 200);  // 200 + 50 reaches the width
    EXPECT_EQ(FuncPaneWidthFor(200, 240), 190);
    EXPECT_EQ(FuncPaneWidthFor(200, 40), 20);
    EXPECT_EQ(FuncPaneWidthAfterSplitter(3, 3), 5);
    EXPECT_EQ(FuncPaneWidthAfterSplitter(120, 120), 120);
}

TEST(DocumentWindowRules, CaretKeptInViewAndScrollDrawing) {
    EXPECT_EQ(LeftColShowingCaret(100, 0, 80), 30);
    EXPECT_EQ(LeftColShowingCaret(300, 0, 80), 230);
    EXPECT_EQ(LeftColShowingCaret(1000020, 0, 80), 999950);  // no column is out of reach
    EXPECT_EQ(LeftColShowingCaret(5, 40, 80), 0);
    EXPECT_EQ(LeftColShowingCaret(30, 40, 80), 20);
    EXPECT_EQ(LeftColShowingCaret(50, 40, 80), 40);
    // The side bar reaches the longest line's end, and the view wherever it stands.
    EXPECT_EQ(SideScrollMaximum(50, 0, 80), kMinSideScrollMax);
    EXPECT_EQ(SideScrollMaximum(1000000, 0, 80), 1000000 - 80 + kLeftColStep);
    EXPECT_EQ(SideScrollMaximum(50, 5000, 80), 5000);
    EXPECT_EQ(ScrollDrawingFor(3, 20), ScrollDrawing::MoveUp);
    EXPECT_EQ(ScrollDrawingFor(-3, 20), ScrollDrawing::MoveDown);
    EXPECT_EQ(ScrollDrawingFor(10, 20), ScrollDrawing::Repaint);
    EXPECT_EQ(ScrollDrawingFor(0, 20), ScrollDrawing::Repaint);
}

}  // namespace
