// The editing of a replacement on a document, and its undo.
#include <gtest/gtest.h>

#include <memory>

#include "document/LineTable.h"
#include "document/Undo.h"
#include "search/ReplaceEditingOnDocument.h"
#include "search/ReplaceEngine.h"
#include "support/ScriptedDialogs.h"

using namespace torvic;

namespace {

// Tests ReplaceEditingOnDocument on a bare DocumentState with scripted dialogs.
// DeleteSelectionForInsert removes a selection within one line or across whole lines, and a single
// Undo must then restore the text. Doc builds a document of lines "L0", "L1" and so on, and Select
// sets the selection with the caret at its end, its row counted from TopLine. The last test runs
// ReplaceSelection through these edits and undoes the multi-line result in one step.
struct Doc {
    std::unique_ptr<DocumentState> State = std::make_unique<DocumentState>();
    testsupport::ScriptedDialogs Dialogs;
    ReplaceEditingOnDocument Editing;

    explicit Doc(int lines, int visibleRows = 10) {
        State->Dialogs = &Dialogs;
        State->VisibleRows = visibleRows;
        // LastLine is the index of the last line, so a 3-line document has LastLine 2.
        SetLastLine(*State, lines - 1);
        for (int i = 0; i < lines; ++i)
            State->Lines[static_cast<size_t>(i)] = "L" + std::to_string(i);
    }
    void Select(int topLine, int startLine, int startCol, int endLine, int endCol) {
        State->TopLine = topLine;
        State->Caret.Row = endLine - topLine;
        State->Caret.Col = endCol;
        State->Selection.Start.Line = startLine;
        State->Selection.Start.Col = startCol;
        State->Selection.End.Line = endLine;
        State->Selection.End.Col = endCol;
    }
    std::vector<std::string> Text() const {
        return {State->Lines.begin(), State->Lines.begin() + State->LastLine + 1};
    }
};

TEST(ReplaceEditingOnDocument, ColumnSelectionEitherWayThenUndo) {
    // The same columns selected in either direction must give the same edit.
    for (const bool reversed : {false, true}) {
        Doc d(3);
        d.State->Lines[1] = "abcdef";
        if (reversed) {
            d.Select(0, 1, 5, 1, 2);
        } else {
            d.Select(0, 1, 2, 1, 5);
        }
        d.Editing.DeleteSelectionForInsert(*d.State);
        const DocumentState& s = *d.State;
        // Columns 2 to 4 ("bcd") go, and the caret and both selection ends meet at column 2.
        EXPECT_EQ(s.Lines[1], "aef");
        EXPECT_EQ(s.Caret.Col, 2);
        EXPECT_EQ(s.Selection.Start.Col, 2);
        EXPECT_EQ(s.Selection.End.Col, 2);
        EXPECT_EQ(s.CaretLine(), 1);
        EXPECT_TRUE(s.Modified);
        EXPECT_TRUE(s.NeedsRescan);
        Undo(*d.State);
        EXPECT_EQ(s.Lines[1], "abcdef");
    }
}

TEST(ReplaceEditingOnDocument, LineSelectionsKeepThePageFilled) {
    struct Case {
        const char* Name;
        int Lines, TopLine, StartLine, EndLine;  // lines StartLine..EndLine-1 (either order)
        int LastLine, TopAfter, CaretLineAfter;
    };
    const Case cases[] = {
        {"middle, upwards", 30, 0, 7, 4, 26, 0, 4},
        {"above the page, caret keeps its row", 30, 12, 5, 15, 19, 2, 5},
        {"to the end, page scrolled", 30, 20, 25, 30, 24, 14, 24},
        {"short document scrolled", 8, 3, 4, 6, 5, 0, 4},
        {"every line", 3, 0, 0, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Doc d(c.Lines);
        d.Select(c.TopLine, c.StartLine, 3, c.EndLine, 3);
        const auto before = d.Text();
        d.Editing.DeleteSelectionForInsert(*d.State);
        const DocumentState& s = *d.State;
        EXPECT_EQ(s.LastLine, c.LastLine) << c.Name;
        EXPECT_EQ(s.TopLine, c.TopAfter) << c.Name;
        EXPECT_EQ(s.CaretLine(), c.CaretLineAfter) << c.Name;
        EXPECT_EQ(s.Caret.Col, 1) << c.Name;
        EXPECT_FALSE(s.HasSelection()) << c.Name;
        const auto u = static_cast<size_t>(std::min(c.StartLine, c.EndLine));
        const auto v = static_cast<size_t>(std::max(c.StartLine, c.EndLine));
        // The line after the deleted block now sits at the block's first index; when the block
        // reached the end, that slot is empty.
        EXPECT_EQ(s.Lines[u], v < before.size() ? before[v] : "") << c.Name;
        Undo(*d.State);
        EXPECT_EQ(d.Text(), before) << c.Name;
    }
}

// A replacement through the engine with these edits is undone in one step, line breaks and
// all.
TEST(ReplaceEditingOnDocument, ReplacementUndoneWhole) {
    Doc d(2);
    d.State->Lines[0] = "int foo = 1;";
    d.State->ReplaceText = "a\rb";
    d.Select(0, 0, 5, 0, 8);
    // "foo" at columns 5..7 is replaced, and the "\r" breaks the line there.
    ASSERT_TRUE(ReplaceSelection(*d.State, d.Editing));
    EXPECT_EQ(d.Text(), (std::vector<std::string>{"int a", "b = 1;", "L1"}));
    EXPECT_EQ(d.State->CaretLine(), 1);
    // The caret ends just after the "b" on the new line.
    EXPECT_EQ(d.State->Caret.Col, 2);
    Undo(*d.State);
    EXPECT_EQ(d.Text(), (std::vector<std::string>{"int foo = 1;", "L1"}));
}

}  // namespace
