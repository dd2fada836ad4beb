// The error list window: the click rule over open documents and files on disk, and the rows
// painted white on navy with the scroll bar covering the log.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <filesystem>

#include "document/CaretAndScroll.h"
#include "support/FrameFixture.h"
#include "windows/ErrorListWindow.h"

using namespace torvic;
using testsupport::LetEventsRun;

namespace {

// Each test writes a log under the fixture's folder, shows it in the frame's error list panel,
// then checks which document is active, where its caret is, and which dialogs the scripted dialogs
// recorded.
class ErrorListWindowTest : public testsupport::FrameFixture {
protected:
    // Shows the log in the error list and clicks column `column` of its line `line`.
    void Click(int line, int column) {
        ErrorListWindow* list = form->Compile->ErrorListPanel;
        // `line` counts rows on the page from 0 and `column` counts characters from 1, so the
        // point lands one pixel inside that cell: with a char width of 8, column 9 gives x = 65.
        const QPointF at((column - 1) * list->CharWidth() + 1, line * list->RowHeight() + 1);
        // Only a press is sent; every expectation below follows from the press alone.
        QMouseEvent press(QEvent::MouseButtonPress, at, list->RowsBox->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->RowsBox, &press);
        LetEventsRun();
    }
    void ShowLog(const std::string& log) {
        // The panel is docked and shown so that RowsBox has a real size for RowHeight, the scroll
        // bar and grab().
        form->Compile->ErrorListPanel->LoadErrorList(dir.Write("error.err", log));
        form->addDockWidget(Qt::BottomDockWidgetArea, form->Compile->ErrorListPanel);
        form->Compile->ErrorListPanel->show();
        LetEventsRun();
    }
    // Caret lines count from 0, so a log's "(123)" expects 122.
    int CaretLineOf(DocumentWindow* c) { return c->Doc().CaretLine(); }
};

TEST_F(ErrorListWindowTest, ClickOnALineNumberShowsThatLineOfTheNamedDocument) {
    form->resize(900, 700);
    DocumentWindow* main = Open(dir.Write("main.c", Lines(300)));
    DocumentWindow* header = Open(dir.Write("header.h", Lines(50)));
    ShowLog(
        "main.c(123) : error C2065\n"
        "warning in main.c line 45\n"
        "header.h(7): bad\n"
        "src/main.c:123:5: error: expected ';'\n"
        "other.c(5): not open\n"
        "MAIN.C(9): another file\n");
    struct Case {
        const char* name;
        int line, column;
        DocumentWindow* active;
        int caretLine;
        bool openDialog;
    };
    // Cases run in order and carry state: the first expects header because it was opened last.
    // After the jump to main, rows that do nothing leave main at 122. Column 9 of "main.c(123)" is
    // the '2'. Column 25 of row 1 is the final '5' of "45". Column 13 of row 3 is the '2' of
    // "123".
    const std::vector<Case> cases = {
        {"letter of the name: nothing", 0, 2, header, 0, false},
        {"middle digit of (123)", 0, 9, main, 122, false},
        {"number at the very end of the line", 1, 25, main, 44, false},
        {"header", 2, 10, header, 6, false},
        {"gcc line clicked on 123", 3, 13, main, 122, false},
        {"file not open: the open command", 4, 9, main, 122, true},
        {"MAIN.C is not the open main.c: the open command", 5, 8, main, 122, true},
        {"past the last line: nothing", 8, 1, main, 122, false},
    };
    for (const Case& c : cases) {
        if (c.name[0] == 'g') GoToLine(main->Doc(), 0);  // so that the gcc jump shows
        dialogs.Shown.clear();
        Click(c.line, c.column);
        EXPECT_EQ(form->ActiveDocument(), c.active) << c.name;
        EXPECT_EQ(CaretLineOf(c.active), c.caretLine) << c.name;
        // The open command shows up in the record as a "browse" dialog.
        EXPECT_EQ(!dialogs.Shown.empty() && dialogs.Shown[0].Kind == "browse", c.openDialog)
            << c.name;
    }
}

TEST_F(ErrorListWindowTest, NoDocumentOpenClicksOnAMissingFileDoNothing) {
    // main.c is never written here. With no document open, a click on its number shows no browser,
    // unlike rows 4 and 5 of the first test.
    ShowLog("main.c(12): error\n");
    Click(0, 8);
    EXPECT_TRUE(dialogs.Shown.empty());
    EXPECT_EQ(form->ActiveDocument(), nullptr);
}

TEST_F(ErrorListWindowTest, AFileThatIsThereButNotOpenOpensAtTheLineAndColumn) {
    form->resize(900, 700);
    // Line 3 holds a double-byte character at bytes 5 and 6 (columns as gcc counts them).
    std::filesystem::create_directory(dir.Path("src"));
    // With "\r\n" breaks, gcc's 3:9 falls on the 'c' after the space following the double byte,
    // and 3:6 falls on its trail byte.
    dir.Write("src/x.c", "int a;\r\nint b;\r\nchar\x82\xa0 c = 1;\r\n" + Lines(40));
    dir.Write("y.c", "int y;\r\n");
    ShowLog(
        "src/x.c:3:9: error: expected\n"
        "src/x.c:3:6: error: inside\n"
        "y.c:1:1: note\n"
        "gone.c:3:1: error\n");
    struct Case {
        const char* name;
        int line, column;
        const char* file;  // under the log's folder; null: the open command's browser
        int caretLine, caretCol;
    };
    const Case cases[] = {
        {"none open: the file opens at gcc's column", 0, 9, "src/x.c", 2, 9},
        {"open already: the column again, off the trail byte", 1, 9, "src/x.c", 2, 5},
        {"a click on the column number is a click on that line", 0, 11, "src/x.c", 8, 1},
        {"another file opens at its line", 2, 5, "y.c", 0, 1},
        {"a file that is not there: the browser", 3, 8, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        dialogs.Shown.clear();
        Click(c.line, c.column);
        // Lets the file's opening run on before the checks.
        LetEventsRun(50);
        if (!c.file) {
            ASSERT_FALSE(dialogs.Shown.empty()) << c.name;
            EXPECT_EQ(dialogs.Shown[0].Kind, "browse") << c.name;
            continue;
        }
        EXPECT_TRUE(dialogs.Shown.empty()) << c.name;
        DocumentWindow* active = form->ActiveDocument();
        ASSERT_NE(active, nullptr) << c.name;
        // The log names files relative to its own folder, so "src/x.c" must resolve to
        // dir.Path("src/x.c").
        EXPECT_EQ(active->Doc().FilePath, dir.Path(c.file)) << c.name;
        EXPECT_EQ(CaretLineOf(active), c.caretLine) << c.name;
        EXPECT_EQ(active->Doc().Caret.Col, c.caretCol) << c.name;
    }
}

TEST_F(ErrorListWindowTest, RowsWhiteOnNavyAndTheScrollBarCoversTheLog) {
    std::string log;
    for (int i = 1; i <= 150; ++i) log += "line " + std::to_string(i) + "\r\n";
    ShowLog(log);
    ErrorListWindow* list = form->Compile->ErrorListPanel;
    EXPECT_EQ(list->Tabs->tabText(0), QStringLiteral("エラーリスト"));
    EXPECT_EQ(list->Tabs->tabPosition(), QTabWidget::South);
    // Of the 150 lines in the log, the list keeps indexes 0 to 99.
    EXPECT_EQ(list->List.ErrorLastIndex, 99);
    const QImage shot = list->RowsBox->grab().toImage();
    ASSERT_GT(shot.height(), list->RowHeight());
    // The bottom-right pixel lies past any text, so it shows the navy background.
    EXPECT_EQ(shot.pixelColor(shot.width() - 1, shot.height() - 1), QColor(0, 0, 128));
    bool white = false;
    for (int x = 0; x < 6 * list->CharWidth() && !white; ++x) {
        for (int y = 0; y < list->RowHeight(); ++y)
            white = white || shot.pixelColor(x, y).red() > 200;
    }
    EXPECT_TRUE(white);
    const int rows = list->List.ErrorListRows;
    // The highest top row is the last index minus the rows on the page plus one. With 20 rows that
    // is 80, so the page shows 80 to 99.
    EXPECT_EQ(list->RowsScrollBar->maximum(), 99 - rows + 1);
    list->RowsScrollBar->setValue(list->RowsScrollBar->maximum());
    EXPECT_EQ(list->List.ErrorListTop, 100 - rows);

    // The rows follow the editor's text size.
    Open(dir.Write("a.c", "int a;\r\n"));
    const int before = list->RowHeight();
    form->FontChangeExecute();  // 14 -> 10 points
    EXPECT_LT(list->RowHeight(), before);
}

TEST_F(ErrorListWindowTest, F4AndShiftF4GoThroughTheMessagesThatGiveALine) {
    form->resize(900, 700);
    DocumentWindow* main = Open(dir.Write("main.c", Lines(300)));
    DocumentWindow* header = Open(dir.Write("header.h", Lines(50)));
    ShowLog(
        "make: Entering directory\n"
        "main.c: In function 'f2':\n"
        "src/main.c:123:5: error: expected ';'\n"
        "header.h(7): bad\n"
        "other.c(5): not open\n");
    QAction* next = form->Action("NextListRow");
    QAction* previous = form->Action("PreviousListRow");
    struct Step {
        QAction* action;
        int row;
        DocumentWindow* active;
        int caretLine;
    };
    // Rows 0 and 1 give no line, so the first F4 stops on row 2. The last Shift+F4 finds no
    // earlier row with a line and stays on row 2.
    const Step steps[] = {{next, 2, main, 122}, {next, 3, header, 6},
                          {previous, 2, main, 122}, {previous, 2, main, 122}};
    for (const Step& s : steps) {
        s.action->trigger();
        LetEventsRun();
        EXPECT_EQ(form->Compile->ErrorListPanel->List.CurrentRow, s.row);
        EXPECT_EQ(form->ActiveDocument(), s.active) << s.row;
        EXPECT_EQ(CaretLineOf(s.active), s.caretLine);
    }
    // A file that is not open: the open command, as a click on its number.
    next->trigger();
    // From row 2, these two steps pass row 3 and stop on row 4, other.c, which is not open.
    next->trigger();
    LetEventsRun();
    EXPECT_EQ(form->Compile->ErrorListPanel->List.CurrentRow, 4);
    ASSERT_FALSE(dialogs.Shown.empty());
    EXPECT_EQ(dialogs.Shown.back().Kind, "browse");
    // The current message stands out: navy on white.
    const QImage image = form->Compile->ErrorListPanel->RowsBox->grab().toImage();
    const int h = form->Compile->ErrorListPanel->RowHeight();
    // This is the middle of row 4 on the page, with any scrolling taken out through ErrorListTop.
    const int y = (4 - form->Compile->ErrorListPanel->List.ErrorListTop) * h + h / 2;
    ASSERT_GT(y, h);
    ASSERT_LT(y, image.height()) << "the current message is on the page";
    EXPECT_EQ(image.pixelColor(image.width() - 2, y), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(image.width() - 2, y - h), QColor(0, 0, 128));

    // A click chooses the row F4 and Shift+F4 go on from, on its number or not.
    struct Clicked {
        int line, column;
        QAction* action;
        int row;
        DocumentWindow* active;
        int caretLine;
    };
    // A click on the number (row 2, column 13) or off it (row 3, column 1) sets CurrentRow either
    // way. From row 0, which gives no line, F4 goes on to row 2.
    const Clicked clicks[] = {{2, 13, next, 3, header, 6}, {3, 1, previous, 2, main, 122},
                              {0, 1, next, 2, main, 122}};
    ErrorListState& state = form->Compile->ErrorListPanel->List;
    for (const Clicked& c : clicks) {
        // The scroll bar may not reach c.line with so short a log, so the click goes to the page
        // row that c.line has after the scroll.
        form->Compile->ErrorListPanel->RowsScrollBar->setValue(c.line);
        LetEventsRun();
        Click(c.line - state.ErrorListTop, c.column);
        EXPECT_EQ(state.CurrentRow, c.line);
        c.action->trigger();
        LetEventsRun();
        EXPECT_EQ(state.CurrentRow, c.row) << c.line;
        EXPECT_EQ(form->ActiveDocument(), c.active) << c.line;
        EXPECT_EQ(CaretLineOf(c.active), c.caretLine) << c.line;
    }
    // A stopped run's list has no message to stand on.
    form->Compile->ErrorListPanel->ShowRunStopped();
    EXPECT_EQ(state.CurrentRow, -1);
}

}  // namespace
