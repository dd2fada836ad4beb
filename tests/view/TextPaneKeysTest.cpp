// Keys on a document: typing, caret moves, word moves, selections, completion and the keys
// handed to the window.
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "analysis/CScanner.h"
#include "document/BraceDepths.h"
#include "document/ShiftJis.h"
#include "document/Undo.h"
#include "view/CaretPlacement.h"
#include "view/EditCommands.h"
#include "view/EditEffects.h"

using namespace torvic;
using editortest::Editor;

namespace {

// Pauses between keys do not split the group. Column 4 is the space of "int x;", so the letters go
// in before it. Undo returns the caret to 4 and Redo puts it at 4 + 3 = 7.
TEST(Typing, ThreeLettersOnOneLineUndoInOneStepWhateverThePauses) {
    Editor e({"int x;", "y"});
    e.Caret(0, 4);
    e.Type("a");
    e.Tick();
    e.Type("b");
    e.Tick();
    e.Tick();
    e.Type("c");
    EXPECT_EQ(e[0], "intabc x;");
    EXPECT_TRUE(e.Doc->Modified);
    EXPECT_EQ(e.Doc->LineChanged[0], 1);
    Undo(*e.Doc);
    EXPECT_EQ(e[0], "int x;");
    EXPECT_EQ(e.Doc->Caret.Col, 4);
    Redo(*e.Doc);
    EXPECT_EQ(e[0], "intabc x;");
    EXPECT_EQ(e.Doc->Caret.Col, 7);
    // Typing after an undo drops the redo step, so the Redo below leaves "intz x;" unchanged.
    Undo(*e.Doc);
    e.Tick();
    e.Type("z");
    Redo(*e.Doc);
    EXPECT_EQ(e[0], "intz x;");
}

TEST(Typing, DoubleByteCharactersArriveLeadByteFirst) {
    Editor e({"ab"});
    e.Caret(0, 2);
    // The typed text arrives as UTF-8 and is stored as two double-byte characters. Columns count
    // bytes, so the caret moves from 2 to 2 + 4 = 6, and one Undo removes both characters.
    e.Type("日本");
    EXPECT_EQ(e[0],
              "a\x93\xfa\x96\x7b"
              "b");
    EXPECT_EQ(e.Doc->Caret.Col, 6);
    Undo(*e.Doc);
    EXPECT_EQ(e[0], "ab");
}

TEST(Typing, TextWithoutAShiftJisFormIsRefusedWhole) {
    Editor e({"ab"});
    e.Caret(0, 2);
    // The valid character before the unconvertible one is not inserted either: the whole string is
    // refused and Modified stays false.
    EXPECT_FALSE(CommitInputText(*e.Doc, e.Input, "あ\xF0\x9F\x98\x80"));
    EXPECT_FALSE(TypeText(*e.Doc, e.Input, "\xF0\x9F\x98\x80"));
    EXPECT_EQ(e[0], "ab");
    EXPECT_FALSE(e.Doc->Modified);
    EXPECT_TRUE(CommitInputText(*e.Doc, e.Input, "あ"));
    EXPECT_EQ(e[0],
              "a\x82\xa0"
              "b");
}

TEST(Typing, CommittedTextReplacesTheSelection) {
    Editor e({"hello world"});
    // Columns 1 to 6 cover "hello" with the end column exclusive, so the space after it survives
    // the replacement.
    e.SelectColumns(0, 1, 6);
    EXPECT_TRUE(CommitInputText(*e.Doc, e.Input, "日"));
    EXPECT_EQ(e[0], "\x93\xfa world");
    EXPECT_FALSE(e.Doc->HasSelection());
}

TEST(Typing, ControlBytesAndALoneLeadByteInsertNothing) {
    Editor e({"ab"});
    e.Caret(0, 2);
    // Carriage return, backspace, escape and 0x01 arrive as characters here and must leave the
    // line untouched.
    for (unsigned char b : {'\r', '\b', '\x1b', '\x01'}) HandleChar(*e.Doc, e.Input, b);
    EXPECT_EQ(e[0], "ab");
    // A lead byte followed by something that cannot be its trail byte is dropped.
    HandleChar(*e.Doc, e.Input, 0x93);
    HandleChar(*e.Doc, e.Input, '\r');
    // The pending lead byte was discarded at the carriage return, so 'x' goes in as an ordinary
    // letter at column 2.
    HandleChar(*e.Doc, e.Input, 'x');
    EXPECT_EQ(e[0], "axb");
}

TEST(Typing, OverASelectionReplacesIt) {
    {
        Editor e({"hello world"});
        e.SelectColumns(0, 1, 6);
        e.Type("X");
        EXPECT_EQ(e[0], "X world");
        EXPECT_EQ(e.Doc->Caret.Col, 2);
    }
    {
        // A key that types nothing leaves the selection, which the next character replaces;
        // so does a character without a Shift-JIS form, refused.
        Editor e({"hello world"});
        // The selection is made right to left, from column 6 back to 1. It must survive the three
        // keys below for the final 'X' to replace "hello".
        e.SelectColumns(0, 6, 1);
        e.Key(kKeyF12);
        e.Key(kKeyEnter, kShiftHeld, "\r");
        e.Key(kKeyNone, kNoModifier, "\xF0\x9F\x98\x80");
        EXPECT_EQ(e[0], "hello world");
        e.Type("X");
        EXPECT_EQ(e[0], "X world");
    }
    for (const std::string typed : {"x", "\t"}) {
        // Lines 3 to 5 selected: they go, the character lands at column 1 of line 6.
        Editor e({"1", "2", "3", "4", "5", "6", "7"});
        // Whole-line selection: the end line is exclusive, and the typed letter or TAB joins the
        // line that follows the deleted ones.
        e.SelectLines(2, 5);
        e.Key(typed == "x" ? int{'X'} : int{kKeyTab}, kNoModifier, typed);
        EXPECT_EQ(e.Text(), (std::vector<std::string>{"1", "2", typed + "6", "7"}));
        EXPECT_EQ(e.Line(), 2);
        EXPECT_EQ(e.Doc->Caret.Col, 2);
    }
}

// A UTF-8 file kept for reading takes no edits: every key that could change its text does
// nothing and says so, while moving, selecting and copying still work.
TEST(Typing, ADocumentKeptForReadingTakesNoEdits) {
    const struct {
        int key;
        unsigned mods;
        const char* text;
    } edits[] = {
        {'X', kNoModifier, "x"},       {kKeyEnter, kNoModifier, ""}, {kKeyBackspace, kNoModifier, ""},
        {kKeyDelete, kNoModifier, ""}, {kKeyTab, kNoModifier, "\t"},   {kKeyT, kCtrlHeld, ""},
        {kKeyK, kCtrlHeld, ""},        {kKeyN, kCtrlHeld, ""},         {kKeyY, kCtrlHeld, ""},
        {kKeyNone, kNoModifier, "あ"},
    };
    for (const auto& c : edits) {
        Editor e({"ab", "cd"});
        e.Doc->Origin = TextOrigin::Utf8ForReading;
        e.Caret(0, 2);
        e.Doc->Selection.End.Col = 3;  // "b" selected
        const KeyDownResult r = HandleKeyDown(*e.Doc, e.Input, c.key, c.mods);
        // A key that carries text is then fed that text as typed input, which must be refused as
        // well.
        if (*c.text) {
            EXPECT_FALSE(TypeText(*e.Doc, e.Input, c.text)) << c.key;
        }
        // Keys of their own in the key table are refused; the others only type text.
        EXPECT_EQ(r.Refused, !*c.text) << c.key;
        EXPECT_EQ(e[0], "ab") << c.key;
        EXPECT_EQ(e.Doc->LastLine, 1) << c.key;
        EXPECT_FALSE(e.Doc->Modified) << c.key;
    }
    Editor e({"ab", "cd"});
    e.Doc->Origin = TextOrigin::Utf8ForReading;
    e.Caret(0, 1);
    // Moving, selecting and Ctrl+C are not refused, so a read-only document can still be browsed
    // and copied from.
    EXPECT_FALSE(HandleKeyDown(*e.Doc, e.Input, kKeyDown, kNoModifier).Refused);
    EXPECT_EQ(e.Line(), 1);
    EXPECT_FALSE(HandleKeyDown(*e.Doc, e.Input, kKeyRight, kShiftHeld).Refused);
    EXPECT_FALSE(HandleKeyDown(*e.Doc, e.Input, 'C', kCtrlHeld).Refused);

    // The commands of the menus and the function list's pop-up refuse it too.
    using Command = void (*)(Editor&);
    // Each command gets a line selection and clipboard text, so each one has something it could
    // cut, paste, indent or duplicate.
    const Command commands[] = {
        [](Editor& x) { CutSelection(*x.Doc, x.Clipboard); },
        [](Editor& x) { PasteClipboard(*x.Doc, x.Clipboard); },
        [](Editor& x) { IndentLines(*x.Doc); },
        [](Editor& x) { UnindentLines(*x.Doc); },
        [](Editor& x) { DuplicateCaretLine(*x.Doc); },
        [](Editor& x) { FunctionEditPasteT(*x.Doc, x.Clipboard); },
        [](Editor& x) { FunctionEditPasteB(*x.Doc, x.Clipboard); },
    };
    for (size_t i = 0; i < std::size(commands); ++i) {
        Editor x({"\tab", "cd"});
        x.Doc->Origin = TextOrigin::Utf8ForReading;
        x.Clipboard.SetText("zz", "zz");
        x.SelectLines(0, 1);
        // The check after each command is that the TAB line, the line count and the Modified flag
        // are all unchanged.
        commands[i](x);
        EXPECT_EQ(x[0], "\tab") << i;
        EXPECT_EQ(x.Doc->LastLine, 1) << i;
        EXPECT_FALSE(x.Doc->Modified) << i;
    }
}

TEST(Typing, CtrlShortcutsInsertNothing) {
    Editor e({"ab"});
    e.Caret(0, 2);
    HandleKeyDown(*e.Doc, e.Input, kKeyControl, kCtrlHeld);
    HandleKeyDown(*e.Doc, e.Input, 'S', kCtrlHeld);
    // While Ctrl is down, both the plain letter and the control character the shortcut produces
    // are swallowed, even after 'S' itself is released.
    TypeText(*e.Doc, e.Input, "s");
    TypeText(*e.Doc, e.Input, "\x13");
    HandleKeyUp(*e.Doc, e.Input, 'S');
    EXPECT_EQ(e[0], "ab");
    HandleKeyUp(*e.Doc, e.Input, kKeyControl);
    // Once Ctrl is released, the same letter types normally at column 2.
    e.Type("s");
    EXPECT_EQ(e[0], "asb");
}

TEST(Typing, CommentMarksAndBracesDecideTheRescan) {
    struct Case {
        const char* line;
        int col;
        char typed;
        int state;
        bool marks;
        int depth;
    };
    // Each case gives the line, the insertion column, the typed byte and the entry comment state.
    // The expected fields say whether comment marks are affected and how far the brace depth
    // shifts.
    const Case cases[] = {
        {"a *x", 3, '/', 0, true, 0},      // "/" before "*" opens a comment
        {"a /x", 4, '*', 0, true, 0},      // "*" after "/"
        {"a*b", 3, '/', 0, true, 0},       // "/" after "*" closes one
        {"a b // c", 2, '/', 0, true, 0},  // a line comment further right
        {"/*", 2, 'x', 0, true, 0},        // a letter splits a mark
        {"ab", 2, 'x', 0, false, 0},
        {"x /* y", 1, '"', 0, true, 0},  // a quote can hide a mark
        {"int f()", 8, '{', 0, false, 1},
        {"}", 1, '}', 0, false, -1},
        {"in a comment", 3, '{', 1, false, 0},
    };
    for (const Case& c : cases) {
        // EffectsOfInserting looks at the line before the byte goes in. A brace typed inside a
        // comment (state 1) shifts nothing.
        const EditEffects e =
            EffectsOfInserting(c.line, c.col, static_cast<unsigned char>(c.typed), c.state);
        EXPECT_EQ(e.CommentMarks, c.marks) << c.line << " + " << c.typed;
        EXPECT_EQ(e.DepthShift, c.depth) << c.line << " + " << c.typed;
    }
}

TEST(Typing, SlashBeforeStarRescansTheCommentStates) {
    Editor e({"a *x", "b", "c */", "d"});
    ASSERT_EQ(e.Doc->LineCommentState[1], 0);
    e.Caret(0, 3);
    e.Type("/");
    EXPECT_EQ(e[0], "a /*x");
    EXPECT_EQ(e.Doc->LineCommentState[1], 1);
    EXPECT_EQ(e.Doc->LineCommentState[2], 2);
    EXPECT_EQ(e.Doc->LineCommentState[3], 0);
}

TEST(Typing, ABraceLeavesTheDepthsAFullPassWouldGive) {
    Editor e({"int f()", "", "x;", "y;"});
    ComputeNestDepth(*e.Doc, 0, e.Doc->LastLine);
    e.Caret(1, 1);
    // The depths left by typing must match a fresh ComputeNestDepth pass over the first four
    // lines.
    e.Type("{");
    const std::vector<std::int8_t> typed(e.Doc->LineNestDepth.begin(),
                                         e.Doc->LineNestDepth.begin() + 4);
    ComputeNestDepth(*e.Doc, 0, e.Doc->LastLine);
    EXPECT_EQ(typed, std::vector<std::int8_t>(e.Doc->LineNestDepth.begin(),
                                              e.Doc->LineNestDepth.begin() + 4));
}

TEST(CaretKeys, UpAndDownKeepTheCellColumn) {
    Editor e({"\tab", "abcdefgh",
              "ab\x8a\xbf"
              "cd",
              "x"});
    // The TAB width is 4, so column 2 after the TAB is cell 4. Moving down lands on column 5 of
    // "abcdefgh", which is also cell 4.
    e.Caret(0, 2);  // after the TAB: cell 4
    e.Key(kKeyDown);
    EXPECT_EQ(e.Doc->Caret.Col, 5);
    e.Key(kKeyUp);
    EXPECT_EQ(e.Doc->Caret.Col, 2);
    e.Caret(1, 4);  // cell 3 lies on the second half of the double-byte character below
    e.Key(kKeyDown);
    EXPECT_EQ(e.Line(), 2);
    EXPECT_EQ(e.Doc->Caret.Col, 3);
    e.Key(kKeyDown);
    EXPECT_EQ(e.Doc->Caret.Col, 2);  // past the end of "x"
    e.Key(kKeyUp);
    EXPECT_EQ(e.Doc->Caret.Col, 3);  // the desired cell survives the short line
}

TEST(CaretKeys, ScrollingDownAtTheBottomRowKeepsTheCell) {
    // Column 4 of "abcd" is cell 3. On the last line that cell is the trail byte, so the scroll
    // must move the caret back to column 3.
    Editor e({"abcd", "abcd", "abcd", "ab\x8a\xbf"}, 2);
    e.Caret(2, 4);
    e.Doc->TopLine = e.View.ScrollPos = 0;
    e.Doc->Caret.Row = 2;
    e.Key(kKeyDown);
    EXPECT_EQ(e.Doc->TopLine, 1);
    EXPECT_EQ(e.Line(), 3);
    EXPECT_EQ(e.Doc->Caret.Col, 3);  // never inside the double-byte character
}

TEST(CaretKeys, RightAtTheEndAndLeftAtTheStart) {
    Editor e({"ab", "cd", "ef", "gh", "ij"}, 2);
    // Column 3 is past the end of "ab", so Right wraps to column 1 of the next line.
    e.Caret(0, 3);
    e.Key(kKeyRight);
    EXPECT_EQ(e.Line(), 1);
    EXPECT_EQ(e.Doc->Caret.Col, 1);
    // On the bottom row the caret stays.
    e.Doc->TopLine = 1;
    e.Doc->Caret.Row = 2;
    e.Doc->Caret.Col = 3;
    e.Key(kKeyRight);
    EXPECT_EQ(e.Line(), 3);
    EXPECT_EQ(e.Doc->Caret.Col, 3);
    // Left at column 1 of row 0 does nothing, even with lines above the view.
    e.Doc->Caret.Row = 0;
    e.Doc->Caret.Col = 1;
    e.Key(kKeyLeft);
    EXPECT_EQ(e.Doc->TopLine, 1);
    EXPECT_EQ(e.Line(), 1);
    EXPECT_EQ(e.Doc->Caret.Col, 1);
    e.Doc->Caret.Row = 1;
    e.Key(kKeyLeft);
    EXPECT_EQ(e.Line(), 1);
    EXPECT_EQ(e.Doc->Caret.Col, 3);
}

TEST(CaretKeys, WordMoves) {
    Editor e({"foo bar_1  baz", "\x8a\xbf\x8e\x9a ab", "x"});
    e.Caret(0, 1);
    // Underscores and digits count as word letters, so bar_1 is one word. The stops are the first
    // letters of "bar_1" (column 5) and "baz" (column 12).
    const int rights[] = {5, 12};
    for (int col : rights) {
        e.Ctrl(kKeyRight);
        EXPECT_EQ(e.Doc->Caret.Col, col);
    }
    e.Ctrl(kKeyRight);
    EXPECT_EQ(e.Line(), 1);
    EXPECT_EQ(e.Doc->Caret.Col, 1);
    e.Ctrl(kKeyRight);  // over both double-byte characters
    // Ctrl+Right skips the four bytes and the space, landing on 'a' at column 6.
    EXPECT_EQ(e.Doc->Caret.Col, 6);
    e.Caret(0, 15);
    const int lefts[] = {12, 5, 1};
    for (int col : lefts) {
        e.Ctrl(kKeyLeft);
        EXPECT_EQ(e.Doc->Caret.Col, col);
    }
    e.Caret(1, 2);  // column 2 goes to the end of the line above
    e.Ctrl(kKeyLeft);
    EXPECT_EQ(e.Line(), 0);
    EXPECT_EQ(e.Doc->Caret.Col, 15);
}

TEST(CaretKeys, WordMovesOverTrailBytesThatReadAsLetters) {
    // テスト is 0x83 0x65 0x83 0x58 0x83 0x67, ア 0x83 0x41: every trail byte reads as a letter.
    const std::string tesuto = "\x83\x65\x83\x58\x83\x67";
    struct Case {
        std::string line;
        int col;
        int key;
        int caretCol;
    } cases[] = {
        {"x = " + tesuto + "count;", 17, kKeyLeft, 5},
        {"x = " + tesuto + "count;", 1, kKeyRight, 5},
        {"(\x83\x41)b", 5, kKeyLeft, 2},
        {"(\x83\x41)b", 2, kKeyRight, 5},
        {"(\x83\x41)b", 1, kKeyRight, 2},
    };
    for (const Case& c : cases) {
        Editor e({c.line, "x"});
        e.Caret(0, c.col);
        e.Ctrl(c.key);
        EXPECT_EQ(e.Doc->Caret.Col, c.caretCol) << c.line << " from " << c.col;
        // RoleOfByte takes a zero-based index, hence Col - 1. No stop may leave the caret on a
        // trail byte.
        EXPECT_NE(RoleOfByte(c.line, static_cast<size_t>(e.Doc->Caret.Col - 1)), ByteRole::Trail);
    }
}

TEST(Selection, ShiftDownSelectsWholeLinesAndShiftLeftWaits) {
    Editor e({"l1", "l2", "line3", "line4", "line5", "l6"});
    e.Caret(2, 3);
    e.Key(kKeyDown, kShiftHeld);
    e.Key(kKeyDown, kShiftHeld);
    EXPECT_EQ(e.Doc->Selection.Start.Line, 2);
    EXPECT_EQ(e.Doc->Selection.End.Line, 4);
    EXPECT_EQ(e.Line(), 4);
    CopySelection(*e.Doc, e.Clipboard);
    EXPECT_EQ(e.Clipboard.Content, "line3\r\nline4\r\n");
    // Shift+Left leaves the line selection as it is and only moves the caret column.
    e.Key(kKeyLeft, kShiftHeld);
    EXPECT_EQ(e.Doc->Caret.Col, 3);
    EXPECT_EQ(e.Doc->Selection.End.Line, 4);
    e.Key(kKeyShift);  // a Shift press reported without its modifier keeps the selection
    EXPECT_EQ(e.Doc->Selection.End.Line, 4);
    EXPECT_EQ(e.Text().size(), 6u);
}

TEST(Selection, ShiftRightAndLeftSelectColumnsByWholeCharacters) {
    Editor e(
        {"a\x8a\xbf"
         "b"});
    e.Caret(0, 1);
    // Starting on 'a', the second Shift+Right steps over both bytes of the double-byte character,
    // taking the end from 2 to 4.
    e.Key(kKeyRight, kShiftHeld);
    e.Key(kKeyRight, kShiftHeld);
    EXPECT_EQ(e.Doc->Selection.Start.Col, 1);
    EXPECT_EQ(e.Doc->Selection.End.Col, 4);
    e.Key(kKeyLeft, kShiftHeld);
    EXPECT_EQ(e.Doc->Selection.End.Col, 2);
    e.Key(kKeyHome);  // a key without Shift collapses it
    EXPECT_FALSE(e.Doc->HasSelection());
}

TEST(CaretKeys, CtrlEndInAShortDocument) {
    Editor e({"1", "2", "3", "4", "5", "6", "7", "8", "9", "last line"}, 20);
    e.Caret(2, 1);
    // All ten lines fit in a 20-row view, so the top line stays 0. The caret goes to row 9, after
    // the nine bytes of "last line", at column 10.
    e.Ctrl(kKeyEnd);
    EXPECT_EQ(e.Doc->TopLine, 0);
    EXPECT_EQ(e.Doc->Caret.Row, 9);
    EXPECT_EQ(e.Doc->Caret.Col, 10);
    e.Ctrl(kKeyHome);
    EXPECT_EQ(e.Line(), 0);
    EXPECT_EQ(e.Doc->Caret.Col, 1);
}

TEST(CaretKeys, PageDownKeepsTheCaretRow) {
    std::vector<std::string> lines(50, "text");
    Editor e(lines, 10);
    e.Caret(3, 2);
    const int row = e.Doc->Caret.Row;
    // Page Down moves the view by its 10 rows and keeps the caret on the same screen row.
    e.Key(kKeyPageDown);
    EXPECT_EQ(e.Doc->TopLine, 10);
    EXPECT_EQ(e.Doc->Caret.Row, row);
    e.Key(kKeyPageDown, kShiftHeld);  // Shift drags the selection end along
    EXPECT_EQ(e.Doc->Selection.End.Line, e.Line());
    // The selection starts at the line the caret held before the Shift press, 10 + row, and its
    // end follows the caret.
    EXPECT_EQ(e.Doc->Selection.Start.Line, 10 + row);
    EXPECT_FALSE(e.Input.DragScrolling);
}

TEST(CaretKeys, KeyUpBringsTheCaretBackIntoItsLine) {
    Editor e({"abcdef", "ab"});
    e.Caret(0, 7);
    e.Doc->Caret.Row = 1;  // as a line deletion leaves it
    HandleKeyUp(*e.Doc, e.Input, kKeyY);
    EXPECT_EQ(e.Doc->Caret.Col, 3);
    e.Doc->Caret.Col = 7;
    HandleKeyUp(*e.Doc, e.Input, kKeyLeft);
    // After Left the caret is expected one column lower, at 2.
    EXPECT_EQ(e.Doc->Caret.Col, 2);
}

TEST(CaretKeys, TheViewFollowsTheCaretSideways) {
    // The pane shows 80 cells; the view keeps 10 beside the caret, at any column.
    for (const int length : {300, 1000020}) {
        Editor e({std::string(static_cast<size_t>(length), 'x')});
        e.Caret(0, 1);
        e.Key(kKeyEnd);
        EXPECT_EQ(e.Doc->LeftCol, length - 70);
        EXPECT_EQ(e.View.ColumnScrollPos, length - 70);
        e.Type("ab");
        // Typing "ab" moves the caret to cell L + 2, which must stay within the 80 visible cells.
        EXPECT_EQ(e.Doc->Caret.ScreenCol, length + 2);
        EXPECT_LE(e.Doc->LeftCol, e.Doc->Caret.ScreenCol);
        EXPECT_GE(e.Doc->LeftCol + 80, e.Doc->Caret.ScreenCol);
        e.Key(kKeyHome);
        EXPECT_EQ(e.Doc->LeftCol, 0);
    }
}

TEST(Completion, CtrlDownAsksAtKeyUpAndTheChoiceReplacesTheFragment) {
    Editor e({"x = pri;"});
    e.Caret(0, 8);
    HandleKeyDown(*e.Doc, e.Input, kKeyControl, kCtrlHeld);
    HandleKeyDown(*e.Doc, e.Input, kKeyDown, kCtrlHeld);
    const CompletionRequest r = HandleKeyUp(*e.Doc, e.Input, kKeyDown);
    ASSERT_TRUE(r.Open);
    EXPECT_EQ(r.Word, "pri");
    EXPECT_EQ(r.FirstCol, 5);
    EXPECT_EQ(r.X, 4 * e.Doc->CharWidth);
    EXPECT_EQ(r.Y, e.Doc->LineHeight);
    // The choice replaces the fragment, so the caret lands at 5 + 6 = 11, and one Undo restores
    // "pri".
    ApplyCompletion(*e.Doc, e.Input, r, "printf");
    EXPECT_EQ(e[0], "x = printf;");
    EXPECT_EQ(e.Doc->Caret.Col, 11);
    EXPECT_FALSE(e.Input.SuppressKeyPress);
    Undo(*e.Doc);
    EXPECT_EQ(e[0], "x = pri;");
}

TEST(Keys, F2F3AndCtrlSpaceGoToTheWindow) {
    Editor e({"a"});
    EXPECT_TRUE(HandleKeyDown(*e.Doc, e.Input, kKeyF2, kNoModifier).ToggleFunctionPane);
    EXPECT_TRUE(HandleKeyDown(*e.Doc, e.Input, kKeyF3, kNoModifier).FindAgain);
    EXPECT_TRUE(HandleKeyDown(*e.Doc, e.Input, kKeySpace, kCtrlHeld).AnalyseSource);
    // With Shift held as well, Ctrl+Space does not ask for analysis.
    EXPECT_FALSE(HandleKeyDown(*e.Doc, e.Input, kKeySpace, kCtrlHeld | kShiftHeld).AnalyseSource);
}

}  // namespace
