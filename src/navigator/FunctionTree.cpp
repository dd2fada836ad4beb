// The function-tree tab's row texts and where a click on a row falls.
#include "navigator/FunctionTree.h"

#include <algorithm>

#include "platform/FileNames.h"

namespace torvic {

namespace {

// Colour classes of the row painter.
constexpr unsigned char kDefinedName = 2;    // white
constexpr unsigned char kUndefinedName = 4;  // button face
constexpr unsigned char kFileColour = 6;     // lime
constexpr unsigned char kLinesColour = 8;    // aqua

}  // namespace

std::string FunctionTree::RowText(int k) const {
    const CallTreeNode& n = Node(k);
    return std::string(3 + 3 * static_cast<size_t>(std::max<int>(0, n.Level)), ' ') +
           ColourEscape(n.Defined ? kDefinedName : kUndefinedName) + n.Name + " " +
           ColourEscape(kFileColour) + platform::ShownFileNameCp932(n.File) + " " +
           ColourEscape(kLinesColour) + n.Lines;
}

RowPart FunctionTree::PartAt(int k, int x, int cellWidth) const {
    if (k < 0 || k >= RowCount()) return RowPart::None;
    return RowPartAt(Node(k).Level, x, cellWidth, LeftCells);
}

}  // namespace torvic
