// The editing commands on a document in memory: line breaks, joins, deletions, indentation,
// the line commands, the line limit and the function-list pane's cut and paste.
#include <gtest/gtest.h>

#include <functional>

#include "EditorFixture.h"
#include "document/Undo.h"

using namespace torvic;
using editortest::Editor;
using Lines = std::vector<std::string>;

namespace {

// Columns count bytes from 1. At column 3 of "\t\tabc" the caret sits after both TABs, so the
// upper line keeps "\t\t", the lower line "abc" gains the copied "\t\t", and the caret lands at
// column 3 just after them. At column 2 only one TAB is before the caret, so only one is copied.
TEST(BreakLine, AutoIndentCopiesTheTabsBeforeTheCaret) {
    struct Case {
        const char* line;
        int col;
        Lines after;
        int caretCol;
    };
    const Case cases[] = {
        {"\t\tabc", 3, {"\t\t", "\t\tabc"}, 3},  // after two TABs
        {"  abc", 3, {"  ", "abc"}, 1},          // blanks are not copied
        {"\t\tabc", 2, {"\t", "\t\tabc"}, 2},    // only the TABs before the caret
        {"\tab", 4, {"\tab", "\t"}, 2},
    };
    for (const Case& c : cases) {
        Editor e({c.line});
        e.Caret(0, c.col);
        e.Key(kKeyEnter, kNoModifier, "\r");
        EXPECT_EQ(e.Text(), c.after) << c.line;
        EXPECT_EQ(e.Line(), 1);
        EXPECT_EQ(e.Doc->Caret.Col, c.caretCol) << c.line;
        // The new lower line is flagged as changed. A single Undo then restores the one original
        // line, so the break is one undo step.
        EXPECT_EQ(e.Doc->LineChanged[1], 1);
        Undo(*e.Doc);
        EXPECT_EQ(e.Text(), Lines{c.line});
    }
}

TEST(BreakLine, OnTheBottomRowTheViewScrolls) {
    Editor e({"a", "b", "c", "d"}, 2);
    e.Caret(2, 2);
    e.Doc->TopLine = 0;
    e.Doc->Caret.Row = 2;
    e.Key(kKeyEnter);
    EXPECT_EQ(e.Doc->TopLine, 1);
    EXPECT_EQ(e.Doc->Caret.Row, 2);
    EXPECT_EQ(e.Line(), 3);
}

TEST(Joins, BackspaceAtColumnOneAndDeleteAtTheEndDropLeadingTabs) {
    struct Case {
        Lines before;
        int line;
        int col;
        int key;
        std::string joined;
        int caretCol;
    };
    // Joining drops as many of the lower line's leading TABs as the upper line has bytes. "ab" has
    // 2 bytes, so two of the three TABs go and "ab\tx" is left with the caret at column 3. "abcd"
    // has 4 bytes, which covers the single TAB.
    const Case cases[] = {
        {{"ab", "\t\t\tx"}, 1, 1, kKeyBackspace, "ab\tx", 3},  // as many TABs as "ab" has bytes
        {{"ab", "\t\t\tx"}, 0, 3, kKeyDelete, "ab\tx", 3},
        {{"", "\tx"}, 1, 1, kKeyBackspace, "\tx", 1},  // an empty upper line keeps them all
        {{"abcd", "\tx"}, 0, 5, kKeyDelete, "abcdx", 5},
    };
    for (const Case& c : cases) {
        Editor e(c.before);
        e.Caret(c.line, c.col);
        e.Key(c.key);
        EXPECT_EQ(e.Text(), Lines{c.joined});
        EXPECT_EQ(e.Line(), 0);
        EXPECT_EQ(e.Doc->Caret.Col, c.caretCol);
        Undo(*e.Doc);
        EXPECT_EQ(e.Text(), c.before);
    }
}

// Backspace at the first line's start, Delete past the last line's end and Ctrl+Backspace at
// column 1 all change nothing. Modified stays false and UndoTop stays 0, so no undo step is
// recorded.
TEST(Joins, NothingToJoinAtTheEdges) {
    Editor e({"ab", "cd"});
    e.Caret(0, 1);
    e.Key(kKeyBackspace);
    e.Caret(1, 3);
    e.Key(kKeyDelete);
    e.Caret(1, 1);
    e.Ctrl(kKeyBackspace);  // no join by words at column 1
    EXPECT_EQ(e.Text(), (Lines{"ab", "cd"}));
    EXPECT_FALSE(e.Doc->Modified);
    EXPECT_EQ(e.Doc->UndoTop, 0);
}

TEST(Deletion, ADoubleByteCharacterGoesWholeFromEitherByte) {
    struct Case {
        int key;
        int col;
        int caretCol;
    };
    // In "a\x8a\xbfb" the lead byte is column 2, the trail byte column 3 and "b" column 4. Delete
    // on either byte, or Backspace after or between them, removes both bytes and leaves the caret
    // at column 2.
    const Case cases[] = {
        {kKeyDelete, 2, 2},
        {kKeyDelete, 3, 2},
        {kKeyBackspace, 4, 2},
        {kKeyBackspace, 3, 2},
    };
    for (const Case& c : cases) {
        Editor e(
            {"a\x8a\xbf"
             "b"});
        e.Caret(0, c.col);
        e.Key(c.key);
        EXPECT_EQ(e[0], "ab") << c.key << " at " << c.col;
        EXPECT_EQ(e.Doc->Caret.Col, c.caretCol);
    }
}

TEST(Deletion, WordsForwardAndBackward) {
    struct Case {
        const char* line;
        int col;
        int key;
        const char* after;
        int caretCol;
    };
    // Ctrl+Delete at column 1 removes "foo". Ctrl+Backspace at column 4 removes the same word from
    // behind, caret to column 1. Ctrl+T at column 4, on the blank, removes just the blank. In
    // "a+=b" only the "+" goes.
    const Case cases[] = {
        {"foo bar", 1, kKeyDelete, " bar", 1},
        {"foo bar", 4, kKeyT, "foobar", 4},
        {"foo bar", 4, kKeyBackspace, " bar", 1},
        {"hello", 3, kKeyBackspace, "llo", 1},  // only the part before the caret
        {"a+=b", 2, kKeyDelete, "a=b", 2},
        {"x\x8a\xbfy", 4, kKeyBackspace, "xy", 2},
    };
    for (const Case& c : cases) {
        Editor e({c.line});
        e.Caret(0, c.col);
        e.Ctrl(c.key);
        EXPECT_EQ(e[0], c.after) << c.line << " key " << c.key;
        EXPECT_EQ(e.Doc->Caret.Col, c.caretCol) << c.line;
    }
}

// Trail bytes that read as letters or "_": テ 0x83 0x65 ("e"), ス 0x83 0x58 ("X"), ト 0x83 0x67
// ("g"), ダ 0x83 0x5F ("_"), 値 0x92 0x6C ("l"), カ 0x83 0x4A ("J"), ナ 0x83 0x69 ("i").
TEST(Deletion, WordsStopAtDoubleByteCharacters) {
    struct Case {
        std::string line;
        int col;
        int key;
        std::string after;
        int caretCol;
    };
    // Six bytes, so column 7 is the first column after the three characters.
    const std::string tesuto = "\x83\x65\x83\x58\x83\x67";
    // With the caret at column 12, after "count", Ctrl+Backspace removes the five letters and
    // stops at column 7. The trail byte before them reads as "g" but does not join the word. With
    // nothing but double-byte characters before the caret, a single two-byte character is removed.
    const Case cases[] = {
        {tesuto + "count", 12, kKeyBackspace, tesuto, 7},
        {tesuto, 7, kKeyBackspace, "\x83\x65\x83\x58", 5},  // the character alone
        {"\x83\x5f_x", 5, kKeyBackspace, "\x83\x5f", 3},
        {"\x92\x6cx", 4, kKeyBackspace, "\x92\x6c", 3},
        {"count\x83\x65", 1, kKeyDelete, "\x83\x65", 1},
        {"\x83\x4aJ", 1, kKeyDelete, "J", 1},
        {"x\x83\x69y", 2, kKeyT, "xy", 2},
    };
    for (const Case& c : cases) {
        Editor e({c.line});
        e.Caret(0, c.col);
        e.Ctrl(c.key);
        EXPECT_EQ(e[0], c.after) << c.line << " key " << c.key;
        EXPECT_EQ(e.Doc->Caret.Col, c.caretCol) << c.line << " key " << c.key;
    }
}

TEST(Deletion, DeletingAStarThatClosedACommentRescans) {
    Editor e({"/* a */ x", "y"});
    e.Caret(0, 6);
    e.Key(kKeyDelete);
    EXPECT_EQ(e[0], "/* a / x");
    EXPECT_EQ(e.Doc->LineCommentState[1], 1);
}

TEST(Indent, CtrlRightAndLeftOnALineSelection) {
    Lines lines;
    for (int i = 0; i < 12; ++i) lines.push_back(i == 6 ? "" : "line" + std::to_string(i));
    Editor e(lines);
    e.SelectLines(5, 9);
    e.Ctrl(kKeyRight);
    for (int i = 0; i < 12; ++i) {
        const bool indented = i >= 5 && i <= 8 && i != 6;
        EXPECT_EQ(e[i], (indented ? "\t" : "") + lines[static_cast<size_t>(i)]) << i;
    }
    const Lines indented = e.Text();
    EXPECT_TRUE(e.Doc->Modified);
    e.Ctrl(kKeyLeft);
    EXPECT_EQ(e.Text(), lines);
    // One line in the selection without a leading TAB refuses the whole outdent, and no undo step
    // is pushed. That is why two Undo calls reach UndoTop 0.
    e.Ctrl(kKeyLeft);  // line 5 no longer starts with a TAB: nothing changes
    EXPECT_EQ(e.Text(), lines);
    // Each change is an undo step of its own, the refused one none.
    Undo(*e.Doc);
    EXPECT_EQ(e.Text(), indented);
    Undo(*e.Doc);
    EXPECT_EQ(e.Text(), lines);
    EXPECT_EQ(e.Doc->UndoTop, 0);
}

TEST(LineCommands, KillInsertDeleteDuplicate) {
    Editor e({"abcdef", "second"});
    e.Caret(0, 3);
    // Ctrl+K at column 3 cuts "cdef", the text from the caret to the line's end.
    e.Ctrl(kKeyK);
    EXPECT_EQ(e[0], "ab");
    e.Ctrl(kKeyN);
    EXPECT_EQ(e.Text(), (Lines{"", "ab", "second"}));
    EXPECT_EQ(e.Line(), 0);
    e.Caret(1, 2);
    e.Key(kKeyF10, kShiftHeld);
    EXPECT_EQ(e.Text(), (Lines{"", "ab", "ab", "second"}));
    EXPECT_EQ(e.Line(), 2);
    EXPECT_EQ(e.Doc->Caret.Col, 1);
    e.Caret(3, 4);
    e.Ctrl(kKeyY);
    EXPECT_EQ(e.Text(), (Lines{"", "ab", "ab"}));
    EXPECT_EQ(e.Line(), 2);
    // Deleting the last line moves the caret up to "ab", and column 4 becomes 3, the column just
    // after its two bytes.
    EXPECT_EQ(e.Doc->Caret.Col, 3);
    // The eight Undo calls, with a Tick before each pair, take the text back through all four
    // commands to the two original lines.
    for (int i = 0; i < 4; ++i) {
        e.Tick();
        Undo(*e.Doc);
        Undo(*e.Doc);
    }
    EXPECT_EQ(e.Text(), (Lines{"abcdef", "second"}));
}

TEST(LineCommands, CtrlYOnTheOnlyLineLeavesOneEmptyLine) {
    Editor e({"only"});
    e.Caret(0, 3);
    e.Ctrl(kKeyY);
    // The line table keeps one empty line and the caret goes to column 1.
    EXPECT_EQ(e.Text(), Lines{""});
    EXPECT_EQ(e.Doc->Caret.Col, 1);
    Undo(*e.Doc);
    EXPECT_EQ(e.Text(), Lines{"only"});
}

TEST(LineCommands, DeletingLinesAtTheEndKeepsTheCaretOnItsLine) {
    Lines lines;
    for (int i = 0; i < 30; ++i) lines.push_back("l" + std::to_string(i));
    Editor e(lines, 10);
    e.Caret(25, 1);
    e.Doc->TopLine = 20;
    e.Doc->Caret.Row = 5;
    e.SelectLines(15, 30);
    e.Doc->Caret.Row = 30 - 20 - 1;  // the caret on the last line, the selection through it
    DeleteSelection(*e.Doc);
    EXPECT_EQ(e.Doc->LastLine, 14);
    EXPECT_EQ(e.Line(), 14);
    EXPECT_LE(e.Doc->TopLine, e.Doc->LastLine - e.Doc->VisibleRows);
    EXPECT_EQ(e[14], "l14");
}

TEST(LineCommands, DeletingALineSelectionOnScreenKeepsTheView) {
    // Lines 8..11 selected with the view at line 5: the caret ends on row 3 (line 8) and the
    // view does not move, whichever way the selection was made and whichever command
    // deletes it.
    struct Case {
        const char* name;
        int anchor, caret;
        std::function<void(Editor&)> remove;
    };
    const auto deleteKey = [](Editor& e) { e.Key(kKeyDelete); };
    const auto typeOver = [](Editor& e) { e.Key('Q', kNoModifier, "q"); };
    const auto cut = [](Editor& e) { CutSelection(*e.Doc, e.Clipboard); };
    const Case cases[] = {
        {"downwards, Delete", 8, 12, deleteKey},
        {"upwards, Delete", 12, 8, deleteKey},
        {"downwards, typed over", 8, 12, typeOver},
        {"downwards, cut", 8, 12, cut},
        {"upwards, cut", 12, 8, cut},
    };
    Lines lines;
    for (int i = 0; i < 40; ++i) lines.push_back("line " + std::to_string(i));
    for (const Case& c : cases) {
        Editor e(lines, 10);
        e.SelectLines(c.anchor, c.caret);
        // ScrollPos is kept equal to TopLine, so the view and the scroll bar agree before the
        // deletion.
        e.Doc->TopLine = e.View.ScrollPos = 5;
        e.Doc->Caret.Row = c.caret - 5;
        c.remove(e);
        EXPECT_EQ(e.Doc->LastLine, 35) << c.name;
        EXPECT_EQ(e.Doc->TopLine, 5) << c.name;
        EXPECT_EQ(e.Doc->Caret.Row, 3) << c.name;
        EXPECT_EQ(e.Line(), 8) << c.name;
        EXPECT_EQ(e[8].substr(e[8].size() - 7), "line 12") << c.name;
        e.Caret(8, 1);
        e.Doc->TopLine = e.View.ScrollPos = 5;
        e.Doc->Caret.Row = 3;
        // The Tick and the caret reset come before undoing. Two Undo calls then restore all forty
        // lines in every case.
        e.Tick();
        Undo(*e.Doc);
        Undo(*e.Doc);
        EXPECT_EQ(e.Text(), lines) << c.name;
    }
}

// Every command that adds a line stops at the line table's limit with the message and
// keeps what it did before.
TEST(LineLimit, CommandsStopAtTenThousandLines) {
    struct Case {
        const char* name;
        int firstLines;  // lines before the command
        int linesAfter;
    };
    const Case cases[] = {
        {"enter", kMaxLines - 1, kMaxLines},
        {"paste", kMaxLines - 2, kMaxLines},
        {"ctrl+n", kMaxLines - 1, kMaxLines},
        {"shift+f10", kMaxLines - 1, kMaxLines},
    };
    for (const Case& c : cases) {
        // Every line is "x", and column 2 puts the caret after it.
        Editor e(Lines(static_cast<size_t>(c.firstLines), "x"));
        e.Caret(0, 2);
        e.Clipboard.SetForeignText("a\r\nb\r\nc\r\nd");
        const std::string name = c.name;
        // The command is chosen by name so the same one can run twice in a case.
        auto run = [&] {
            if (name == "enter") e.Key(kKeyEnter);
            if (name == "paste") PasteClipboard(*e.Doc, e.Clipboard);
            if (name == "ctrl+n") e.Ctrl(kKeyN);
            if (name == "shift+f10") e.Key(kKeyF10, kShiftHeld);
        };
        run();
        EXPECT_EQ(e.Doc->LastLine + 1, c.linesAfter) << name;
        // Two free lines take "a" joined to the caret line, then "b" and "c". The paste stops
        // there and shows the message once, with no second run.
        if (name == "paste") {
            EXPECT_EQ(e[0], "xa");
            EXPECT_EQ(e[1], "b");
            EXPECT_EQ(e[2], "c");  // the paste stopped at the CR before "d"
            ASSERT_EQ(e.Dialogs.Shown.size(), 1u);
        } else {
            EXPECT_TRUE(e.Dialogs.Shown.empty()) << name;
            run();
            EXPECT_EQ(e.Doc->LastLine + 1, kMaxLines) << name;
            ASSERT_EQ(e.Dialogs.Shown.size(), 1u) << name;
        }
        EXPECT_EQ(e.Dialogs.Shown[0].Text, "行数がいっぱいです");
    }
}

TEST(FunctionPane, CutAFunctionAndPasteItBelowAnother) {
    const Lines source{"int a(void)", "{", "}", "int b(void)", "{", "\treturn 1;", "}"};
    Editor e(source);
    e.Doc->Selection.Start.Line = 3;  // the selection the function-list pane makes for b
    e.Doc->Selection.End.Line = 7;
    e.Doc->Selection.Start.Col = e.Doc->Selection.End.Col = 1;
    FunctionEditCut(*e.Doc, e.Clipboard);
    // The cut joins lines with CRLF and ends with one too.
    EXPECT_EQ(e.Clipboard.Content, "int b(void)\r\n{\r\n\treturn 1;\r\n}\r\n");
    EXPECT_EQ(e.Text(), (Lines{"int a(void)", "{", "}"}));
    e.Doc->Selection.Start.Line = 0;  // a selected
    e.Doc->Selection.End.Line = 3;
    FunctionEditPasteT(*e.Doc, e.Clipboard);
    // PasteT inserts the clipboard lines above the selected function a.
    EXPECT_EQ(e.Text(), (Lines{"int b(void)", "{", "\treturn 1;", "}", "int a(void)", "{", "}"}));
    e.Doc->Selection.Start.Line = 4;
    e.Doc->Selection.End.Line = 7;  // a ends the document: the paste goes after it
    FunctionEditPasteB(*e.Doc, e.Clipboard);
    // The final empty line comes from the clipboard's trailing CRLF.
    EXPECT_EQ(e.Text(), (Lines{"int b(void)", "{", "\treturn 1;", "}", "int a(void)", "{", "}",
                               "int b(void)", "{", "\treturn 1;", "}", ""}));
    // Each of the three pane commands is undone separately, each after a Tick.
    e.Tick();
    Undo(*e.Doc);
    e.Tick();
    Undo(*e.Doc);
    e.Tick();
    Undo(*e.Doc);
    EXPECT_EQ(e.Text(), source);
}

TEST(FunctionPane, PasteAboveAFunctionNearTheTopShowsItOnItsRow) {
    Editor e({"a", "b", "c", "int f(void)", "{", "}"});
    e.Doc->Selection.Start.Line = 3;
    e.Doc->Selection.End.Line = 6;
    e.Clipboard.SetForeignText("x\r\n");
    FunctionEditPasteT(*e.Doc, e.Clipboard);
    EXPECT_EQ(e[3], "x");
    EXPECT_EQ(e[4], "int f(void)");
    EXPECT_EQ(e.Doc->TopLine, 0);
    EXPECT_EQ(e.Line(), 4);
}

}  // namespace
