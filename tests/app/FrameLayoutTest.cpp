// The main window's placement rules, fill layout and font size cycle.
#include <gtest/gtest.h>

#include <climits>

#include "app/FrameLayout.h"

namespace {

using namespace torvic;

// Settings as read from the store: a placement, or none at all.
FrameSettings Saved(bool present, int x, int y, int w, int h, int ws = 0) {
    FrameSettings s;
    s.Present = present;
    s.Ws = ws;
    s.X = x;
    s.Y = y;
    s.W = w;
    s.H = h;
    return s;
}

TEST(FrameLayout, FitOnScreenBringsEveryPlacementInside) {
    // The available area of a 1024x768 screen below a 24-pixel panel.
    const Box area{0, 24, 1024, 744};
    struct Case {
        const char* what;
        bool present;
        int ws, x, y, w, h;     // saved
        int fx, fy, fw, fh;     // fitted
    };
    const Case cases[] = {
        {"inside stays", true, 0, 10, 40, 700, 500, 10, 40, 700, 500},
        {"far off to the right and below", true, 0, 5000, 2000, 3000, 900, 0, 24, 1024, 744},
        {"monitor unplugged on the left", true, 0, -3000, 100, 763, 301, 0, 100, 763, 301},
        {"near the far edges: the whole window shows", true, 0, 975, 718, 763, 301, 261, 467, 763, 301},
        {"a corrupt size takes the usable minimum", true, 0, 100, 100, 5, -20, 100, 100,
         kMinimumFrameWidth, kMinimumFrameHeight},
        {"above the panel", true, 0, 10, 0, 700, 500, 10, 24, 700, 500},
        {"maximised: the normal placement is fitted too", true, 2, 5000, 10, 800, 600, 224, 24, 800, 600},
        {"first start, designed placement", false, 0, 641, 182, 763, 301, 261, 182, 763, 301},
    };
    for (const Case& c : cases) {
        const FrameSettings fit = FitOnScreen(Saved(c.present, c.x, c.y, c.w, c.h, c.ws), area);
        EXPECT_EQ(fit.X, c.fx) << c.what;
        EXPECT_EQ(fit.Y, c.fy) << c.what;
        EXPECT_EQ(fit.W, c.fw) << c.what;
        EXPECT_EQ(fit.H, c.fh) << c.what;
        EXPECT_EQ(fit.Ws, c.ws) << c.what;
    }
    // The designed placement on screens of other sizes, and a screen smaller than the minimum.
    struct FirstStart {
        int screenWidth, screenHeight, x, y, w, h;
    };
    for (const FirstStart& c : {FirstStart{1920, 1080, 641, 182, 763, 301},
                                FirstStart{1280, 1024, 517, 182, 763, 301},
                                FirstStart{640, 480, 0, 179, 640, 301},
                                FirstStart{300, 150, 0, 0, 300, 150}}) {
        const FrameSettings designed = FitOnScreen(FrameSettings{}, Box{0, 0, c.screenWidth, c.screenHeight});
        EXPECT_EQ(designed.X, c.x) << c.screenWidth;
        EXPECT_EQ(designed.Y, c.y) << c.screenWidth;
        EXPECT_EQ(designed.W, c.w) << c.screenWidth;
        EXPECT_EQ(designed.H, c.h) << c.screenWidth;
    }
    // A second monitor to the right: its area starts at 1920.
    FrameSettings onSecond;
    onSecond.Present = true;
    onSecond.X = 100;
    EXPECT_EQ(FitOnScreen(onSecond, Box{1920, 0, 1280, 1024}).X, 1920);
}

TEST(FrameLayout, APlacementIsFittedOnTheMonitorThatHoldsIt) {
    // The primary monitor first, a second one to its right below a panel.
    const Monitor primary{{0, 0, 1920, 1080}, {0, 24, 1920, 1056}};
    const Monitor right{{1920, 0, 1280, 1024}, {1920, 30, 1280, 994}};
    const std::vector<Monitor> both{primary, right};
    struct Case {
        const char* what;
        bool present;
        int x, y, w, h;
        std::vector<Monitor> monitors;
        int left, top;  // of the area chosen
    };
    const Case cases[] = {
        {"on the primary monitor", true, 100, 100, 800, 600, both, 0, 24},
        {"on the second monitor: it stays there", true, 2000, 100, 800, 600, both, 1920, 30},
        {"its middle decides, not its corner", true, 1800, 100, 800, 600, both, 1920, 30},
        {"second monitor unplugged", true, 2000, 100, 800, 600, {primary}, 0, 24},
        {"between no monitors", true, -3000, 100, 800, 600, both, 0, 24},
        {"a corrupt placement", true, INT_MAX, INT_MAX, INT_MAX, -20, both, 0, 24},
        {"nothing saved: the primary", false, 2000, 100, 800, 600, both, 0, 24},
        {"no monitor known", true, 0, 0, 800, 600, {}, 0, 0},
    };
    for (const Case& c : cases) {
        const Box area = AreaForPlacement(Saved(c.present, c.x, c.y, c.w, c.h), c.monitors);
        EXPECT_EQ(area.Left, c.left) << c.what;
        EXPECT_EQ(area.Top, c.top) << c.what;
        EXPECT_GT(area.Width, 0) << c.what;
    }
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
