// Ctrl+U after the document changed under the saved position: the caret comes back inside
// the document on a character's first byte, with no error box and no undo taken.
#include <gtest/gtest.h>

#include <functional>

#include "EditorFixture.h"
#include "analysis/CScanner.h"
#include "analysis/DefinitionJump.h"
#include "document/CaretAndScroll.h"
#include "support/RecordingCanvas.h"
#include "view/TextPanePainter.h"

using namespace torvic;
using editortest::Editor;
using editortest::OneDocument;
using Lines = std::vector<std::string>;

namespace {

TEST(ReturnJump, ARestoredPositionTheDocumentNoLongerHoldsIsBroughtInside) {
    struct Case {
        const char* name;
        std::function<void(Editor&)> change;  // made between Ctrl+I and Ctrl+U
    };
    const Case cases[] = {
        {"35 lines deleted from the top",
         [](Editor& e) {
             e.Ctrl(kKeyHome);
             for (int i = 0; i < 35; ++i) e.Ctrl(kKeyY);
         }},
        {"the call line rewritten in Japanese",
         [](Editor& e) {
             GoToLine(*e.Doc, 41);
             e.Ctrl(kKeyK);
             e.Type("a日本語テス");  // column 9 is now the second byte of テ
         }},
        {"everything deleted",
         [](Editor& e) {
             e.Ctrl(kKeyHome);
             for (int i = 0; i < 70; ++i) e.Ctrl(kKeyY);
         }},
    };
    Lines lines{"int foo(int a)", "{", "}"};
    while (lines.size() < 60) lines.push_back("\tx++;");
    lines[41] = "    x = foo (1);";
    for (const Case& c : cases) {
        Editor e(lines);
        testsupport::RecordingCanvas canvas;
        e.View.Text = &canvas;
        e.Doc->FilePath = "/a.c";
        e.Doc->NeedsRescan = true;  // as after loading
        RecomputeAll(*e.Doc);
        OneDocument windows(*e.Doc);
        ReturnRing ring;
        GoToLine(*e.Doc, 41);  // Ctrl+J to line 42
        e.Doc->Caret.Col = 9;   // on the call
        ASSERT_TRUE(FunctionInExecute(windows, ring)) << c.name;
        ASSERT_EQ(e.Line(), 0) << c.name;
        c.change(e);
        e.Tick();
        const Lines before = e.Text();
        const auto undoTop = e.Doc->UndoTop;

        ASSERT_TRUE(FunctionOutExecute(windows, ring)) << c.name;
        const DocumentState& d = *e.Doc;
        EXPECT_LE(d.CaretLine(), d.LastLine) << c.name;
        EXPECT_LE(d.TopLine, std::max(0, d.LastLine - d.VisibleRows)) << c.name;
        EXPECT_LE(d.Caret.Col, static_cast<int>(e[e.Line()].size()) + 1) << c.name;
        EXPECT_FALSE(OnTrailByte(e[e.Line()], d.Caret.Col)) << c.name;
        EXPECT_EQ(e.View.SyncsOutOfRange, 0) << c.name;

        // The window paints the caret row, and the next key works on the text as it is.
        PaintCaretRow(*e.Doc);
        e.Key(kKeyRight);
        EXPECT_TRUE(e.Dialogs.Shown.empty()) << c.name << ": " << e.Dialogs.Shown[0].Text;
        EXPECT_EQ(e.Text(), before) << c.name;
        EXPECT_EQ(d.UndoTop, undoTop) << c.name;
    }
}

}  // namespace
