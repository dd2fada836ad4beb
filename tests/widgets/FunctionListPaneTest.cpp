// The function-list pane of a real document window: jumps, function selection, the stale
// entry, the clipboard copy, hover; and the definition jump, Ctrl+Space and the rebuild.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

#include "platform/Encoding.h"
#include "platform/QtCanvas.h"
#include "support/FrameFixture.h"
#include "view/TextPanePainter.h"
#include "view/FunctionListPane.h"

namespace {

using testsupport::LetEventsRun;
using torvic::DocumentWindow;

std::string Sjis(const std::string& utf8) { return platform::Utf8ToCp932(utf8); }

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// Three entries: a header with its brace below, one with the brace on its line and a
// Japanese comment, and a second header identical to the first.
const std::vector<std::string> kSource = {
    "/* calc */",                                  // 0
    "#include <stdio.h>",                          // 1
    "",                                            // 2
    "int add(int a, int b)",                       // 3
    "{",                                           // 4
    "    return a + b;",                           // 5
    "}",                                           // 6
    "",                                            // 7
    "/* twice */",                                 // 8
    Sjis("static int twice(int x) { /* 二倍 */"),  // 9
    "    if (x) {",                                // 10
    "        x = x * 2;",                          // 11
    "    }",                                       // 12
    "    return x;",                               // 13
    "}",                                           // 14
    "int add(int a, int b)",                       // 15
    "{",                                           // 16
    "    return b + a;",                           // 17
    "}",                                           // 18
};

class FunctionPane : public testsupport::FrameFixture {
protected:
    DocumentWindow* OpenWithPane(const std::string& name, const std::vector<std::string>& lines) {
        form->resize(1000, 700);
        LetEventsRun();
        DocumentWindow* d = Open(dir.Write(name, Join(lines)));
        d->ToggleFunctionPane();
        LetEventsRun();
        pane = d->FunctionListBox->grab().toImage();
        return d;
    }
    // Pane rows are as tall as the editor font's "W" plus one.
    int RowHeight() const {
        QImage scratch(8, 8, QImage::Format_RGB32);
        platform::QtCanvas canvas(scratch, 14);
        return torvic::FunctionListRowHeight(canvas);
    }
    int RowY(int row) const { return row * RowHeight() + RowHeight() / 2; }
    void LeftClick(DocumentWindow* d, int row) {
        d->FunctionListBoxMouseDown(Qt::LeftButton, RowY(row), {});
    }
    void RightClick(DocumentWindow* d, int row) {
        d->FunctionListBoxMouseDown(Qt::RightButton, RowY(row), {100, 100});
    }
    int Pixels(const QImage& image, int row, QRgb colour) const {
        int n = 0;
        for (int y = row * RowHeight(); y < (row + 1) * RowHeight(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour) ++n;
        return n;
    }
    QImage pane;
};

TEST_F(FunctionPane, LeftClickPutsTheCaretOnTheHeaderLine) {
    DocumentWindow* d = OpenWithPane("a.c", kSource);
    ASSERT_EQ(d->Doc().FuncList.size(), 3u);
    ASSERT_GE(d->Doc().FuncListRows, 3);
    const struct {
        int Row;
        int Line;
    } cases[] = {{1, 3}, {2, 9}, {3, 15} /* the duplicate: the second equal header */};
    for (const auto& c : cases) {
        d->Doc().Caret.Col = 7;
        LeftClick(d, c.Row);
        EXPECT_EQ(d->Doc().CaretLine(), c.Line) << c.Row;
        EXPECT_EQ(d->Doc().Caret.Col, 1) << c.Row;
        EXPECT_FALSE(d->Doc().HasSelection()) << c.Row;
    }
    // The header row and the rows below the last entry do nothing.
    for (int row : {0, 4, 9}) {
        LeftClick(d, row);
        EXPECT_EQ(d->Doc().CaretLine(), 15) << row;
    }
    EXPECT_TRUE(dialogs.Shown.empty());
}

TEST_F(FunctionPane, RightClickSelectsTheWholeFunctionAndOpensTheMenu) {
    DocumentWindow* d = OpenWithPane("a.c", kSource);
    const struct {
        int Row;
        int Start, End;  // the selection's start and end lines
    } cases[] = {
        {1, 0, 7},    // from the top of the file to its closing brace
        {2, 7, 15},   // from the line after the previous closing brace
        {3, 15, 19},  // right after the previous function; the last line closes it
    };
    for (const auto& c : cases) {
        RightClick(d, c.Row);
        EXPECT_EQ(d->Doc().Selection.Start.Line, c.Start) << c.Row;
        EXPECT_EQ(d->Doc().Selection.End.Line, c.End) << c.Row;
        EXPECT_EQ(d->Doc().Selection.Start.Col, 1);
        EXPECT_EQ(d->Doc().Selection.End.Col, 1);
        EXPECT_TRUE(d->FunctionListMenu->isVisible()) << c.Row;
        d->FunctionListMenu->hide();
    }
    // Every item of the menu works.
    for (QAction* a : d->FunctionListMenu->actions()) {
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    }
    d->FunctionEditCancelClick();
    EXPECT_EQ(d->Doc().Selection.End.Line, d->Doc().Selection.Start.Line);
}

TEST_F(FunctionPane, StaleEntryRebuildsTheListAndSaysSo) {
    DocumentWindow* d = OpenWithPane("a.c", kSource);
    LeftClick(d, 1);
    const int caretLine = d->Doc().CaretLine();
    // The header was edited away since the list was made.
    d->Doc().Lines[9] = "static int thrice(int x) {";
    d->Doc().NeedsRescan = true;
    LeftClick(d, 2);
    ASSERT_EQ(dialogs.Shown.size(), 1u);
    EXPECT_EQ(dialogs.Shown[0].Kind, "message");
    EXPECT_EQ(dialogs.Shown[0].Text,
              "static int twice(int x) { /* 二倍 */ は、見つかりません "
              "リストを更新しました、もう一度お願いします。");
    EXPECT_EQ(dialogs.Shown[0].Caption, "検索");
    EXPECT_EQ(d->Doc().FuncList[1], "static int thrice(int x) {");
    EXPECT_EQ(d->Doc().CaretLine(), caretLine);

    // A right click on a stale entry says the same and opens no menu.
    d->Doc().Lines[9] = "static int twice(int x) {";
    d->Doc().NeedsRescan = true;
    RightClick(d, 2);
    ASSERT_EQ(dialogs.Shown.size(), 2u);
    EXPECT_EQ(dialogs.Shown[1].Text.rfind("static int thrice(int x) { は、見つかりません", 0), 0u);
    EXPECT_FALSE(d->FunctionListMenu->isVisible());
}

TEST_F(FunctionPane, FunctionListGoesToTheClipboardAsUnicodeWithCrLf) {
    DocumentWindow* d = OpenWithPane("a.c", kSource);
    RightClick(d, 2);
    d->FunctionListMenu->hide();
    d->FuncListCopyClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "int add(int a, int b);\r\n"
              "static int twice(int x); { /* 二倍 */\r\n"
              "\\int add(int a, int b);\r\n");
    EXPECT_EQ(d->Doc().Selection.End.Line, d->Doc().Selection.Start.Line);
}

TEST_F(FunctionPane, HeaderRowDuplicateInRedAndHoverHighlight) {
    DocumentWindow* d = OpenWithPane("a.c", kSource);
    const QRgb green = qRgb(0, 128, 0), lime = qRgb(0, 255, 0), red = qRgb(255, 0, 0),
               white = qRgb(255, 255, 255);
    EXPECT_GT(Pixels(pane, 0, green), 0);
    EXPECT_GT(Pixels(pane, 0, lime), 0);
    EXPECT_EQ(Pixels(pane, 1, red), 0);
    EXPECT_GT(Pixels(pane, 3, red), 0);  // the duplicate, drawn without its "\"

    // The row under the mouse gets a white background; moving on gives it back.
    const int plainWhite = Pixels(pane, 1, white);
    d->FunctionListBoxMouseMove(RowY(1));
    QImage hovered = d->FunctionListBox->grab().toImage();
    EXPECT_GT(Pixels(hovered, 1, white), plainWhite + 20 * RowHeight());
    d->FunctionListBoxMouseMove(RowY(2));
    hovered = d->FunctionListBox->grab().toImage();
    EXPECT_EQ(Pixels(hovered, 1, white), plainWhite);
    EXPECT_GT(Pixels(hovered, 2, white), 20 * RowHeight());
    EXPECT_EQ(d->HoveredRow, 2);
}

TEST_F(FunctionPane, CtrlSpaceAndRebuildRefreshTheLists) {
    std::vector<std::string> lines = {"int one(void)", "{", "}", "", ""};
    DocumentWindow* a = OpenWithPane("a.c", lines);
    DocumentWindow* b = Open(dir.Write("b.c", Join(lines)));
    ASSERT_EQ(a->Doc().FuncList.size(), 1u);

    b->Doc().Lines[3] = "int two(void) {";
    b->Doc().Lines[4] = "}";
    b->Doc().NeedsRescan = true;
    QKeyEvent ctrlSpace(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(b->TextPane, &ctrlSpace);
    EXPECT_EQ(b->Doc().FuncList.size(), 2u);
    EXPECT_FALSE(b->Doc().NeedsRescan);

    for (DocumentWindow* d : {a, b}) {
        d->Doc().Lines[3] = "int three(void) {";
        d->Doc().Lines[4] = "}";
        d->Doc().NeedsRescan = true;
    }
    QAction* rebuild = form->Action("DoBuild");
    ASSERT_TRUE(rebuild->isEnabled());
    rebuild->trigger();
    for (DocumentWindow* d : {a, b}) {
        ASSERT_EQ(d->Doc().FuncList.size(), 2u);
        EXPECT_EQ(d->Doc().FuncList[1], "int three(void) {");
    }
}

class DefinitionJump : public testsupport::FrameFixture {};

TEST_F(DefinitionJump, CtrlIAcrossDocumentsAndCtrlUBack) {
    DocumentWindow* a =
        Open(dir.Write("a.c", Join({"int foo(int a)", "{", "    return baz (a);", "}"})));
    DocumentWindow* b =
        Open(dir.Write("b.c", Join({"static int baz(int x)", "{", "    return foo (x);", "}"})));
    QAction* in = form->Action("FunctionIn");
    QAction* out = form->Action("FunctionOut");
    ASSERT_TRUE(in->isEnabled() && out->isEnabled());
    EXPECT_EQ(in->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
    EXPECT_EQ(out->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
    EXPECT_TRUE(b->TextPaneMenu->actions().contains(in));
    EXPECT_TRUE(b->TextPaneMenu->actions().contains(out));

    auto caretAt = [](DocumentWindow* d, int line, int col) {
        torvic::DocumentState& doc = d->Doc();
        doc.TopLine = 0;
        doc.Caret.Row = line;
        doc.Caret.Col = col;
        doc.Selection.Start.Line = doc.Selection.End.Line = line;
        doc.Selection.Start.Col = doc.Selection.End.Col = col;
    };
    ASSERT_EQ(form->ActiveDocument(), b);
    caretAt(b, 2, 13);  // on "foo"
    in->trigger();
    LetEventsRun();
    EXPECT_EQ(form->ActiveDocument(), a);
    EXPECT_EQ(a->Doc().CaretLine(), 0);
    EXPECT_EQ(a->Doc().Caret.Col, 1);

    // A static function of another document is no target.
    caretAt(a, 2, 12);  // on "baz"
    in->trigger();
    LetEventsRun();
    EXPECT_EQ(form->ActiveDocument(), a);
    EXPECT_EQ(a->Doc().CaretLine(), 2);

    out->trigger();
    LetEventsRun();
    EXPECT_EQ(form->ActiveDocument(), b);
    EXPECT_EQ(b->Doc().TopLine, 0);
    EXPECT_EQ(b->Doc().Caret.Row, 2);
    EXPECT_EQ(b->Doc().Caret.Col, 13);
    // Nothing left to go back to.
    out->trigger();
    LetEventsRun();
    EXPECT_EQ(form->ActiveDocument(), b);
}

TEST_F(DefinitionJump, CtrlIThatFindsNothingShowsTheSelectedWordAndTheCaret) {
    DocumentWindow* d =
        Open(dir.Write("a.c", Join({"void caller(void)", "{", "    x = nothing (1);", "}"})));
    LetEventsRun();
    torvic::DocumentState& doc = d->Doc();
    doc.Caret.Row = 2;
    doc.Caret.Col = doc.Selection.Start.Col = doc.Selection.End.Col = 10;  // on "nothing"
    doc.Selection.Start.Line = doc.Selection.End.Line = 2;
    form->Action("FunctionIn")->trigger();
    LetEventsRun();
    // No jump: "nothing" stays selected, with the caret after it; the next key replaces it,
    // so the row and the status line must show it.
    ASSERT_EQ(doc.Selection.Start.Col, 9);
    ASSERT_EQ(doc.Caret.Col, 16);
    EXPECT_EQ(d->CaretPositionLabel->text(), QStringLiteral("行：3  桁：16"));
    const QImage text = d->TextPane->grab().toImage();
    const QRgb yellow = qRgb(torvic::kYellow.R, torvic::kYellow.G, torvic::kYellow.B);
    int selected = 0;
    for (int y = 2 * doc.LineHeight; y < 3 * doc.LineHeight; ++y)
        for (int x = 0; x < text.width(); ++x)
            if (text.pixel(x, y) == yellow) ++selected;
    EXPECT_GT(selected, 7 * doc.CharWidth);
}

}  // namespace
