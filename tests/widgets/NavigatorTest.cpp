// The navigator in a real main window: docking and width, the wheel, the search list filled
// by a find run and its clicks, the file list and its box, and the painted rows' pixels.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <cstdio>
#include <cstdlib>

#include "app/SearchCommands.h"
#include "document/CaretAndScroll.h"
#include "navigator/NavigatorFrame.h"
#include "search/FindEngine.h"
#include "support/FrameFixture.h"
#include "view/TextPanePainter.h"
#include "windows/FindDialog.h"

namespace {

using testsupport::FrameFixture;
using testsupport::LetEventsRun;
using torvic::NavigatorWindow;
using torvic::DocumentWindow;

class Navigator : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        form->resize(1200, 800);
        nav = form->Navigator;
    }
    void ShowNavigator() {
        form->Action("ShowNavigator")->trigger();
        LetEventsRun(60);
    }
    // A find through all open documents into the search list, as the dialog confirms it.
    void ListRun(const std::string& text) {
        form->Search->CheckListBoxes();
        torvic::SearchRequest r = form->Search->FindBox->Request();
        r.DialogSearchText = text;
        form->Search->FilesRun.Begin(form->ActiveDocument()->Doc());
        torvic::FindStartAfterDialog(*form->Search, form->Search->FilesRun, r);
        LetEventsRun();
    }
    void Wheel(QWidget* w, int delta) {
        const QPointF at(20, 20);
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &e);
    }
    QColor Pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
    // Whether any pixel of the rectangle has the colour; white text counts by its brightest
    // pixels, as a glyph's edges are blended.
    bool Shows(const QImage& image, QRect r, QColor colour) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor p = image.pixelColor(x, y);
                if (p == colour) return true;
                if (colour == Qt::white && p.red() > 200 && p.green() > 200 && p.blue() > 200)
                    return true;
            }
        }
        return false;
    }

    NavigatorWindow* nav = nullptr;
};

int PressUntilStill(NavigatorWindow* nav, void (NavigatorWindow::*press)()) {
    for (int i = 0; i < 60; ++i) {
        const int before = nav->SiteWidth();
        (nav->*press)();
        LetEventsRun(5);
        if (nav->SiteWidth() == before) break;
    }
    return nav->SiteWidth();
}

TEST_F(Navigator, ShownDockedAtLeastTwoHundredWideAndTheWidthButtonsStop) {
    EXPECT_FALSE(nav->isVisible());
    EXPECT_EQ(nav->windowTitle(), QStringLiteral("TorviC Davuduvud Window"));
    ShowNavigator();
    ASSERT_TRUE(nav->Docked());
    EXPECT_EQ(nav->SiteWidth(), torvic::kSiteShownWidth);
    EXPECT_EQ(PressUntilStill(nav, &NavigatorWindow::WiderButtonClick), 600);
    // The documents take the rest of the width.
    EXPECT_LE(form->MdiArea->width(), form->width() - 600);
    // The compact title bar lets "＜" reach its own stop.
    const int narrowest = PressUntilStill(nav, &NavigatorWindow::NarrowerButtonClick);
    EXPECT_LE(narrowest, torvic::kSiteNarrowest);
    nav->close();
    LetEventsRun();
    EXPECT_EQ(nav->SiteWidth(), 0);
    nav->WiderButtonClick();  // nothing docked: the buttons do nothing
    EXPECT_FALSE(nav->isVisible());
}

TEST_F(Navigator, ADragOutOfTheTakenSiteFloatsWhereItIsDropped) {
    ShowNavigator();
    ASSERT_TRUE(nav->Docked());
    const QPointF title(30, 5), away(90, 60);
    QMouseEvent press(QEvent::MouseButtonPress, title, nav->mapToGlobal(title), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, away, nav->mapToGlobal(away), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(nav, &press);
    QCoreApplication::sendEvent(nav, &move);
    LetEventsRun();
    EXPECT_TRUE(nav->isFloating());
    // The point grabbed stays under the mouse, 200 x 200 (the platform may add a frame of a
    const QRect g = nav->geometry();
    // pixel or two), wholly on the screen.
    const QPoint drop = (move.globalPosition() - title).toPoint();
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    const torvic::ScreenBox b = torvic::FloatingPlacement(drop.x(), drop.y(), {a.x(), a.y(), a.width(), a.height()});
    EXPECT_LE((g.topLeft() - QPoint(b.Left, b.Top)).manhattanLength(), 4) << g.x() << "," << g.y();
    EXPECT_NE(g.topLeft(), a.topLeft());
    EXPECT_LE(std::abs(g.width() - 200) + std::abs(g.height() - 200), 4);
    // The tool button docks it again.
    ShowNavigator();
    EXPECT_TRUE(nav->Docked());
}

TEST_F(Navigator, AWheelNotchMovesFiveRowsOfALongListOnly) {
    ShowNavigator();
    nav->ShowSheet(NavigatorWindow::kSearchSheet);
    nav->ClearSearchList("x");
    for (int i = 0; i < 3; ++i) nav->AddSearchListRow("row", i + 1);
    nav->SearchListBox->repaint();
    Wheel(nav->SearchListBox, -120);
    EXPECT_EQ(nav->Search.SearchListTop, 0);
    for (int i = 3; i < 200; ++i) nav->AddSearchListRow("row", i + 1);
    nav->SearchListBox->repaint();
    Wheel(nav->SearchListBox, -60);
    EXPECT_EQ(nav->Search.SearchListTop, 0);
    Wheel(nav->SearchListBox, -60);  // half notches add up
    EXPECT_EQ(nav->Search.SearchListTop, 5);
    EXPECT_EQ(nav->SearchScrollBar->value(), 5);
    nav->ShowSheet(NavigatorWindow::kFileSheet);  // another tab takes the wheel
    Wheel(nav->FileListBox, -120);
    EXPECT_EQ(nav->Search.SearchListTop, 5);
}

TEST_F(Navigator, AListRunShowsTheFilesWithHitsOnItsTabAndAHitRowClickGoesToTheLine) {
    DocumentWindow* c = Open(dir.Write("c.c", "int x;\r\nint y;\r\n  foo(1);\r\n"));
    Open(dir.Write("b.c", "nothing\r\n"));
    DocumentWindow* a = Open(dir.Write("a.c", "foo();\r\n\r\nfoo(2);\r\n"));
    // Hidden on the function tree: the run's result is shown where it is.
    ASSERT_FALSE(nav->isVisible());
    ListRun("foo");
    EXPECT_TRUE(nav->isVisible());
    EXPECT_EQ(nav->ActiveSheet(), NavigatorWindow::kSearchSheet);
    EXPECT_TRUE(nav->Tabs->Tabs[1]->isChecked());
    // b.c holds no hit and has no row.
    ASSERT_EQ(nav->Search.Count(), 5);
    for (int k = 0; k < nav->Search.Count(); ++k)
        EXPECT_EQ(nav->Search.Row(k).Text.find("b.c"), std::string::npos) << k;
    EXPECT_EQ(nav->SearchLabel->text(), QStringLiteral("foo  [3]"));
    EXPECT_EQ(form->ActiveDocument(), a);

    // Row 4 is c.c's line 3; c.c is not active.
    ASSERT_EQ(nav->Search.Row(4).Line, 3);
    nav->SearchListBox->repaint();
    const int h = nav->SearchListBox->RowHeight();
    nav->SearchListBoxMouseDown(Qt::LeftButton,
                                QPoint(nav->SearchListBox->CellWidth() * 12, 4 * h + 2));
    LetEventsRun();
    ASSERT_EQ(form->ActiveDocument(), c);
    EXPECT_EQ(c->Doc().CaretLine(), 2);
    EXPECT_EQ(c->Doc().Caret.Col, 1);
    // A click on the glyph does nothing; a file row activates its document.
    nav->SearchListBoxMouseDown(Qt::LeftButton, QPoint(2, 0));
    LetEventsRun();
    EXPECT_EQ(form->ActiveDocument(), c);
    nav->SearchListBoxMouseDown(Qt::LeftButton, QPoint(nav->SearchListBox->CellWidth() * 12, 2));
    LetEventsRun();
    EXPECT_EQ(form->ActiveDocument(), a);

    // Closing c.c takes its rows with it, and its hit from the count; the highlight stays on
    // a.c's row.
    c->close();
    LetEventsRun();
    ASSERT_EQ(nav->Search.Count(), 3);
    for (int k = 0; k < nav->Search.Count(); ++k)
        EXPECT_EQ(nav->Search.Row(k).Text.find("c.c"), std::string::npos) << k;
    EXPECT_EQ(nav->SearchLabel->text(), QStringLiteral("foo  [2]"));
    EXPECT_EQ(nav->Search.Highlighted, 0);
    nav->SearchListBoxMouseDown(Qt::LeftButton,
                                QPoint(nav->SearchListBox->CellWidth() * 12, 2 * h + 2));
    LetEventsRun();
    EXPECT_EQ(form->ActiveDocument(), a);
    EXPECT_EQ(a->Doc().CaretLine(), 2);
}

TEST_F(Navigator, AFullListTurnsTheLabelYellowUntilTheNextRun) {
    std::string text;
    for (int i = 0; i < 1100; ++i) text += "foo\r\n";
    Open(dir.Write("a.c", text));
    ListRun("foo");
    EXPECT_EQ(nav->Search.Count(), torvic::kSearchListCapacity);
    EXPECT_EQ(nav->SearchLabel->palette().color(QPalette::Window), QColor(255, 255, 0));
    Open(dir.Write("b.c", "bar\r\n"));
    ListRun("bar");
    EXPECT_EQ(nav->Search.Count(), 2);
    EXPECT_NE(nav->SearchLabel->palette().color(QPalette::Window), QColor(255, 255, 0));
}

TEST_F(Navigator, FileListShowsDocumentsWithTheirIncludesAndFollowsOpenAndClose) {
    dir.Write("there.h", "#define A 1\r\n");
    Open(dir.Write("main.c", "#include \"there.h\"\r\n#include \"gone.h\"\r\nint x;\r\n"));
    DocumentWindow* other = Open(dir.Write("other.c", "int y;\r\n"));
    ASSERT_EQ(nav->Files.Count(), 4);
    EXPECT_EQ(nav->Files.Row(1).Name, "there.h");
    EXPECT_EQ(nav->Files.Row(1).Exists, 1);
    EXPECT_EQ(nav->Files.Row(2).Name, "gone.h");
    EXPECT_EQ(nav->Files.Row(2).Exists, 0);
    // A new document is not on the disk yet; a read-only one after the refresh button.
    form->FileNew1Execute();
    LetEventsRun();
    ASSERT_EQ(nav->Files.Count(), 5);
    EXPECT_EQ(nav->Files.RowText(4).substr(3, 2), std::string("\x01\x04", 2));
    other->Doc().ReadOnlyFile = true;
    nav->FileListUpdateButtonClick();
    bool yellow = false;
    for (int k = 0; k < nav->Files.Count(); ++k)
        yellow = yellow || nav->Files.RowText(k).substr(3, 2) == std::string("\x01\x05", 2);
    EXPECT_TRUE(yellow);
    // Closing a document rebuilds the list without it.
    other->Doc().ReadOnlyFile = false;
    form->MdiArea->setActiveSubWindow(other);
    LetEventsRun();
    other->close();
    LetEventsRun();
    EXPECT_EQ(nav->Files.Count(), 4);
    for (int k = 0; k < nav->Files.Count(); ++k) EXPECT_NE(nav->Files.Row(k).Name, "other.c");
}

// Documents past the file list's 500 rows still open; the list shows its first 500 rows and
// says so once, until it holds every row again.
TEST_F(Navigator, PastFiveHundredFileRowsTheListSaysSoOnceAndOpeningGoesOn) {
    std::string includes;
    for (int i = 0; i < 9; ++i) includes += "#include \"h" + std::to_string(i) + ".h\"\r\n";
    auto limitMessages = [this] {
        int n = 0;
        for (const auto& d : dialogs.Shown) {
            n += d.Kind == "message" && d.Text == torvic::kFileListLimitMessage;
            EXPECT_NE(d.Text, "Maiby Limit");
        }
        return n;
    };
    std::vector<DocumentWindow*> docs;
    // Ten rows a document: the 51st goes past the limit, the 60th still opens.
    for (int i = 0; i < 60; ++i) docs.push_back(Open(dir.Write("f" + std::to_string(i) + ".c", includes)));
    LetEventsRun();
    EXPECT_EQ(form->Documents().size(), 60u);
    EXPECT_EQ(nav->Files.Count(), torvic::kFileListLimit);
    EXPECT_EQ(limitMessages(), 1);
    EXPECT_EQ(nav->Files.Row(0).Name, "f0.c");
    // Closings that leave it over the limit say nothing more.
    for (int i = 0; i < 5; ++i) docs[static_cast<size_t>(i)]->close();
    LetEventsRun();
    EXPECT_EQ(nav->Files.Count(), torvic::kFileListLimit);
    EXPECT_EQ(limitMessages(), 1);
    // Under the limit, then over it again: said a second time.
    for (int i = 5; i < 15; ++i) docs[static_cast<size_t>(i)]->close();
    LetEventsRun();
    EXPECT_EQ(nav->Files.Count(), 450);
    EXPECT_EQ(limitMessages(), 1);
    for (int i = 0; i < 6; ++i) Open(dir.Write("g" + std::to_string(i) + ".c", includes));
    LetEventsRun();
    EXPECT_EQ(nav->Files.Count(), torvic::kFileListLimit);
    EXPECT_EQ(limitMessages(), 2);
}

TEST_F(Navigator, TheFileListBoxFoldsAndATextClickActivatesTheDocument) {
    dir.Write("there.h", "#define A 1\r\n");
    DocumentWindow* main = Open(
        dir.Write("main.c", "#include \"there.h\"\r\n#include \"gone.h\"\r\nint x;\r\n"));
    DocumentWindow* other = Open(dir.Write("other.c", "int y;\r\n"));
    ShowNavigator();
    nav->ShowSheet(NavigatorWindow::kFileSheet);
    nav->FileListBox->repaint();
    const int w = nav->FileListBox->CellWidth();
    ASSERT_EQ(nav->Files.Count(), 4);
    nav->FileListBoxMouseDown(Qt::LeftButton, QPoint(w + 3, 4));
    EXPECT_EQ(nav->Files.Count(), 2);
    EXPECT_TRUE(nav->Files.BoxShowsPlus(0));
    nav->FileListBoxMouseDown(Qt::LeftButton, QPoint(w + 3, 4));
    EXPECT_EQ(nav->Files.Count(), 4);
    EXPECT_EQ(form->ActiveDocument(), other);
    nav->FileListBoxMouseDown(Qt::LeftButton, QPoint(w * 8, 4));
    LetEventsRun();
    EXPECT_EQ(form->ActiveDocument(), main);
    // An include that is not there: the open command's file browser.
    const int h = nav->FileListBox->RowHeight();
    nav->FileListBoxMouseDown(Qt::LeftButton, QPoint(w * 12, 2 * h + 4));
    ASSERT_FALSE(dialogs.Shown.empty());
    EXPECT_EQ(dialogs.Shown.back().Kind, "browse");
    // One that is there but not open opens itself, beside its document.
    dialogs.Shown.clear();
    nav->FileListBoxMouseDown(Qt::LeftButton, QPoint(w * 12, h + 4));
    LetEventsRun();
    EXPECT_TRUE(dialogs.Shown.empty());
    ASSERT_NE(form->ActiveDocument(), nullptr);
    EXPECT_EQ(form->ActiveDocument()->Doc().FilePath, dir.Path("there.h"));
}

TEST_F(Navigator, RowsArePaintedWithTheirGlyphsColoursAndCells) {
    Open(dir.Write("a.c", "\tx\x82\xa0y\tfoo;\r\n"));
    ShowNavigator();
    for (int i = 0; i < 10; ++i) {
        nav->WiderButtonClick();
        LetEventsRun(5);
    }
    nav->ShowSheet(NavigatorWindow::kSearchSheet);
    ListRun("foo");
    nav->SearchListBox->repaint();
    const QImage image = nav->SearchListBox->grab().toImage();
    const int w = nav->SearchListBox->CellWidth(), h = nav->SearchListBox->RowHeight();
    const QColor grey(128, 128, 128), navy(0, 0, 128), white(255, 255, 255), cyan(0, 255, 255),
        lime(0, 255, 0);
    // File row: the box's top edge and its minus sign in grey, the caption in green.
    EXPECT_EQ(Pixel(image, w + 5, 2), grey);
    EXPECT_EQ(Pixel(image, w + 5, 7), grey);
    EXPECT_EQ(Pixel(image, w + 5, 5), navy);  // inside the box
    EXPECT_TRUE(Shows(image, QRect(3 * (w + 1), 0, 4 * (w + 1), h - 1), lime));
    // Hit row: "[   1]" in cyan from cell 6, the text in white from cell 12. The line's text
    // "x" + a double-byte character + "y", a TAB to cell 16 and "foo": the double-byte
    // character on cells 13 and 14, nothing drawn on cell 16's left.
    const int y = h;
    EXPECT_TRUE(Shows(image, QRect(6 * (w + 1), y, w + 1, h - 1), cyan));
    EXPECT_TRUE(Shows(image, QRect(12 * (w + 1), y, w, h - 1), white));
    EXPECT_TRUE(Shows(image, QRect(13 * (w + 1), y, 2 * (w + 1) - 1, h - 1), white));
    EXPECT_TRUE(Shows(image, QRect(15 * (w + 1), y, w, h - 1), white));
    EXPECT_FALSE(Shows(image, QRect(16 * (w + 1), y, 4 * (w + 1) - 1, h - 1), white));
    EXPECT_TRUE(Shows(image, QRect(20 * (w + 1), y, w, h - 1), white));
    // Its connector: grey at the glyph's middle.
    EXPECT_EQ(Pixel(image, 4 * w + 5, y + 7), grey);
}

TEST_F(Navigator, ListFontFollowsTheMainWindowsFontCommand) {
    Open(dir.Write("a.c", "x\r\n"));
    EXPECT_EQ(nav->SearchListBox->FontPoints(), 14);
    form->FontChangeExecute();  // 14 -> 10
    EXPECT_EQ(nav->SearchListBox->FontPoints(), 10);
    form->FontChangeExecute();  // 10 -> 17
    EXPECT_EQ(nav->FileListBox->FontPoints(), 14);
}

}  // namespace

namespace {

TEST_F(Navigator, TheTreeRebuildsExpandsAndItsRowsLeadToCallsAndDefinitions) {
    DocumentWindow* b = Open(dir.Write("b.c", "int helper(int n)\r\n{\r\n\treturn n;\r\n}\r\n"));
    DocumentWindow* a = Open(dir.Write("a.c", "int main(void)\r\n{\r\n\thelper(1);\r\n}\r\n"));
    ShowNavigator();
    nav->RebuildButton->click();
    LetEventsRun();
    ASSERT_EQ(nav->Tree.RowCount(), 1);
    EXPECT_EQ(nav->Tree.Node(0).Name, "main()");
    nav->TreeListBox->repaint();
    const int w = nav->TreeListBox->CellWidth();
    const int h = nav->TreeListBox->RowHeight();
    nav->TreeListBoxMouseDown(Qt::LeftButton, QPoint(w + 5, 2));
    ASSERT_EQ(nav->Tree.RowCount(), 2);
    EXPECT_EQ(nav->Tree.Node(1).Lines, "3");
    EXPECT_EQ(nav->Tree.Node(1).Defined, 1);

    // Right on helper's text: to its definition in b.c; left: to the call in a.c.
    nav->TreeListBoxMouseDown(Qt::RightButton, QPoint(4 * w + 40, h + 2));
    LetEventsRun();
    EXPECT_EQ(form->ActiveDocument(), b);
    EXPECT_EQ(b->Doc().CaretLine(), 0);
    nav->TreeListBoxMouseDown(Qt::LeftButton, QPoint(4 * w + 40, h + 2));
    LetEventsRun();
    EXPECT_EQ(form->ActiveDocument(), a);
    EXPECT_EQ(a->Doc().CaretLine(), 2);
    // The box again collapses.
    nav->TreeListBoxMouseDown(Qt::LeftButton, QPoint(w + 5, 2));
    EXPECT_EQ(nav->Tree.RowCount(), 1);
}

// The tree's rows as torvic-cli calltree prints them (Shift-JIS).
std::string RowsAsPrinted(const torvic::FunctionTree& tree) {
    std::string out;
    for (int k = 0; k < tree.RowCount(); ++k) {
        const torvic::CallTreeNode& n = tree.Node(k);
        out += std::string(static_cast<size_t>(n.Level) * 3, ' ') + (n.Defined ? "" : "*") +
               n.Name + " " + torvic::FileNamePart(n.File) + " " + n.Lines + "\n";
    }
    return out;
}

std::string CallTreeCliRows(const std::string& args) {
    const std::string command =
        std::string(TORVIC_CLI) + " calltree --encoding=cp932 " + args + " 2>/dev/null";
    std::string out;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

TEST_F(Navigator, TheCommandLineTreeHasTheRowsOfTheRebuildButton) {
    // A header named like a lower-case macro stays a defined function after loading; a
    // header repeated in another #if branch keeps main, after it, among the roots.
    Open(dir.Write("m.c",
                   "#define nb 1\r\nint nb(int x)\r\n{\r\n\treturn x;\r\n}\r\n"
                   "#ifdef X\r\nint twice(void)\r\n{\r\n}\r\n#else\r\nint twice(void)\r\n{\r\n}\r\n"
                   "#endif\r\n"
                   "int main(void)\r\n{\r\n\tnb(2);\r\n\tutil();\r\n\tgone();\r\n}\r\n"));
    Open(dir.Write("u.c",
                   "static int tool(void)\r\n{\r\n}\r\nint util(void)\r\n{\r\n\ttool();\r\n}\r\n"
                   "void lone(void) { tool(); }\r\n"));
    ShowNavigator();
    nav->RebuildButton->click();
    LetEventsRun();
    std::string files;
    for (DocumentWindow* c : form->Documents()) files += " '" + c->Caption() + "'";
    EXPECT_EQ(RowsAsPrinted(nav->Tree), CallTreeCliRows(files));

    int main = 0;
    while (main < nav->Tree.RowCount() && nav->Tree.Node(main).Name != "main()") ++main;
    ASSERT_LT(main, nav->Tree.RowCount());
    nav->TreeListBoxMouseDown(Qt::LeftButton, QPoint(nav->TreeListBox->CellWidth() + 5,
                                                     main * nav->TreeListBox->RowHeight() + 2));
    ASSERT_GT(nav->Tree.RowCount(), 2);
    EXPECT_EQ(RowsAsPrinted(nav->Tree), CallTreeCliRows("--expand main" + files));
}

TEST_F(Navigator, AnExpansionPastTheTableSaysSoAndKeepsTheTree) {
    std::string text = "int main(void)\r\n{\r\n";
    for (int i = 0; i < torvic::kTreeNodeCapacity; ++i)
        text += "\tf" + std::to_string(i) + "();\r\n";
    text += "}\r\n";
    Open(dir.Write("big.c", text));
    ShowNavigator();
    nav->RebuildButton->click();
    LetEventsRun();
    ASSERT_EQ(nav->Tree.RowCount(), 1);
    nav->TreeListBoxMouseDown(Qt::LeftButton, QPoint(nav->TreeListBox->CellWidth() + 5, 2));
    EXPECT_EQ(nav->Tree.RowCount(), 1);
    ASSERT_FALSE(dialogs.Shown.empty());
    EXPECT_EQ(dialogs.Shown.back().Kind, "error");
    EXPECT_EQ(dialogs.Shown.back().Text, "バッファーオーバー：展開を中止します");
}

}  // namespace

namespace {

void Press(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(to, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(to, &up);
}

void Type(QWidget* to, const std::string& text) {
    for (char c : text) Press(to, Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
}

TEST_F(Navigator, RefreshListsTheIncludesTypedIntoTheTextWithoutAskingToSave) {
    dir.Write("hdr1.h", "#define A 1\r\n");
    // An included file open with unsaved changes: the analysis would ask to save it first.
    DocumentWindow* hdr2 = Open(dir.Write("hdr2.h", "#define B 1\r\n"));
    Type(hdr2->TextPane, "x");
    DocumentWindow* main = Open(dir.Write("main.c", "#include \"hdr1.h\"\r\n/*\r\n\r\n*/\r\n\r\n"));
    for (const auto& [line, text] : {std::pair{2, "#include \"no.h\""}, {4, "#include \"hdr2.h\""}}) {
        torvic::GoToLine(main->Doc(), line);
        Type(main->TextPane, text);
    }
    ASSERT_EQ(main->Doc().Lines[4], "#include \"hdr2.h\"");
    ShowNavigator();
    nav->ShowSheet(NavigatorWindow::kFileSheet);
    nav->FileListUpdateButton->click();
    std::vector<std::string> names;
    for (int k = 0; k < nav->Files.Count(); ++k) names.push_back(nav->Files.Row(k).Name);
    EXPECT_EQ(names, (std::vector<std::string>{"main.c", "hdr1.h", "hdr2.h", "hdr2.h"}));
    EXPECT_TRUE(dialogs.Shown.empty());
    EXPECT_TRUE(hdr2->Doc().Modified);
}

TEST_F(Navigator, AnEditedHeaderKeepsItsFunctionsAndTheTreeStaysTheCommandLines) {
    // Inline functions that another #if branch defines as lower-case macros: loading lists
    // them, and an edit with a rebuild, which knows the macros by then, keeps them.
    DocumentWindow* header = Open(dir.Write(
        "t_syslog.h",
        "#define Inline static __inline__\r\n#ifdef OMIT_SYSLOG\r\n"
        "#define _syslog_0(prio, format) E_OK\r\n#define _syslog_1(prio, format, a) E_OK\r\n"
        "#define _syslog_2(prio, format, a, b) E_OK\r\n#else\r\n"
        "Inline ER _syslog_0(UINT prio, const char *format) {\r\n"
        "\treturn vsyslog(prio, format, 0);\r\n}\r\n"
        "Inline ER _syslog_1(UINT prio, const char *format, VP_INT a) {\r\n"
        "\treturn _syslog_0(prio, format);\r\n}\r\n"
        "Inline ER _syslog_2(UINT prio, const char *format, VP_INT a, VP_INT b) {\r\n"
        "\treturn _syslog_1(prio, format, a);\r\n}\r\n#endif\r\n"
        "Inline ER syslog_flush(void) {\r\n\treturn E_OK;\r\n}\r\n"));
    Open(dir.Write("task.c",
                   "#include \"t_syslog.h\"\r\nvoid main_task(int exinf)\r\n{\r\n"
                   "\t_syslog_1(LOG_NOTICE, \"start %d\", exinf);\r\n\tsyslog_flush();\r\n}\r\n"));
    const std::vector<std::string> loaded = header->Doc().FuncList;
    ASSERT_EQ(loaded.size(), 4u);
    ShowNavigator();
    auto rowsAgree = [&](const char* when) {
        nav->RebuildButton->click();
        LetEventsRun();
        std::string files;
        for (DocumentWindow* c : form->Documents()) files += " '" + c->Caption() + "'";
        const std::string roots = RowsAsPrinted(nav->Tree);
        EXPECT_EQ(roots, CallTreeCliRows(files)) << when;
        EXPECT_NE(roots.find("_syslog_2()"), std::string::npos) << when;
        int task = 0;
        while (task < nav->Tree.RowCount() && nav->Tree.Node(task).Name != "main_task()") ++task;
        ASSERT_LT(task, nav->Tree.RowCount()) << when;
        nav->TreeListBoxMouseDown(Qt::LeftButton,
                                  QPoint(nav->TreeListBox->CellWidth() + 5,
                                         task * nav->TreeListBox->RowHeight() + 2));
        EXPECT_EQ(RowsAsPrinted(nav->Tree), CallTreeCliRows("--expand main_task" + files)) << when;
    };
    rowsAgree("opened");
    header->activateWindow();
    form->MdiArea->setActiveSubWindow(header);
    LetEventsRun();
    Type(header->TextPane, "x");
    Press(header->TextPane, Qt::Key_Backspace);
    ASSERT_TRUE(header->Doc().NeedsRescan);
    rowsAgree("edited");
    EXPECT_EQ(header->Doc().FuncList, loaded);
}

TEST_F(Navigator, KeysMoveTheHighlightOpenItsRowAndChangeTabs) {
    DocumentWindow* c = Open(dir.Write("c.c", "int x;\r\nint y;\r\n  foo(1);\r\n"));
    DocumentWindow* a = Open(dir.Write("a.c", "foo();\r\n\r\nfoo(2);\r\n"));
    ShowNavigator();
    form->activateWindow();
    nav->ShowSheet(NavigatorWindow::kSearchSheet);
    ListRun("foo");
    ASSERT_EQ(nav->Search.Count(), 5);  // a.c, 2 hits, c.c, 1 hit
    QWidget* box = nav->SearchListBox;
    box->setFocus();
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                      Qt::Key_Down, Qt::Key_Up})
        Press(box, k);
    EXPECT_EQ(nav->Search.Highlighted, 3);  // the first key took row 0; the last row stops Down

    // The highlighted row is painted white, the others on the list's navy.
    const QImage image = box->grab().toImage();
    const int h = nav->SearchListBox->RowHeight();
    EXPECT_EQ(Pixel(image, 1, 3 * h + h / 2), QColor(Qt::white));
    EXPECT_NE(Pixel(image, 1, 2 * h + h / 2), QColor(Qt::white));

    Press(box, Qt::Key_Down);
    Press(box, Qt::Key_Return);
    LetEventsRun();
    EXPECT_EQ(form->ActiveDocument(), c);
    EXPECT_EQ(c->Doc().CaretLine(), 2);

    // Ctrl+Tab and Ctrl+Shift+Tab go round the three tabs; focus follows to the list.
    box->setFocus();
    Press(box, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(nav->ActiveSheet(), NavigatorWindow::kFileSheet);
    EXPECT_TRUE(nav->FileListBox->hasFocus());
    Press(nav->FileListBox, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(nav->ActiveSheet(), NavigatorWindow::kFunctionTreeSheet);
    Press(nav->TreeListBox, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(nav->ActiveSheet(), NavigatorWindow::kFileSheet);

    // The tab buttons take focus; Enter on one shows its tab, Down goes on in its list.
    QToolButton* searchTab = nav->Tabs->Tabs[1];
    EXPECT_EQ(searchTab->focusPolicy(), Qt::StrongFocus);
    searchTab->setFocus();
    Press(searchTab, Qt::Key_Return);
    EXPECT_EQ(nav->ActiveSheet(), NavigatorWindow::kSearchSheet);
    Press(searchTab, Qt::Key_Down);
    EXPECT_EQ(nav->Search.Highlighted, 4);
    EXPECT_TRUE(box->hasFocus());
    // Enter on the file list's document row brings that document to the front.
    nav->ShowSheet(NavigatorWindow::kFileSheet);
    Press(nav->FileListBox, Qt::Key_Down);  // c.c
    Press(nav->FileListBox, Qt::Key_Down);  // a.c
    Press(nav->FileListBox, Qt::Key_Enter);
    LetEventsRun();
    EXPECT_EQ(form->ActiveDocument(), a);
}

// Shown by its command, the navigator has the keys in the shown tab's list; Escape there gives
// them back to the document and leaves the navigator shown.
TEST_F(Navigator, ShownWithTheKeysInItsListAndEscapeGivesThemBack) {
    DocumentWindow* a = Open(dir.Write("a.c", "int a;\r\n"));
    form->activateWindow();
    for (const int sheet : {NavigatorWindow::kFunctionTreeSheet, NavigatorWindow::kFileSheet}) {
        nav->ShowSheet(sheet);
        a->TextPane->setFocus();
        LetEventsRun();
        ShowNavigator();
        QWidget* list = sheet == NavigatorWindow::kFileSheet ? nav->FileListBox : nav->TreeListBox;
        EXPECT_EQ(QApplication::focusWidget(), list) << sheet;
        Press(list, Qt::Key_Escape);
        LetEventsRun();
        EXPECT_EQ(QApplication::focusWidget(), a->TextPane) << sheet;
        EXPECT_TRUE(nav->isVisible()) << sheet;
    }
}

TEST_F(Navigator, F4AndShiftF4GoThroughTheSearchListsHits) {
    DocumentWindow* c = Open(dir.Write("c.c", "foo;\r\nint y;\r\nfoo(1);\r\n"));
    DocumentWindow* a = Open(dir.Write("a.c", "x\r\nfoo();\r\n"));
    ListRun("foo");
    ASSERT_EQ(nav->Search.Count(), 5);  // a.c, line 2, c.c, lines 1 and 3
    QAction* next = form->Action("NextListRow");
    QAction* previous = form->Action("PreviousListRow");
    EXPECT_EQ(next->shortcut(), QKeySequence(QStringLiteral("F4")));
    EXPECT_EQ(previous->shortcut(), QKeySequence(QStringLiteral("Shift+F4")));
    struct Step {
        QAction* action;
        DocumentWindow* active;
        int line;
    };
    const Step steps[] = {{next, a, 1}, {next, c, 0}, {next, c, 2},
                          {next, c, 2},  // past the last hit nothing moves
                          {previous, c, 0}, {previous, a, 1}};
    for (const Step& s : steps) {
        s.action->trigger();
        LetEventsRun();
        EXPECT_EQ(form->ActiveDocument(), s.active) << s.line;
        EXPECT_EQ(form->ActiveDocument()->Doc().CaretLine(), s.line);
    }
    EXPECT_EQ(nav->Search.Highlighted, 1);
}

}  // namespace
