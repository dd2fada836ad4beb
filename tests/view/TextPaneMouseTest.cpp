// The mouse in the text pane: press, drag, right click and double click.
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "support/RecordingCanvas.h"
#include "view/TextPaneMouse.h"

using namespace torvic;
using editortest::Editor;
using Lines = std::vector<std::string>;

namespace {

// Pixel point of a cell on a row, a little inside it.
int X(const Editor& e, int cell) { return cell * e.Doc->CharWidth + 2; }
int Y(const Editor& e, int row) { return row * e.Doc->LineHeight + 3; }

TEST(MousePress, PlacesTheCaretOnTheCellGrid) {
    Editor e({"\tab", "x\x8a\xbfy", "short"});
    struct Case {
        int row;
        int cell;
        int line;
        int col;
    };
    const Case cases[] = {
        {0, 0, 0, 1}, {0, 2, 0, 2},   // inside the TAB: after it
        {0, 5, 0, 3}, {0, 40, 0, 4},  // past the end: after the last byte
        {1, 2, 1, 2},                 // second half of a double-byte character: its start
        {7, 3, 2, 4},                 // below the text: the last line
    };
    for (const Case& c : cases) {
        PlaceCaretAtPoint(*e.Doc, e.Input, MouseButton::Left, X(e, c.cell), Y(e, c.row));
        EXPECT_EQ(e.Line(), c.line) << c.row << "," << c.cell;
        EXPECT_EQ(e.Doc->Caret.Col, c.col) << c.row << "," << c.cell;
        EXPECT_TRUE(e.Input.MouseSelecting);
        FinishMouseSelection(*e.Doc, e.Input);
    }
    // A press below the text anchors after the last line, so a drag up selects it whole.
    EXPECT_EQ(e.Doc->Selection.Start.Line, 3);
}

TEST(MouseDrag, OverThreeLinesThenALetterReplacesThem) {
    Editor e({"zero", "one", "two", "three", "four"});
    PlaceCaretAtPoint(*e.Doc, e.Input, MouseButton::Left, X(e, 0), Y(e, 1));
    EXPECT_EQ(DragSelectTo(*e.Doc, e.Input, X(e, 2), Y(e, 2)), DragTimer::Stop);
    EXPECT_EQ(DragSelectTo(*e.Doc, e.Input, X(e, 0), Y(e, 4)), DragTimer::Stop);
    FinishMouseSelection(*e.Doc, e.Input);
    EXPECT_EQ(e.Doc->Selection.Start.Line, 1);
    EXPECT_EQ(e.Doc->Selection.End.Line, 4);
    e.Type("x");
    EXPECT_EQ(e.Text(), (Lines{"zero", "xfour"}));
}

TEST(MouseDrag, OnOneLineSelectsColumnsAndWaitsOutsideThePane) {
    Editor e(
        {"a\x8a\xbf"
         "bcdef"});
    PlaceCaretAtPoint(*e.Doc, e.Input, MouseButton::Left, X(e, 0), Y(e, 0));
    DragSelectTo(*e.Doc, e.Input, X(e, 2), Y(e, 0));  // inside the double-byte character: after it
    EXPECT_EQ(e.Doc->Selection.Start.Col, 1);
    EXPECT_EQ(e.Doc->Selection.End.Col, 4);
    EXPECT_EQ(DragSelectTo(*e.Doc, e.Input, X(e, 5), -4), DragTimer::Run);
    EXPECT_EQ(e.Doc->Selection.End.Col, 4);
    FinishMouseSelection(*e.Doc, e.Input);
    EXPECT_EQ(DragSelectTo(*e.Doc, e.Input, X(e, 5), Y(e, 0)), DragTimer::Unchanged);
    CopySelection(*e.Doc, e.Clipboard);
    EXPECT_EQ(e.Clipboard.Content, "a\xE6\xBC\xA2");
}

TEST(MouseDrag, TheTimerScrollsOneLinePerTick) {
    Lines lines;
    for (int i = 0; i < 30; ++i) lines.push_back("l" + std::to_string(i));
    Editor e(lines, 9);
    PlaceCaretAtPoint(*e.Doc, e.Input, MouseButton::Left, X(e, 0), Y(e, 2));
    DragSelectTo(*e.Doc, e.Input, X(e, 0), Y(e, 9));
    const int below = e.View.PaneHeight + 5;
    DragScrollTick(*e.Doc, e.Input, below);
    DragScrollTick(*e.Doc, e.Input, below);
    EXPECT_EQ(e.Doc->TopLine, 2);
    EXPECT_EQ(e.Doc->Selection.End.Line, 11);
    EXPECT_EQ(e.Doc->Selection.Start.Line, 2);
    for (int i = 0; i < 5; ++i) DragScrollTick(*e.Doc, e.Input, -3);
    EXPECT_EQ(e.Doc->TopLine, 0);
    EXPECT_EQ(e.Doc->Selection.End.Line, 9);
    DragScrollTick(*e.Doc, e.Input, Y(e, 3));  // inside the pane the mouse moves do the work
    EXPECT_EQ(e.Doc->TopLine, 0);
}

TEST(MouseDrag, AQuickMoveOutOfThePaneStillShowsTheGrowingSelection) {
    // The mouse leaves the pane while the selection's end is mid-pane; each scroll step
    // must draw the line that newly joins the selection, not only the uncovered bottom row.
    Lines lines;
    for (int i = 0; i < 30; ++i) lines.push_back("l" + std::to_string(i));
    Editor e(lines, 9);
    testsupport::RecordingCanvas canvas;
    e.View.Text = &canvas;
    PlaceCaretAtPoint(*e.Doc, e.Input, MouseButton::Left, X(e, 0), Y(e, 2));
    DragSelectTo(*e.Doc, e.Input, X(e, 0), Y(e, 4));
    canvas.Calls.clear();
    DragScrollTick(*e.Doc, e.Input, e.View.PaneHeight + 5);
    DragScrollTick(*e.Doc, e.Input, e.View.PaneHeight + 5);
    ASSERT_EQ(e.Doc->TopLine, 2);
    ASSERT_EQ(e.Doc->Selection.End.Line, 6);
    const platform::Rgb powderBlue{176, 224, 230};
    bool lastSelectedLineDrawn = false;
    for (const auto& c : canvas.TextsAt((5 - e.Doc->TopLine) * e.Doc->LineHeight))
        if (c.Background == powderBlue && c.Text.find("l5") != std::string::npos) lastSelectedLineDrawn = true;
    EXPECT_TRUE(lastSelectedLineDrawn);
}

TEST(MouseDrag, SidewaysTheViewFollowsByOneCell) {
    Editor e({std::string(120, 'x')});
    e.View.PaneWidth = 40 * e.Doc->CharWidth;
    PlaceCaretAtPoint(*e.Doc, e.Input, MouseButton::Left, X(e, 0), Y(e, 0));
    DragSelectTo(*e.Doc, e.Input, X(e, 39) + 6, Y(e, 0));
    DragSelectTo(*e.Doc, e.Input, X(e, 39) + 6, Y(e, 0));
    EXPECT_GT(e.Doc->LeftCol, 0);
    EXPECT_EQ(e.Doc->Caret.ScreenCol, e.Doc->LeftCol + 39);
}

TEST(MouseRight, ThePopUpItemsFollowTheSelection) {
    Editor e({"abc", "def", "ghi"});
    struct Case {
        int startLine, endLine, startCol, endCol;
        bool cut, sList, tab;
    };
    const Case cases[] = {
        {0, 0, 2, 2, false, false, false},
        {0, 0, 1, 3, true, true, false},
        {0, 2, 1, 1, true, false, true},
    };
    for (const Case& c : cases) {
        e.Doc->Selection.Start.Line = c.startLine;
        e.Doc->Selection.End.Line = c.endLine;
        e.Doc->Selection.Start.Col = c.startCol;
        e.Doc->Selection.End.Col = c.endCol;
        const TextPanePopup p =
            PlaceCaretAtPoint(*e.Doc, e.Input, MouseButton::Right, X(e, 1), Y(e, 1));
        EXPECT_TRUE(p.Show);
        EXPECT_EQ(p.Cut1, c.cut);
        EXPECT_EQ(p.Copy1, c.cut);
        EXPECT_EQ(p.MakeSList, c.sList);
        EXPECT_EQ(p.TABInsert, c.tab);
        EXPECT_EQ(p.TABDelete, c.tab);
        EXPECT_EQ(p.SelAreaPrint, c.tab);
        EXPECT_EQ(e.Doc->Selection.End.Line, c.endLine);  // the right button leaves the selection alone
    }
    EXPECT_FALSE(PlaceCaretAtPoint(*e.Doc, e.Input, MouseButton::Middle, 0, 0).Show);
}

TEST(MouseDoubleClick, SelectsTheWordAtTheCaret) {
    Editor e({"int count = 0;"});
    PlaceCaretAtPoint(*e.Doc, e.Input, MouseButton::Left, X(e, 6), Y(e, 0));
    FinishMouseSelection(*e.Doc, e.Input);
    SelectWordAtDoubleClick(*e.Doc, e.Input);
    EXPECT_EQ(e.Doc->Selection.Start.Col, 5);
    EXPECT_EQ(e.Doc->Selection.End.Col, 10);
    EXPECT_EQ(e.Doc->Caret.Col, 10);
    e.Type("n");
    EXPECT_EQ(e[0], "int n = 0;");
}

}  // namespace
