// The navigator's function-tree tab: the call tree's rows as the row painter draws them (name
// white when defined, else grey; file in lime; lines in aqua) and the tab's expansion level.
#pragma once

#include <string>

#include "analysis/CallTree.h"
#include "navigator/RowPainter.h"

namespace torvic {

class FunctionTree : public NavigatorRows {
public:
    // The level buttons "1" .. "4" and "ALL" (10).
    static constexpr int kLevels[] = {1, 2, 3, 4, 10};

    int RowCount() const override { return static_cast<int>(Calls.Nodes.size()); }
    int DepthOfRow(int k) const override { return Node(k).Level; }
    std::string RowText(int k) const override;
    bool IsBoxRow(int k) const override { return Node(k).HasChildren == 1; }
    bool BoxShowsPlus(int k) const override { return Node(k).Expanded == 0; }
    platform::Rgb SignColour() const override { return {255, 255, 0}; }

    const CallTreeNode& Node(int k) const { return Calls.Nodes[static_cast<size_t>(k)]; }
    // Where a click at x falls on row k: its box, its text, or neither.
    using Part = RowPart;
    Part PartAt(int k, int x, int cellWidth) const;

    CallTree Calls;
    int Level = 1;  // levels unfolded at a time
    int Top = 0;
    int RowsShown = 0;
    int LeftCells = 0;
    int Highlighted = -1;  // the row the keys stand on, -1 none
    TreeDepthPositions Depths;
};

}  // namespace torvic
