// Applying a completion to the text: the word before the caret after double-byte characters,
// characters typed while the pop-up was open, and one undo step.
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "support/RecordingCanvas.h"
#include "view/TextPanePainter.h"
#include "analysis/Completion.h"
#include "document/Undo.h"

using namespace torvic;
using editortest::Editor;

namespace {

CompletionRequest CtrlDown(Editor& e) {
    HandleKeyDown(*e.Doc, e.Input, kKeyControl, kCtrlHeld);
    HandleKeyDown(*e.Doc, e.Input, kKeyDown, kCtrlHeld);
    CompletionRequest r = HandleKeyUp(*e.Doc, e.Input, kKeyDown);
    HandleKeyUp(*e.Doc, e.Input, kKeyControl);
    return r;
}

// ア is 0x83 0x41 and ソ 0x83 0x5C: their second bytes read as "A" and "\".
TEST(CompletionApply, NeverSplitsADoubleByteCharacter) {
    struct Case {
        std::string line;
        std::string word;
        std::string chosen;
        std::string result;
    } cases[] = {
        {"\x83\x41"
         "str",
         "str", "struct",
         "\x83\x41"
         "struct"},
        {"x=\x83\x41", "", "int",
         "x=\x83\x41"
         "int"},
        {"\x83\x5C#inc", "#inc", "#include ", "\x83\x5C#include "},
        {"a b_9", "b_9", "b_90", "a b_90"},
    };
    for (const Case& c : cases) {
        Editor e({c.line});
        e.Caret(0, static_cast<int>(c.line.size()) + 1);
        const CompletionRequest r = CtrlDown(e);
        ASSERT_TRUE(r.Open);
        EXPECT_EQ(r.Word, c.word) << c.line;
        ApplyCompletion(*e.Doc, e.Input, r, c.chosen);
        EXPECT_EQ(e[0], c.result) << c.line;
        EXPECT_EQ(e.Doc->Caret.Col, static_cast<int>(c.result.size()) + 1);
        Undo(*e.Doc);
        EXPECT_EQ(e[0], c.line);
    }
}

// Characters typed while the pop-up is open go into the text and into the replaced range.
TEST(CompletionApply, TypedCharactersArePartOfTheReplacedRange) {
    CompletionLists lists;
    Editor e({"x = 1; "});
    e.Caret(0, 8);
    const CompletionRequest r = CtrlDown(e);
    CompletionChooser chooser(lists);
    chooser.Begin(r.Word);
    for (char ch : std::string("whx")) {
        HandleChar(*e.Doc, e.Input, static_cast<unsigned char>(ch));
        chooser.Type(static_cast<unsigned char>(ch));
    }
    HandleKeyDown(*e.Doc, e.Input, kKeyBackspace, kNoModifier);
    chooser.Type(0x08);
    EXPECT_EQ(e[0], "x = 1; wh");
    ApplyCompletion(*e.Doc, e.Input, r, chooser.Choose());
    EXPECT_EQ(e[0], "x = 1; while(");
    EXPECT_EQ(e.Doc->Caret.Col, 14);
}

// A line selection made before Ctrl+Down ends with the completion: every row it covered is
// painted again without the selection's background.
TEST(CompletionApply, RowsOfAnEndedLineSelectionArePaintedAgain) {
    Editor e({"a;", "b;", "c;", "d;", "str"});
    testsupport::RecordingCanvas canvas;
    e.View.Text = &canvas;
    e.SelectLines(1, 4);  // lines 1 to 3 selected, the caret on line 4
    e.Doc->Caret.Col = 4;
    const CompletionRequest r = CtrlDown(e);
    ASSERT_TRUE(r.Open);
    canvas.Calls.clear();
    ApplyCompletion(*e.Doc, e.Input, r, "struct");
    EXPECT_EQ(e[4], "struct");
    for (int row = 1; row <= 3; ++row) {
        const auto texts = canvas.TextsAt(row * e.Doc->LineHeight);
        ASSERT_FALSE(texts.empty()) << row;
        for (const auto& t : texts) EXPECT_NE(t.Background, kPowderBlue) << row;
    }
}

// The completion is an undo step of its own, between the word typed before it and the
// characters typed after it, however little time passed between them.
TEST(CompletionApply, TheCompletionIsAnUndoStepOfItsOwn) {
    Editor e({""});
    e.Caret(0, 1);
    e.Type("abc = lua_ge");
    e.Tick();
    const CompletionRequest r = CtrlDown(e);
    ApplyCompletion(*e.Doc, e.Input, r, "lua_getfield");
    e.Type("(");
    const char* const steps[] = {"abc = lua_getfield", "abc = lua_ge", ""};
    for (const char* line : steps) {
        Undo(*e.Doc);
        EXPECT_EQ(e[0], line);
    }
}

}  // namespace
