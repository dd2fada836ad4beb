// The main window's placement rules: fitting a restored window on the screen, the fill
// layout of document windows and the font size cycle.
#include "app/FrameLayout.h"

#include <algorithm>

namespace torvic {

FrameSettings FitOnScreen(FrameSettings s, const Box& area) {
    s.W = std::clamp(s.W, std::min(kMinimumFrameWidth, area.Width), area.Width);
    s.H = std::clamp(s.H, std::min(kMinimumFrameHeight, area.Height), area.Height);
    s.X = std::clamp(s.X, area.Left, area.Left + area.Width - s.W);
    s.Y = std::clamp(s.Y, area.Top, area.Top + area.Height - s.H);
    return s;
}

Box AreaForPlacement(const FrameSettings& s, const std::vector<Monitor>& monitors) {
    if (monitors.empty()) return {0, 0, 1024, 768};
    if (s.Present) {
        // In 64 bits: a corrupt settings file may hold any int.
        const long long x = static_cast<long long>(s.X) + std::max(s.W, 0) / 2;
        const long long y = static_cast<long long>(s.Y) + std::max(s.H, 0) / 2;
        for (const Monitor& m : monitors) {
            const Box& b = m.Whole;
            if (x >= b.Left && x < static_cast<long long>(b.Left) + b.Width && y >= b.Top &&
                y < static_cast<long long>(b.Top) + b.Height) {
                return m.Available;
            }
        }
    }
    return monitors.front().Available;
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
