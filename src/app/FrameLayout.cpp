// The main window's placement rules: fitting a restored window on the screen, the fill
// layout of document windows and the font size cycle.
#include "app/FrameLayout.h"

#include <algorithm>

namespace torvic {

FrameSettings FitOnScreen(FrameSettings s, int screenWidth, int screenHeight) {
    if (s.Ws == 2) return s;
    if (!s.Present) {
        // The designed placement assumes a wide screen: on the first start it is moved in so
        // that the whole window, title bar and right edge included, can be reached.
        s.W = std::min(s.W, screenWidth);
        s.H = std::min(s.H, screenHeight);
        s.X = std::clamp(s.X, 0, screenWidth - s.W);
        s.Y = std::clamp(s.Y, 0, screenHeight - s.H);
        return s;
    }
    if (s.X > screenWidth - kScreenEdgeMargin) s.X = 0;
    if (s.Y > screenHeight - kScreenEdgeMargin) s.Y = 0;
    if (s.W > screenWidth) s.W = screenWidth;
    if (s.H > screenHeight) s.H = screenHeight;
    return s;
}

Size FillSize(const FrameMetrics& m) {
    return {m.ClientWidth - m.LeftPanelWidth - kFillMargin,
            m.ClientHeight - m.StatusBarHeight - m.ToolBarHeight - m.TabStripHeight - m.BottomPanelHeight -
                kFillMargin};
}

Box KeepInsideFrame(const Box& window, const FrameMetrics& m) {
    Box b = window;
    const Size fill = FillSize(m);
    // A new sub-window can be placed partly left of or above the area: its frame and the
    // status line's first button would be out of reach.
    b.Left = std::max(0, b.Left);
    b.Top = std::max(0, b.Top);
    if (b.Left + b.Width > m.ClientWidth - m.LeftPanelWidth - kFillMargin) {
        b.Left = 0;
        b.Width = fill.Width;
    }
    if (b.Top + b.Height >
        m.ClientHeight - m.StatusBarHeight - m.ToolBarHeight - m.BottomPanelHeight - kFillMargin) {
        b.Top = 0;
        b.Height = fill.Height;
    }
    return b;
}

int FontPointsOfIndex(int index) {
    switch (index) {
        case 1:
            return 10;
        case 2:
            return 17;
        default:
            return 14;
    }
}

int NextFontSizeIndex(int index) { return index == 0 ? 1 : index == 1 ? 2 : 0; }

}  // namespace torvic
