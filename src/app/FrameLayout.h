// The main window's placement rules: what the settings store keeps, fitting a restored
// window on the screen, the fill layout of document windows, and the editor font sizes.
#pragma once

#include <string>
#include <vector>

namespace torvic {

// The "Frame" values of the settings store.
struct FrameSettings {
    bool Present = false;  // the key existed
    int X = 641, Y = 182, W = 763, H = 301;
    int M = 0;   // FillLayout
    int Ws = 0;  // window state: 0 normal, 1 minimised, 2 maximised
    std::string Path;
    // The navigator floating when the frame closed, and its top-left corner then: it floats
    // there again at the next start.
    bool NavFloating = false;
    int NavX = 0, NavY = 0;
};

struct Size {
    int Width = 0, Height = 0;
};
struct Box {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// The smallest frame still usable: menus, tool bar and a few lines of text show.
inline constexpr int kMinimumFrameWidth = 320;
inline constexpr int kMinimumFrameHeight = 200;

// Any placement, saved or designed, is brought inside the screen's available area: a size
// between the usable minimum and the area, and a position that shows the whole window. A
// monitor unplugged since the last run or a corrupt settings file must not hide the frame;
// a maximised window's normal placement is fitted too, since restoring returns to it.
FrameSettings FitOnScreen(FrameSettings s, const Box& area);

// A monitor: all of it, and the part left to windows beside panels.
struct Monitor {
    Box Whole, Available;
};
// The area a saved placement is fitted into: the available area of the monitor that holds
// the middle of the saved window, so that a window kept on a second monitor stays there;
// the first monitor's (the primary one) when none does or nothing was saved.
Box AreaForPlacement(const FrameSettings& s, const std::vector<Monitor>& monitors);

inline constexpr int kFillMargin = 5;

// What the frame's client area holds besides the document windows.
struct FrameMetrics {
    int ClientWidth = 0, ClientHeight = 0;
    int LeftPanelWidth = 0, BottomPanelHeight = 0;
    int StatusBarHeight = 0, ToolBarHeight = 0, TabStripHeight = 0;
};
// The size every document window gets in the fill layout.
Size FillSize(const FrameMetrics& m);
// Where a normal document window goes when the frame is resized without the fill layout:
// one that reaches past the right or bottom limit moves to the edge and takes the fill size
// in that direction; others stay.
Box KeepInsideFrame(const Box& window, const FrameMetrics& m);

// Editor font sizes: index 0 → 14 pt, 1 → 10 pt, 2 → 17 pt; the cycle is 14 → 10 → 17 → 14.
int FontPointsOfIndex(int index);
int NextFontSizeIndex(int index);

}  // namespace torvic
