// The real document window painting through the row painter, checked on its grabbed panes.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QScrollBar>

#include "document/CaretAndScroll.h"
#include "platform/Canvas.h"
#include "support/FrameFixture.h"
#include "view/TextPanePainter.h"

namespace {

using testsupport::LetEventsRun;
using torvic::DocumentWindow;

QRgb Q(platform::Rgb c) { return qRgb(c.R, c.G, c.B); }

class DocumentPaint : public testsupport::FrameFixture {
protected:
    DocumentWindow* OpenLarge(const std::string& name, const std::string& text) {
        form->resize(1000, 700);
        LetEventsRun();
        DocumentWindow* d = Open(dir.Write(name, text));
        // The caret bar stays where it is while the pixels are read.
        d->CaretTimer.stop();
        return d;
    }
    // Pixels of `colour` in cells [c0, c1) of row `row` of a grabbed pane.
    static int Count(const QImage& image, const torvic::DocumentState& doc, int row, int c0, int c1,
                     QRgb colour) {
        int n = 0;
        for (int y = row * doc.LineHeight; y < (row + 1) * doc.LineHeight; ++y)
            for (int x = c0 * doc.CharWidth; x < std::min(c1 * doc.CharWidth, image.width()); ++x)
                if (image.pixel(x, y) == colour) ++n;
        return n;
    }
};

TEST_F(DocumentPaint, ColoursOfTheTextPaneAndLineNumbers) {
    DocumentWindow* d = OpenLarge("a.c", "#include <stdio.h>\r\nint x = 1; // note\r\nreturn x;");
    d->Doc().LineChanged[1] = 1;
    d->RepaintText();
    const QImage text = d->TextPane->grab().toImage();
    const QImage margin = d->LineNumberPane->grab().toImage();
    const auto& doc = d->Doc();
    const int wide = text.width() / doc.CharWidth;
    ASSERT_EQ(doc.CharWidth > 1 && doc.LineHeight > 1, true);

    // Navy right of the text and below the last line; "[EOF]" after it.
    EXPECT_EQ(Count(text, doc, 0, 30, wide, Q(torvic::kPaneColour)),
              (wide - 30) * doc.CharWidth * doc.LineHeight);
    EXPECT_EQ(Count(text, doc, 3, 0, wide, Q(torvic::kPaneColour)),
              wide * doc.CharWidth * doc.LineHeight);
    EXPECT_GT(Count(text, doc, 2, 9, 14, Q(torvic::kGrey)), 0);
    // The directive in its colour, the comment lime, operators cyan, names white.
    EXPECT_GT(Count(text, doc, 0, 0, 8, Q(torvic::kDirectiveColour)), 0);
    EXPECT_EQ(Count(text, doc, 0, 0, 8, Q(torvic::kWhite)), 0);
    EXPECT_GT(Count(text, doc, 1, 11, 18, Q(torvic::kLime)), 0);
    EXPECT_GT(Count(text, doc, 1, 6, 7, Q(torvic::kCyan)), 0);
    EXPECT_GT(Count(text, doc, 1, 4, 5, Q(torvic::kWhite)), 0);
    EXPECT_GT(Count(text, doc, 2, 0, 6, Q(torvic::kWhite)), 0);  // "return", bold

    // Line numbers in the margin: button face, yellow for the edited line, none below the
    // end. The small digits are smoothed, so their colour is told by its kind.
    auto marginCount = [&](int row, bool (*kind)(QRgb)) {
        int n = 0;
        for (int y = row * doc.LineHeight; y < (row + 1) * doc.LineHeight; ++y)
            for (int x = 0; x < torvic::kMarginPaneWidth - 3; ++x)
                if (kind(margin.pixel(x, y))) ++n;
        return n;
    };
    auto faceLike = [](QRgb p) { return qRed(p) > 150 && qGreen(p) > 150 && qBlue(p) > 150; };
    auto yellowLike = [](QRgb p) { return qRed(p) > 150 && qGreen(p) > 150 && qBlue(p) < 100; };
    auto navy = [](QRgb p) { return p == qRgb(0, 0, 128); };
    EXPECT_EQ(margin.width(), torvic::kMarginPaneWidth);
    EXPECT_GT(marginCount(0, faceLike), 0);
    EXPECT_EQ(marginCount(0, yellowLike), 0);
    EXPECT_GT(marginCount(1, yellowLike), 0);
    EXPECT_EQ(marginCount(1, faceLike), 0);
    EXPECT_EQ(marginCount(3, navy), (torvic::kMarginPaneWidth - 3) * doc.LineHeight);
}

TEST_F(DocumentPaint, ScrollingMovesThePixelsAndPaintsOnlyTheUncoveredRows) {
    std::string text;
    for (int i = 1; i <= 200; ++i) text += "line " + std::to_string(i) + "\r\n";
    DocumentWindow* d = OpenLarge("a.c", text);
    d->TextPane->grab();
    const auto& doc = d->Doc();
    ASSERT_GE(doc.VisibleRows, 12);
    // A mark no painter draws: it survives only where rows are moved, not drawn again.
    const QRgb mark = qRgb(255, 0, 255);
    const int x = 600;
    d->TextCanvas()->FillRect({x, 8 * doc.LineHeight, x + 10, 9 * doc.LineHeight}, {255, 0, 255});
    auto markRow = [&] {
        const QImage image = d->TextPane->grab().toImage();
        for (int row = 0; row <= doc.VisibleRows; ++row)
            if (image.pixel(x + 5, row * doc.LineHeight + 2) == mark) return row;
        return -1;
    };
    ASSERT_EQ(markRow(), 8);

    d->TextScrollBar->setValue(1);  // one line
    LetEventsRun();
    EXPECT_EQ(doc.TopLine, 1);
    EXPECT_EQ(markRow(), 7);
    d->TextPaneMouseWheel(1);  // five lines, less than half a page
    LetEventsRun();
    EXPECT_EQ(doc.TopLine, 6);
    EXPECT_EQ(markRow(), 2);
    d->TextPaneMouseWheel(-1);
    LetEventsRun();
    EXPECT_EQ(markRow(), 7);
    // A jump of half a page or more draws the whole pane.
    d->TextScrollBar->setValue(1 + doc.VisibleRows);
    LetEventsRun();
    EXPECT_EQ(markRow(), -1);
    EXPECT_EQ(d->CaretPositionLabel->text().toStdString(), torvic::CaretLabelText(doc));
}

// A window behind the active one lets its back buffers go a second after it was last drawn
// and makes them again when it is drawn next: it must look exactly as before, grey caret bar
// included, and show a caret moved while it had no buffers.
TEST_F(DocumentPaint, AWindowBehindLooksTheSameAfterItsBuffersWereLetGo) {
    DocumentWindow* a = OpenLarge("a.c", "int a;\r\nint b;\r\nint c;\r\nint d;\r\nint e;");
    Open(dir.Write("b.c", "int x;"));
    ASSERT_FALSE(a->Doc().IsActive);
    const QImage text = a->TextPane->grab().toImage();
    const QImage margin = a->LineNumberPane->grab().toImage();
    LetEventsRun(1300);
    EXPECT_EQ(a->TextPane->grab().toImage(), text);
    EXPECT_EQ(a->LineNumberPane->grab().toImage(), margin);

    const auto& doc = a->Doc();
    EXPECT_GT(Count(text, doc, 0, 0, 1, Q(torvic::kButtonFace)), 0);
    LetEventsRun(1300);
    torvic::GoToLine(a->Doc(), 3);
    ASSERT_EQ(doc.Caret.Row, 3);
    const QImage moved = a->TextPane->grab().toImage();
    EXPECT_EQ(Count(moved, doc, 0, 0, 1, Q(torvic::kButtonFace)), 0);
    EXPECT_GT(Count(moved, doc, 3, 0, 1, Q(torvic::kButtonFace)), 0);
}

}  // namespace
