// The main window's placement rules, fill layout and font size cycle.
#include <gtest/gtest.h>

#include "app/FrameLayout.h"

namespace {

using namespace torvic;

TEST(FrameLayout, FitOnScreen) {
    FrameSettings s;
    s.Present = true;  // saved values
    s.X = 5000;
    s.Y = 2000;
    s.W = 3000;
    s.H = 900;
    const FrameSettings fit = FitOnScreen(s, 1024, 768);
    EXPECT_EQ(fit.X, 0);
    EXPECT_EQ(fit.Y, 0);
    EXPECT_EQ(fit.W, 1024);
    EXPECT_EQ(fit.H, 768);
    // Within 50 pixels of the far side counts as off the screen; at the limit it stays.
    s = {};
    s.Present = true;
    s.X = 975;
    s.Y = 718;
    EXPECT_EQ(FitOnScreen(s, 1024, 768).X, 0);
    EXPECT_EQ(FitOnScreen(s, 1024, 768).Y, 718);
    // The designed placement of a first start is moved in until the whole window shows.
    struct FirstStart {
        int screenWidth, screenHeight, x, y, w, h;
    };
    for (const FirstStart& c : {FirstStart{1920, 1080, 641, 182, 763, 301},
                                FirstStart{1280, 1024, 517, 182, 763, 301},
                                FirstStart{640, 480, 0, 179, 640, 301}}) {
        const FrameSettings designed = FitOnScreen(FrameSettings{}, c.screenWidth, c.screenHeight);
        EXPECT_EQ(designed.X, c.x) << c.screenWidth;
        EXPECT_EQ(designed.Y, c.y) << c.screenWidth;
        EXPECT_EQ(designed.W, c.w) << c.screenWidth;
        EXPECT_EQ(designed.H, c.h) << c.screenWidth;
    }
    // A maximised window keeps its last normal placement untouched.
    s.Ws = 2;
    s.X = 5000;
    EXPECT_EQ(FitOnScreen(s, 1024, 768).X, 5000);
}

TEST(FrameLayout, FillAndKeepInside) {
    FrameMetrics m;
    m.ClientWidth = 1000;
    m.ClientHeight = 700;
    m.LeftPanelWidth = 200;
    m.StatusBarHeight = 20;
    m.ToolBarHeight = 30;
    m.TabStripHeight = 20;
    m.BottomPanelHeight = 100;
    const Size fill = FillSize(m);
    EXPECT_EQ(fill.Width, 795);
    EXPECT_EQ(fill.Height, 525);
    const Box inside{10, 10, 300, 200};
    const Box kept = KeepInsideFrame(inside, m);
    EXPECT_EQ(kept.Left, 10);
    EXPECT_EQ(kept.Width, 300);
    const Box wide = KeepInsideFrame({600, 10, 300, 200}, m);
    EXPECT_EQ(wide.Left, 0);
    EXPECT_EQ(wide.Width, 795);
    EXPECT_EQ(wide.Top, 10);
    const Box tall = KeepInsideFrame({10, 400, 300, 200}, m);
    EXPECT_EQ(tall.Top, 0);
    EXPECT_EQ(tall.Height, 525);
    // Placed partly left of the area (as the area itself may place a new window): moved in,
    // and cut to the area when it then sticks out on the right.
    const Box left = KeepInsideFrame({-20, -5, 800, 200}, m);
    EXPECT_EQ(left.Left, 0);
    EXPECT_EQ(left.Top, 0);
    EXPECT_EQ(left.Width, 795);
}

TEST(FrameLayout, FontSizeCycle) {
    int index = 0;
    std::vector<int> points;
    for (int i = 0; i < 4; ++i) {
        points.push_back(FontPointsOfIndex(index));
        index = NextFontSizeIndex(index);
    }
    EXPECT_EQ(points, (std::vector<int>{14, 10, 17, 14}));
}

}  // namespace
