// Cut, copy and paste against a clipboard in memory: CR LF line ends, Unicode for other
// programs, the exact bytes kept inside the editor, and the paste rules.
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "document/Undo.h"

using namespace torvic;
using editortest::Editor;
using Lines = std::vector<std::string>;

namespace {

const std::string kNihon = "\x93\xfa\x96\x7b";  // 日本 in Shift-JIS

TEST(Copy, LinesEndInCrLfAndJapaneseBecomesUnicode) {
    Editor e({"one", "two " + kNihon, "three", "four", "five"});
    e.SelectLines(1, 4);
    CopySelection(*e.Doc, e.Clipboard);
    EXPECT_EQ(e.Clipboard.Content, "two 日本\r\nthree\r\nfour\r\n");
    e.SelectColumns(1, 5, 9);
    CopySelection(*e.Doc, e.Clipboard);
    EXPECT_EQ(e.Clipboard.Content, "日本");
    EXPECT_EQ(e.Clipboard.Bytes, kNihon);     // beside it the bytes themselves
    EXPECT_EQ(e.Text()[1], "two " + kNihon);  // copying changes nothing
}

// Bytes without a Unicode form: a lone 0x80 and 0xA0, the unassigned pairs 0x85 0x40 and
// 0xEB 0x40, and 0xFC 0x4C past the last assigned character.
const std::string kNoUnicode =
    "a\x80"
    "b\x85\x40"
    "c\xA0\xEB\x40\xFC\x4C" +
    kNihon + "z";

TEST(CutAndPaste, BytesWithoutAUnicodeFormComeBackUnchanged) {
    const Lines source{"first", kNoUnicode, "last"};
    struct Case {
        const char* name;
        bool pane;  // the function-list pane's cut and paste above
        void (*select)(Editor&);
        void (*pasteAt)(Editor&);
    };
    const Case cases[] = {
        {"whole line", false, [](Editor& e) { e.SelectLines(1, 2); },
         [](Editor& e) { e.Caret(1, 1); }},
        {"columns", false,
         [](Editor& e) { e.SelectColumns(1, 1, static_cast<int>(kNoUnicode.size()) + 1); },
         [](Editor& e) { e.Caret(1, 1); }},
        {"function pane", true,
         [](Editor& e) {
             e.Doc->Selection.Start.Line = 1;  // the selection the function-list pane makes
             e.Doc->Selection.End.Line = 2;
             e.Doc->Selection.Start.Col = e.Doc->Selection.End.Col = 1;
         },
         [](Editor& e) {
             e.Doc->Selection.Start.Line = 1;  // "last" selected: paste above it
             e.Doc->Selection.End.Line = 2;
         }},
    };
    for (const Case& c : cases) {
        Editor e(source);
        c.select(e);
        if (c.pane) {
            FunctionEditCut(*e.Doc, e.Clipboard);
        } else {
            CutSelection(*e.Doc, e.Clipboard);
        }
        EXPECT_NE(e.Text(), source) << c.name;
        c.pasteAt(e);
        if (c.pane) {
            FunctionEditPasteT(*e.Doc, e.Clipboard);
        } else {
            PasteClipboard(*e.Doc, e.Clipboard);
        }
        EXPECT_EQ(e.Text(), source) << c.name;
        EXPECT_TRUE(e.Dialogs.Shown.empty()) << c.name;  // nothing was replaced
        // Other programs read the text with U+FFFD where a byte has no Unicode form.
        EXPECT_NE(e.Clipboard.Content.find("\xEF\xBF\xBD"), std::string::npos) << c.name;
        EXPECT_NE(e.Clipboard.Content.find("日本z"), std::string::npos) << c.name;
    }
}

TEST(Paste, TheExactBytesWinOverTheText) {
    Editor e({"xy"});
    e.Caret(0, 2);
    e.Clipboard.SetText("?", "\x85\x40\nb");  // a lone LF in them still breaks the line
    PasteClipboard(*e.Doc, e.Clipboard);
    EXPECT_EQ(e.Text(), (Lines{"x\x85\x40", "by"}));
}

TEST(Paste, ALeadByteWithoutItsSecondByteInTheExactBytesBecomesAQuestionMark) {
    // Left as it is, the lead byte would join the caret line's "A" into another character.
    Editor e({"xA"});
    e.Caret(0, 2);
    e.Clipboard.SetText("?", "\x83\r\n\x83");
    PasteClipboard(*e.Doc, e.Clipboard);
    EXPECT_EQ(e.Text(), (Lines{"x?", "?A"}));
    EXPECT_EQ(e.Dialogs.Shown.size(), 1u);
}

TEST(Copy, AColumnSelectionOfAnyLengthCopiesWhole) {
    const std::string longLine = std::string(3000, 'a') + "b";
    Editor e({longLine});
    e.SelectColumns(0, 1, 3002);
    CopySelection(*e.Doc, e.Clipboard);
    EXPECT_EQ(e.Clipboard.Content, longLine);
    CutSelection(*e.Doc, e.Clipboard);
    EXPECT_EQ(e.Clipboard.Content, longLine);
    EXPECT_EQ(e[0], "");
}

TEST(Copy, NoSelectionLeavesTheClipboardAlone) {
    Editor e({"abc"});
    e.Clipboard.SetForeignText("kept");
    CopySelection(*e.Doc, e.Clipboard);
    CutSelection(*e.Doc, e.Clipboard);
    EXPECT_EQ(e.Clipboard.Content, "kept");
    EXPECT_EQ(e[0], "abc");
}

TEST(Paste, LineBreaksOfBothKinds) {
    struct Case {
        const char* clip;
        Lines after;
    };
    const Case cases[] = {
        {"a\r\nb", {"xa", "by"}},  // CR breaks, LF dropped
        {"a\nb", {"xa", "by"}},    // a lone LF is a line end too
        {"a\rb", {"xa", "by"}},
        {"a\tb\x01", {"xa\tby"}},  // TAB stays, other control bytes go
        {"a\r\n\r\nb\n", {"xa", "", "b", "y"}},
        {"日本", {"x" + kNihon + "y"}},
    };
    for (const Case& c : cases) {
        Editor e({"xy"});
        e.Caret(0, 2);
        e.Clipboard.SetForeignText(c.clip);
        PasteClipboard(*e.Doc, e.Clipboard);
        EXPECT_EQ(e.Text(), c.after) << c.clip;
        EXPECT_EQ(e.Line(), static_cast<int>(c.after.size()) - 1);
        EXPECT_EQ(e.Doc->Caret.Col, static_cast<int>(c.after.back().size()));  // before the "y"
        EXPECT_FALSE(e.Doc->HasSelection());
        EXPECT_TRUE(e.Dialogs.Shown.empty());
        Undo(*e.Doc);
        EXPECT_EQ(e.Text(), Lines{"xy"}) << c.clip;
    }
}

TEST(Paste, CharactersWithoutAShiftJisFormBecomeQuestionMarksAndAreCounted) {
    Editor e({""});
    e.Clipboard.SetForeignText(
        "a\xF0\x9F\x98\x80"
        "b\xF0\x9F\x98\x81");
    PasteClipboard(*e.Doc, e.Clipboard);
    EXPECT_EQ(e[0], "a?b?");
    ASSERT_EQ(e.Dialogs.Shown.size(), 1u);
    EXPECT_EQ(e.Dialogs.Shown[0].Kind, "message");
    EXPECT_NE(e.Dialogs.Shown[0].Text.find("2"), std::string::npos);
}

TEST(Paste, ReplacesTheSelection) {
    Editor e({"one", "two", "three"});
    e.SelectLines(0, 2);
    e.Clipboard.SetForeignText("new\r\n");
    PasteClipboard(*e.Doc, e.Clipboard);
    EXPECT_EQ(e.Text(), (Lines{"new", "three"}));
    e.SelectColumns(1, 1, 3);
    e.Clipboard.SetForeignText("TH");
    PasteClipboard(*e.Doc, e.Clipboard);
    EXPECT_EQ(e.Text(), (Lines{"new", "THree"}));
}

TEST(Paste, FiftyLinesUndoInOneStep) {
    std::string clip;
    for (int i = 0; i < 50; ++i) clip += "line " + std::to_string(i) + "\r\n";
    Editor e({"before", "after"});
    e.Caret(1, 1);
    e.Clipboard.SetForeignText(clip);
    PasteClipboard(*e.Doc, e.Clipboard);
    EXPECT_EQ(e.Doc->LastLine, 51);
    EXPECT_EQ(e.Line(), 51);
    EXPECT_EQ(e[51], "after");
    Undo(*e.Doc);
    EXPECT_EQ(e.Text(), (Lines{"before", "after"}));
    EXPECT_EQ(e.Line(), 1);
    Redo(*e.Doc);
    EXPECT_EQ(e.Doc->LastLine, 51);
    EXPECT_EQ(e[50], "line 49");
}

TEST(Paste, EmptyClipboardDoesNothing) {
    Editor e({"abc"});
    e.SelectColumns(0, 1, 3);
    PasteClipboard(*e.Doc, e.Clipboard);
    e.Clipboard.SetForeignText("");
    PasteClipboard(*e.Doc, e.Clipboard);
    EXPECT_EQ(e[0], "abc");
    EXPECT_EQ(e.Doc->UndoTop, 0);
}

TEST(Cut, LinesAndColumnsUndoBack) {
    Editor e({"one", "two", "three"});
    e.SelectLines(2, 0);
    CutSelection(*e.Doc, e.Clipboard);
    EXPECT_EQ(e.Clipboard.Content, "one\r\ntwo\r\n");
    EXPECT_EQ(e.Text(), Lines{"three"});
    EXPECT_EQ(e.Doc->Caret.Col, 1);
    e.SelectColumns(0, 2, 4);
    e.Tick();
    CutSelection(*e.Doc, e.Clipboard);
    EXPECT_EQ(e.Clipboard.Content, "hr");
    EXPECT_EQ(e[0], "tee");
    Undo(*e.Doc);
    e.Tick();
    Undo(*e.Doc);
    EXPECT_EQ(e.Text(), (Lines{"one", "two", "three"}));
}

}  // namespace
