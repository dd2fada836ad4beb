// The line operations of a document: byte classes, the line table, caret and scroll
// arithmetic, and the word at or before the caret.
#include <gtest/gtest.h>

#include <memory>

#include "analysis/DocumentLoading.h"
#include "document/CaretAndScroll.h"
#include "document/LineTable.h"
#include "document/ShiftJis.h"
#include "document/SourceFile.h"
#include "document/WordsAtCaret.h"
#include "support/RecordingView.h"
#include "support/ScriptedDialogs.h"

using namespace torvic;

namespace {

// SetLastLine runs first so the table has slots before the lines are written. An empty list still
// gives a document of one line, because LastLine is held at 0 or more.
std::unique_ptr<DocumentState> MakeDoc(std::initializer_list<const char*> lines) {
    auto doc = std::make_unique<DocumentState>();
    SetLastLine(*doc, std::max(0, static_cast<int>(lines.size()) - 1));
    int i = 0;
    for (const char* l : lines) doc->Lines[static_cast<size_t>(i++)] = l;
    return doc;
}

// The cases sit on the edges of each range. Lead bytes are 0x81 to 0x9F and 0xE0 to 0xFC. Trail
// bytes are 0x40 to 0xFC except 0x7F, so 0x3F, 0x7F and 0xFD are neither. Every lead byte also
// passes as a trail byte, so a byte's class alone cannot tell which half of a character it is.
TEST(ByteClasses, LeadAndTrailRanges) {
    struct Case {
        int byte;
        bool lead, trail;
    } cases[] = {{0x40, false, true}, {0x7E, false, true}, {0x7F, false, false}, {0x80, false, true},
                 {0x81, true, true},  {0x9F, true, true},  {0xA0, false, true},  {0xA1, false, true},
                 {0xDF, false, true}, {0xE0, true, true},  {0xFC, true, true},   {0xFD, false, false},
                 {0x3F, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsLeadByte(static_cast<unsigned char>(c.byte)), c.lead) << std::hex << c.byte;
        EXPECT_EQ(IsTrailByte(static_cast<unsigned char>(c.byte)), c.trail) << std::hex << c.byte;
    }
}

TEST(LineTable, InsertAndDeleteMoveThePerLineBytesTogether) {
    auto doc = MakeDoc({"a", "b", "c"});
    doc->LineChanged[1] = 1;
    doc->LineNestDepth[1] = 3;
    doc->LineCommentState[1] = 2;
    // AddLine makes room first, as it is the call that keeps the line limit. InsertLineAt then
    // shifts the old line together with its changed, nesting and comment bytes.
    ASSERT_TRUE(AddLine(*doc));
    InsertLineAt(*doc, 1, "new");
    EXPECT_EQ(doc->LastLine, 3);
    EXPECT_EQ(doc->Lines[1], "new");
    EXPECT_EQ(doc->Lines[2], "b");
    EXPECT_EQ(doc->LineChanged[2], 1);
    EXPECT_EQ(doc->LineNestDepth[2], 3);
    EXPECT_EQ(doc->LineCommentState[2], 2);
    // The inserted slot keeps the bytes of the line that stood there.
    EXPECT_EQ(doc->LineNestDepth[1], 3);

    // Deleting pulls the later lines up and leaves the freed slot past the new end empty. It also
    // marks the document modified and due for a rescan.
    DeleteLine(*doc, 1);
    EXPECT_EQ(doc->LastLine, 2);
    EXPECT_EQ(doc->Lines[1], "b");
    EXPECT_EQ(doc->LineNestDepth[1], 3);
    EXPECT_EQ(doc->Lines[3], "");
    EXPECT_TRUE(doc->Modified);
    EXPECT_TRUE(doc->NeedsRescan);
}

// A document never has zero lines: deleting its only line empties that line instead.
TEST(LineTable, DeletingTheOnlyLineLeavesOneEmptyLine) {
    auto doc = MakeDoc({"only"});
    DeleteLine(*doc, 0);
    EXPECT_EQ(doc->LastLine, 0);
    EXPECT_EQ(doc->Lines[0], "");
}

// kMaxLines counts lines, so LastLine can reach kMaxLines - 1. The refused call leaves LastLine
// unchanged and shows exactly one error dialog.
TEST(LineTable, AddLineRefusesTheTenThousandAndFirstLine) {
    auto doc = MakeDoc({""});
    testsupport::ScriptedDialogs dialogs;
    doc->Dialogs = &dialogs;
    SetLastLine(*doc, kMaxLines - 2);
    EXPECT_TRUE(AddLine(*doc));
    EXPECT_EQ(doc->LastLine, kMaxLines - 1);
    EXPECT_TRUE(dialogs.Shown.empty());
    EXPECT_FALSE(AddLine(*doc));
    EXPECT_EQ(doc->LastLine, kMaxLines - 1);
    ASSERT_EQ(dialogs.Shown.size(), 1u);
    EXPECT_EQ(dialogs.Shown[0].Kind, "error");
    EXPECT_EQ(dialogs.Shown[0].Text, "行数がいっぱいです");
}

// The table holds the lines and one empty slot after them, never the whole limit: loading,
// adding lines up to the limit and reloading a shorter text.
TEST(LineTable, GrowsWithTheDocumentUpToTheLimit) {
    DocumentState doc;
    // A fresh document already holds two slots, one line and one spare, and no undo entries.
    EXPECT_EQ(doc.Lines.size(), 2u);
    EXPECT_TRUE(doc.UndoRing.empty());

    // Three lines give four entries in each of the four per-line tables: the lines plus one empty
    // slot.
    LoadDocumentBytes(doc, "a\r\nb\r\n\x83\x5c", false);
    EXPECT_EQ(doc.LastLine, 2);
    for (const size_t size : {doc.Lines.size(), doc.LineCommentState.size(),
                              doc.LineChanged.size(), doc.LineNestDepth.size()}) {
        EXPECT_EQ(size, 4u);
    }
    EXPECT_TRUE(doc.Lines[3].empty());

    while (doc.LastLine < kMaxLines - 1) ASSERT_TRUE(AddLine(doc));
    // At the limit every table holds kMaxLines + kSpareLineSlots entries. Capacity is checked as
    // well, so growing never reserves past that size.
    EXPECT_EQ(doc.Lines.size(), static_cast<size_t>(kMaxLines + kSpareLineSlots));
    EXPECT_LE(doc.Lines.capacity(), static_cast<size_t>(kMaxLines + kSpareLineSlots));
    EXPECT_LE(doc.LineNestDepth.capacity(), static_cast<size_t>(kMaxLines + kSpareLineSlots));

    // Text placed at index 9000 must not survive: reading a one-line text shrinks the tables back
    // to two entries.
    doc.Lines[9000] = "old";
    LoadDocumentBytes(doc, "x", false);
    EXPECT_EQ(doc.Lines.size(), 2u);
    EXPECT_EQ(doc.LineChanged.size(), 2u);
    EXPECT_EQ(doc.Lines[0], "x");
}

// Columns count from 1: column 3 splits "abcdef" after "ab", and the caret moves to the next row
// at column 1. InsertRawByteAtCaret drops the '\n', so only 'X' goes in, moving the caret to 2 and
// flagging the line as changed.
TEST(LineTable, SplitAndInsertChar) {
    auto doc = MakeDoc({"abcdef", "z"});
    doc->VisibleRows = 10;
    doc->Caret.Col = 3;
    ASSERT_TRUE(AddLine(*doc));
    SplitLineAtCaret(*doc);
    EXPECT_EQ(doc->Lines[0], "ab");
    EXPECT_EQ(doc->Lines[1], "cdef");
    EXPECT_EQ(doc->Lines[2], "z");
    EXPECT_EQ(doc->Caret.Row, 1);
    EXPECT_EQ(doc->Caret.Col, 1);

    InsertRawByteAtCaret(*doc, 'X');
    InsertRawByteAtCaret(*doc, '\n');  // ignored
    EXPECT_EQ(doc->Lines[1], "Xcdef");
    EXPECT_EQ(doc->Caret.Col, 2);
    EXPECT_EQ(doc->LineChanged[1], 1);
}

// With no visible rows the caret cannot move down the screen. The split therefore scrolls TopLine
// to 1 and keeps the caret on row 0.
TEST(LineTable, SplitOnTheLastVisibleRowScrolls) {
    auto doc = MakeDoc({"ab"});
    doc->VisibleRows = 0;
    doc->Caret.Col = 2;
    ASSERT_TRUE(AddLine(*doc));
    SplitLineAtCaret(*doc);
    EXPECT_EQ(doc->TopLine, 1);
    EXPECT_EQ(doc->Caret.Row, 0);
}

// ScrollMax follows the last line. The page is the visible rows, capped by the line count: 2 lines
// with 20 rows give a page of 2, while 101 lines give 20.
TEST(ScrollRange, SmallAndLargeDocuments) {
    auto doc = MakeDoc({"a", "b"});
    testsupport::RecordingView view;
    doc->View = &view;
    doc->VisibleRows = 20;
    UpdateLineScrollRange(*doc);
    EXPECT_EQ(view.ScrollMax, 1);
    EXPECT_EQ(view.ScrollPage, 2);
    SetLastLine(*doc, 100);
    UpdateLineScrollRange(*doc);
    EXPECT_EQ(view.ScrollMax, 100);
    EXPECT_EQ(view.ScrollPage, 20);
}

TEST(GoToLine, Placement) {
    struct Case {
        int lastLine, visibleRows, topLine, target;
        int wantTop, wantRow;
    } cases[] = {
        {999, 20, 0, 500, 490, 10},   // centred at VisibleRows / 2
        {999, 20, 0, 5000, 979, 20},  // beyond the end: the last line, last screen
        {999, 20, 0, 7, 0, 7},        // near the top: row = line
        {999, 20, 0, 985, 979, 6},    // within the last screen
        {10, 20, 0, 8, 0, 8},         // short document: whole document on screen
        {10, 20, 3, 9, 3, 6},         // end on screen: TopLine kept
    };
    // Every case starts from a fresh document and view. The column is reset to 1, the selection
    // collapses onto the caret line, and the view's scroll position follows TopLine.
    for (const Case& c : cases) {
        DocumentState doc;
        testsupport::RecordingView view;
        doc.View = &view;
        SetLastLine(doc, c.lastLine);
        doc.VisibleRows = c.visibleRows;
        doc.TopLine = c.topLine;
        doc.Caret.Col = 7;
        GoToLine(doc, c.target);
        EXPECT_EQ(doc.TopLine, c.wantTop) << c.target;
        EXPECT_EQ(doc.Caret.Row, c.wantRow) << c.target;
        EXPECT_EQ(doc.Caret.Col, 1);
        EXPECT_EQ(doc.Selection.Start.Line, doc.CaretLine());
        EXPECT_EQ(doc.Selection.End.Line, doc.CaretLine());
        EXPECT_EQ(view.ScrollPos, doc.TopLine);
    }
}

TEST(GoToLine, NegativeOnlyUpdatesTheCaretAndSyncRepaintsWhenInPlace) {
    DocumentState doc;
    testsupport::RecordingView view;
    doc.View = &view;
    SetLastLine(doc, 50);
    doc.VisibleRows = 10;
    doc.Caret.Col = 4;
    GoToLine(doc, -1);
    EXPECT_EQ(doc.Caret.Col, 4);
    EXPECT_EQ(view.CaretUpdates, 1);
    EXPECT_EQ(view.Repaints, 0);

    GoToLine(doc, 3);  // TopLine stays 0 = scroll position: repaint directly
    EXPECT_EQ(view.ScrollChanges, 0);
    EXPECT_EQ(view.Repaints, 1);
}

// The word is read back from the byte before the caret. Caret 8 in "  foo_1" gives "foo_1" from
// column 3, and "#incl" keeps its "#". A blank or a double-byte character before the caret, or
// nothing at all, gives an empty word starting at the caret's column. Length always equals the
// text's size.
TEST(Words, WordBeforeCaret) {
    struct Case {
        const char* line;
        int caretCol;
        const char* text;
        int firstCol;
    } cases[] = {
        {"  foo_1", 8, "foo_1", 3}, {"#incl", 6, "#incl", 1}, {"a.bc", 5, "bc", 3},
        {"abc ", 5, "", 5},         {"x", 1, "", 1},          {"\x82\x61", 3, "", 3},
        {"\x83\x41" "ab", 5, "ab", 3},  // a trail byte 0x41 ("A") does not join the word
    };
    for (const Case& c : cases) {
        auto doc = MakeDoc({c.line});
        doc->Caret.Col = c.caretCol;
        WordFragment w = WordBeforeCaret(*doc);
        EXPECT_EQ(w.Text, c.text) << c.line;
        EXPECT_EQ(w.Length, static_cast<int>(std::string(c.text).size()));
        EXPECT_EQ(w.FirstCol, c.firstCol) << c.line;
    }
}

// The selection end is exclusive: "value" spans columns 5 to 10, and after the caret comes to rest
// on the word's last byte it stands at 9. Where nothing is selected, both ends keep the 1 that
// each case sets first.
TEST(Words, SelectWordAtCaret) {
    struct Case {
        const char* line;
        int caretCol;
        int selStart, selEnd, caretAfter;
    } cases[] = {
        {"int value = 3;", 6, 5, 10, 10},   // inside a word
        {"int value = 3;", 11, 5, 10, 9},   // on a blank: nearest word to the left, caret on its last byte
        {"   x", 2, 1, 1, 2},               // nothing to the left: unchanged
        {"abc", 4, 1, 1, 4},                // after the end: unchanged
        {"\x82\xa0" "ab", 1, 1, 1, 1},      // on a double-byte character: unchanged
    };
    for (const Case& c : cases) {
        auto doc = MakeDoc({c.line});
        doc->Caret.Col = c.caretCol;
        doc->Selection.Start.Col = doc->Selection.End.Col = 1;
        SelectWordAtCaret(*doc);
        EXPECT_EQ(doc->Selection.Start.Col, c.selStart) << c.line << " @" << c.caretCol;
        EXPECT_EQ(doc->Selection.End.Col, c.selEnd) << c.line << " @" << c.caretCol;
        EXPECT_EQ(doc->Caret.Col, c.caretAfter) << c.line << " @" << c.caretCol;
    }
}

// The caret at column 8 is inside "foo", and blanks and a tab between the name and "(" still make
// it a call. On the second line, reached through TopLine 1 with the caret row left at 0, "foo" is
// followed by ";" and is not a call.
TEST(Words, CallNameAtCaret) {
    auto doc = MakeDoc({"  r = foo \t(1);", "x = foo;"});
    doc->Caret.Col = 8;
    CallName call = CallNameAtCaret(*doc);
    EXPECT_EQ(call.Text, "foo");
    EXPECT_TRUE(call.IsCall);

    doc->TopLine = 1;
    doc->Selection.Start.Line = doc->Selection.End.Line = 1;
    doc->Caret.Col = 5;
    doc->Selection.Start.Col = doc->Selection.End.Col = 5;
    call = CallNameAtCaret(*doc);
    EXPECT_EQ(call.Text, "foo");
    EXPECT_FALSE(call.IsCall);

    // With a selection nothing is taken.
    doc->Selection.End.Col = 2;
    call = CallNameAtCaret(*doc);
    EXPECT_EQ(call.Text, "");
    EXPECT_FALSE(call.IsCall);
}

// Trail bytes that read as letters or "_" never join a word: テスト is 0x83 0x65 0x83 0x58
// 0x83 0x67 ("e", "X", "g"), ダ 0x83 0x5F ("_"), 値 0x92 0x6C ("l").
TEST(Words, TrailBytesThatReadAsLettersJoinNoWord) {
    // In the first case the caret at 9 follows "na", after three double-byte characters in columns
    // 1 to 6, so the word before it starts at 7. The selected word runs to 11, the end of "name",
    // and the call name is the whole "name", which is not a call because no "(" follows it.
    struct Case {
        const char* line;
        int caretCol;
        const char* before;  // WordBeforeCaret
        int beforeCol;
        int selStart, selEnd;  // SelectWordAtCaret; no word leaves both at 1
        const char* call;      // CallNameAtCaret
        bool isCall;
    } cases[] = {
        {"\x83\x65\x83\x58\x83\x67name", 9, "na", 7, 7, 11, "name", false},
        {"\x83\x65\x83\x58\x83\x67get(1);", 8, "g", 7, 7, 10, "get", true},
        {"\x83\x5f_x", 5, "_x", 3, 1, 1, "", false},
        {"\x92\x6c(1);", 3, "", 3, 1, 1, "", false},        // after 値: no name "l" before "("
        {"r = \x92\x6c (1);", 7, "", 7, 1, 2, "r", false},  // the name left of 値 is r
    };
    for (const Case& c : cases) {
        auto doc = MakeDoc({c.line});
        doc->Caret.Col = doc->Selection.Start.Col = doc->Selection.End.Col = c.caretCol;
        const WordFragment w = WordBeforeCaret(*doc);
        EXPECT_EQ(w.Text, c.before) << c.line;
        EXPECT_EQ(w.FirstCol, c.beforeCol) << c.line;

        // SelectWordAtCaret starts from a collapsed selection at column 1, so a case with no word
        // shows both ends still at 1.
        doc->Selection.Start.Col = doc->Selection.End.Col = 1;
        SelectWordAtCaret(*doc);
        EXPECT_EQ(doc->Selection.Start.Col, c.selStart) << c.line;
        EXPECT_EQ(doc->Selection.End.Col, c.selEnd) << c.line;

        // The caret and selection are set again because the word selection moved them, and a
        // selection would make CallNameAtCaret take nothing.
        doc->Caret.Col = doc->Selection.Start.Col = doc->Selection.End.Col = c.caretCol;
        const CallName call = CallNameAtCaret(*doc);
        EXPECT_EQ(call.Text, c.call) << c.line;
        EXPECT_EQ(call.IsCall, c.isCall) << c.line;
    }
}

}  // namespace
