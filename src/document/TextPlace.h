// Places in a document's text as values: a position (line, byte column), a range between two
// positions, the caret with its remembered screen column, and the selection.
#pragma once

#include <algorithm>
#include <compare>

namespace torvic {

// A place between bytes: a 0-based line and a 1-based byte column (column 1 is before the
// line's first byte, length + 1 after its last).
struct TextPosition {
    int Line = 0;
    int Col = 1;
    auto operator<=>(const TextPosition&) const = default;
};

// The text between two positions, From never after To.
struct TextRange {
    TextPosition From;
    TextPosition To;
    bool Empty() const { return From == To; }
    bool SpansLines() const { return From.Line != To.Line; }
};

// The caret: its row on screen (the line is the view's top line plus the row), its byte
// column, the screen column that column shows at, and the screen column a move up or down
// keeps aiming for.
struct CaretPlace {
    int Row = 0;
    int Col = 1;
    int ScreenCol = 0;
    int DesiredScreenCol = 0;
};

// The selection: Start is where it was begun, End the end that moves with the caret. Both
// on one line with different columns: a column selection within the line; on different
// lines: a selection of whole lines.
struct TextSelection {
    TextPosition Start;
    TextPosition End;
    bool Empty() const { return Start == End; }
    bool SpansLines() const { return Start.Line != End.Line; }
    TextRange Ordered() const { return {std::min(Start, End), std::max(Start, End)}; }
};

}  // namespace torvic
