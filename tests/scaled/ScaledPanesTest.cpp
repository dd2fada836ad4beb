// The panes on a screen at twice the pixels: back buffers hold every device pixel, and the
// text, the selection and the caret bar stay on the cell grid.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QPixmap>

#include "windows/NavigatorWindow.h"
#include "support/FrameFixture.h"
#include "windows/CompletionPopup.h"
#include "windows/ErrorListWindow.h"
#include "view/TextPanePainter.h"

namespace {

using testsupport::LetEventsRun;
using torvic::DocumentWindow;

// Before the application exists: the scale is read once, when it starts.
const bool kTwiceThePixels = [] { return qputenv("QT_SCALE_FACTOR", "2"); }();

// True when the shot holds pixels of its own: somewhere a 2 x 2 block of device pixels is
// not one colour, as it always is when a buffer of pane pixels was drawn scaled up.
bool SharperThanItsPanePixels(const QImage& shot) {
    for (int y = 0; y + 1 < shot.height(); y += 2)
        for (int x = 0; x + 1 < shot.width(); x += 2) {
            const QRgb p = shot.pixel(x, y);
            if (shot.pixel(x + 1, y) != p || shot.pixel(x, y + 1) != p ||
                shot.pixel(x + 1, y + 1) != p)
                return true;
        }
    return false;
}

class ScaledPanes : public testsupport::FrameFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(kTwiceThePixels);
        FrameFixture::SetUp();
        form->resize(1000, 700);
        LetEventsRun();
    }
    static QImage Shot(QWidget* pane) {
        pane->repaint();
        const QPixmap shot = pane->grab();
        EXPECT_EQ(shot.devicePixelRatio(), 2.0);
        EXPECT_EQ(shot.size(), pane->size() * 2);
        return shot.toImage();
    }
};

TEST_F(ScaledPanes, TextSelectionAndCaretOnTheCellGrid) {
    // "ab", a double-byte character, a blank: the selection ends after the character and
    // the caret stands on the blank.
    DocumentWindow* d = Open(dir.Write("a.c", "ab\x93\xfa xyz\r\nint x;\r\n"));
    d->CaretTimer.stop();
    for (int i = 0; i < 3; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
        QCoreApplication::sendEvent(d->TextPane, &press);
    }
    LetEventsRun();
    const auto& doc = d->Doc();
    ASSERT_EQ(doc.Caret.ScreenCol - doc.LeftCol, 4);
    const int cw = doc.CharWidth, lh = doc.LineHeight;
    QImage text = Shot(d->TextPane);
    // Caught in the blink's dark half: the bar is drawn again.
    if (text.pixel(2 * 4 * cw, lh) == text.pixel(2 * 4 * cw + cw, lh)) {
        torvic::DrawCaret(d->Doc());
        text = Shot(d->TextPane);
    }
    EXPECT_TRUE(SharperThanItsPanePixels(text));

    // The selection's own colour, and the colour of the caret's cell after it.
    const QRgb selected = text.pixel(1, 2 * lh - 1);
    const QRgb caretCell = text.pixel(2 * 4 * cw + cw, 0);
    ASSERT_NE(selected, caretCell);
    // The selection's last device column is the last of cell 3.
    for (int y : {0, 2 * lh - 1}) {
        EXPECT_EQ(text.pixel(2 * 4 * cw - 1, y), selected) << y;
        EXPECT_EQ(text.pixel(2 * 4 * cw, y), caretCell) << y;
    }
    // The 2-pixel caret bar covers the first two pane pixels of cell 4: four device columns,
    // inverted, with the cells' own colours on both sides.
    const int y = lh;
    const QRgb inverted =
        qRgb(255 - qRed(caretCell), 255 - qGreen(caretCell), 255 - qBlue(caretCell));
    EXPECT_EQ(text.pixel(2 * 4 * cw - 1, y), selected);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(text.pixel(2 * 4 * cw + k, y), inverted) << k;
    EXPECT_EQ(text.pixel(2 * 4 * cw + 4, y), caretCell);
}

TEST_F(ScaledPanes, FunctionListNavigatorAndErrorListAreSharp) {
    DocumentWindow* d = Open(dir.Write("m.c", "int main(void)\r\n{\r\n\treturn 0;\r\n}\r\n"));
    d->ToggleFunctionPane();
    LetEventsRun();
    EXPECT_TRUE(SharperThanItsPanePixels(Shot(d->FunctionListBox)));

    form->Action("ShowNavigator")->trigger();
    LetEventsRun(60);
    form->Navigator->ShowSheet(torvic::NavigatorWindow::kFileSheet);
    LetEventsRun();
    EXPECT_TRUE(SharperThanItsPanePixels(Shot(form->Navigator->FileListBox)));

    form->Compile->ErrorListPanel->LoadErrorList(dir.Write("error.err", "m.c(3): error: no\n"));
    form->addDockWidget(Qt::BottomDockWidgetArea, form->Compile->ErrorListPanel);
    form->Compile->ErrorListPanel->show();
    LetEventsRun();
    EXPECT_TRUE(SharperThanItsPanePixels(Shot(form->Compile->ErrorListPanel->RowsBox)));
}

// At twice the pixels the completion lists still end on a whole row, at each font size.
TEST_F(ScaledPanes, CompletionListsHoldWholeRows) {
    torvic::CompletionPopup* popup = form->CompletionBox;
    for (int points : {0, 10, 14}) {
        if (points != 0) popup->SetCompletionFontSize(points);
        popup->Prepare("", QPoint(40, 100), 18, {});
        popup->show();
        LetEventsRun();
        QListWidget* list = popup->ReservedWordList;
        const int row = list->sizeHintForRow(0);
        ASSERT_GT(row, 0);
        EXPECT_GE(list->viewport()->height(), row) << points;
        EXPECT_EQ(list->viewport()->height() % row, 0) << points;
        // The last row shown ends at the list's bottom edge.
        const QModelIndex last = list->indexAt(QPoint(2, list->viewport()->height() - 1));
        ASSERT_TRUE(last.isValid()) << points;
        EXPECT_EQ(list->visualRect(last).bottom(), list->viewport()->height() - 1) << points;
        popup->hide();
    }
}

}  // namespace
