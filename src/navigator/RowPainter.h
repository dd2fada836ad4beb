// The row painter the navigator's list tabs share: rows of Shift-JIS text with colour
// escapes on the navy list area, indented by depth, with the tree glyphs (boxes with a plus
// or minus sign, connector lines, and lines continued past the bottom of the page).
#pragma once

#include <array>
#include <string>

#include "platform/Canvas.h"

namespace torvic {

inline constexpr unsigned char kNavigatorEscape = 0x01;  // followed by a colour class byte
// The escape that paints the text after it in colour class `cls`.
inline std::string ColourEscape(unsigned char cls) {
    return {static_cast<char>(kNavigatorEscape), static_cast<char>(cls)};
}
inline constexpr int kTreeDepths = 15;                   // depths whose glyph position is kept
inline constexpr platform::Rgb kTreeLineColour{128, 128, 128};

// What a list tab tells the painter about its rows.
class NavigatorRows {
public:
    virtual ~NavigatorRows() = default;
    virtual int RowCount() const = 0;
    virtual int DepthOfRow(int k) const = 0;
    // Shift-JIS bytes with colour escapes (0x01 and a class byte).
    virtual std::string RowText(int k) const = 0;
    // Box rows carry a box with a sign; the other rows a connector line.
    virtual bool IsBoxRow(int k) const = 0;
    virtual bool BoxShowsPlus(int k) const = 0;
    virtual platform::Rgb SignColour() const = 0;
};

// Where the glyph of each depth was last drawn (x without the horizontal offset), so that
// lines into rows below the page can be continued. Y is -1 for a depth with no glyph yet.
struct TreeDepthPositions {
    std::array<int, kTreeDepths> X{};
    std::array<int, kTreeDepths> Y{};
};

struct NavigatorPage {
    int Top = 0;           // first row shown
    int Rows = 0;          // rows that fit
    int LeftCells = 0;     // horizontal offset in character cells
    int Highlighted = -1;  // shown row drawn highlighted, -1 for none
    int Width = 0, Height = 0;
};

// A row is one pixel taller than the font's "W"; the text cells are one pixel wider.
int NavigatorRowHeight(platform::Canvas& canvas);
int NavigatorRowsFor(int paneHeight, int rowHeight);

// Draws the page of a tab, fills what no row covers with the list colour and continues the
// tree lines of the rows below the page.
void PaintNavigatorRows(platform::Canvas& canvas, const NavigatorRows& rows,
                        const NavigatorPage& page, TreeDepthPositions& depths);

// Where a click at x falls on a row of that depth: its box, its text right of the tree
// glyph, or neither.
enum class RowPart { None, Box, Text };
RowPart RowPartAt(int depth, int x, int cellWidth, int leftCells);

// The row text without its colour escapes, as the user reads it.
std::string StripColourEscapes(const std::string& text);

}  // namespace torvic
