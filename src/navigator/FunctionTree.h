// The rows of the navigator's function-tree tab and its expansion level. The call tree that
// fills the rows is built by the call-tree code; until then the tab shows no rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "navigator/RowPainter.h"

namespace torvic {

struct FunctionTreeRow {
    std::string Text;  // Shift-JIS with colour escapes
    std::uint8_t Depth = 0;
    std::uint8_t HasChildren = 0;
    std::uint8_t Expanded = 0;
};

class FunctionTree : public NavigatorRows {
public:
    // The level buttons "1" .. "4" and "ALL" (10).
    static constexpr int kLevels[] = {1, 2, 3, 4, 10};

    int RowCount() const override { return static_cast<int>(Rows.size()); }
    int DepthOfRow(int k) const override { return Rows[static_cast<size_t>(k)].Depth; }
    std::string RowText(int k) const override { return Rows[static_cast<size_t>(k)].Text; }
    bool IsBoxRow(int k) const override { return Rows[static_cast<size_t>(k)].HasChildren == 1; }
    bool BoxShowsPlus(int k) const override { return Rows[static_cast<size_t>(k)].Expanded == 0; }
    platform::Rgb SignColour() const override { return {255, 255, 0}; }

    std::vector<FunctionTreeRow> Rows;
    int Level = 1;  // rows unfolded at a time
    int Top = 0;
    int RowsShown = 0;
    int LeftCells = 0;
    TreeDepthPositions Depths;
};

}  // namespace torvic
