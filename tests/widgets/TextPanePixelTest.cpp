// The text pane and the margin strip painted through the Qt canvas, checked pixel by pixel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/LineTable.h"
#include "platform/QtCanvas.h"
#include "support/QtApp.h"
#include "support/RecordingView.h"
#include "support/ScriptedDialogs.h"
#include "view/TextPanePainter.h"

using namespace torvic;

namespace {

QRgb Q(platform::Rgb c) { return qRgb(c.R, c.G, c.B); }

// A document shown at 14 pt on back buffers of a 640-pixel text pane and the margin strip.
struct Pane {
    explicit Pane(std::vector<std::string> lines, int points = 14) {
        testsupport::QtApp();
        doc = std::make_unique<DocumentState>();
        doc->FileType = kTypeC;
        SetLastLine(*doc, static_cast<int>(lines.size()) - 1);
        for (size_t i = 0; i < lines.size(); ++i) doc->Lines[i] = lines[i];
        textImage = QImage(640, 400, QImage::Format_RGB32);
        marginImage = QImage(kMarginPaneWidth, 400, QImage::Format_RGB32);
        textImage.fill(Qt::black);
        marginImage.fill(Qt::black);
        text = std::make_unique<platform::QtCanvas>(textImage, points);
        margin = std::make_unique<platform::QtCanvas>(marginImage, kMarginFontPoints);
        doc->CharWidth = text->TextWidthW() + 1;
        doc->LineHeight = text->TextHeightW();
        doc->VisibleRows = 400 / doc->LineHeight - 1;
        view.Text = text.get();
        view.Margin = margin.get();
        view.PaneWidth = 640;
        view.PaneHeight = 400;
        doc->View = &view;
        doc->Dialogs = &dialogs;
    }
    int Cw() const { return doc->CharWidth; }
    int Lh() const { return doc->LineHeight; }

    // Pixels of text-pane cells [c0, c1) in row r.
    int Count(int row, int c0, int c1, const std::function<bool(QRgb)>& pred) const {
        int n = 0;
        for (int y = row * Lh(); y < (row + 1) * Lh(); ++y)
            for (int x = c0 * Cw(); x < c1 * Cw(); ++x)
                if (pred(textImage.pixel(x, y))) ++n;
        return n;
    }
    int CountColour(int row, int c0, int c1, platform::Rgb c) const {
        return Count(row, c0, c1, [&](QRgb p) { return p == Q(c); });
    }
    int Ink(int row, int c0, int c1, platform::Rgb background) const {
        return Count(row, c0, c1, [&](QRgb p) { return p != Q(background); });
    }

    std::unique_ptr<DocumentState> doc;
    QImage textImage, marginImage;
    std::unique_ptr<platform::QtCanvas> text, margin;
    testsupport::RecordingView view;
    testsupport::ScriptedDialogs dialogs;
};

TEST(TextPanePixels, NavyPaneWhiteTextGreyEofAndEndMark) {
    Pane p({"abc", "xyz"});
    RepaintAll(*p.doc);
    // Plain text in white on navy; the pane right of the text and below the last line navy.
    EXPECT_GT(p.CountColour(0, 0, 3, kWhite), 0);
    EXPECT_EQ(p.Count(0, 0, 3, [](QRgb c) { return c != Q(kPaneColour) && qRed(c) != qGreen(c); }),
              0);
    EXPECT_EQ(p.CountColour(0, 10, 50, kPaneColour), 40 * p.Cw() * p.Lh());
    EXPECT_EQ(p.CountColour(3, 0, 50, kPaneColour), 50 * p.Cw() * p.Lh());
    EXPECT_EQ(p.marginImage.pixel(5, 5 * p.Lh()), Q(kPaneColour));
    // The end mark after line 1's text, "[EOF]" in grey after the last line's.
    EXPECT_GT(p.CountColour(0, 3, 5, kGrey), 0);
    EXPECT_GT(p.CountColour(1, 3, 8, kGrey), p.CountColour(0, 3, 8, kGrey));
    EXPECT_EQ(p.CountColour(2, 0, 50, kGrey), 0);
}

TEST(TextPanePixels, RedBehindDoubleByteTextWithKanjiCheck) {
    for (const bool check : {true, false}) {
        Pane p(
            {"a\x81\x40"
             "b",
             "x"});
        p.doc->KanjiCheck = check;
        RepaintAll(*p.doc);
        const platform::Rgb behind = check ? kRed : kPaneColour;
        // A full-width blank has no ink: its two cells are all background.
        EXPECT_EQ(p.CountColour(0, 1, 3, behind), 2 * p.Cw() * p.Lh()) << check;
        EXPECT_EQ(p.CountColour(0, 3, 4, kRed), 0);
    }
}

TEST(TextPanePixels, ColumnSelectionYellowOnTheCaretRow) {
    Pane p({"abcdef", "x"});
    p.doc->Caret.Col = 4;
    p.doc->Selection.Start.Col = 2;
    p.doc->Selection.End.Col = 4;
    RepaintAll(*p.doc);
    PaintCaretRow(*p.doc);
    // Cells 1 and 2 are yellow where the black glyphs leave them.
    EXPECT_GT(p.CountColour(0, 1, 3, kYellow), p.Cw() * p.Lh());
    EXPECT_GT(p.CountColour(0, 1, 3, kBlack), 0);
    EXPECT_EQ(p.CountColour(0, 0, 1, kYellow), 0);
    EXPECT_EQ(p.CountColour(0, 3, 50, kYellow), 0);
}

TEST(TextPanePixels, LineSelectionPowderBlue) {
    Pane p({"one", "two", "three"});
    p.doc->Selection.Start.Line = 0;
    p.doc->Selection.End.Line = 2;
    RepaintAll(*p.doc);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(p.CountColour(row, 10, 50, kPowderBlue), 40 * p.Cw() * p.Lh()) << row;
        EXPECT_GT(p.CountColour(row, 0, 3, kBlack), 0) << row;
    }
    EXPECT_EQ(p.CountColour(2, 0, 50, kPowderBlue), 0);
}

TEST(TextPanePixels, LineNumbersRightAlignedAndYellowWhenEdited) {
    Pane p({"a"});
    const int mw = p.margin->TextWidthW();
    struct Case {
        int line;
        int firstInkCell;  // the first cell of the padded number that has ink
    } cases[] = {{0, 3}, {98, 2}, {99, 1}, {9998, 0}, {9999, 0}};
    for (const Case& c : cases) {
        p.marginImage.fill(Q(kPaneColour));
        PaintLineNumber(*p.doc, c.line, 0);
        int firstInk = -1;
        for (int x = 1; x < kMarginPaneWidth - 3 && firstInk < 0; ++x)
            for (int y = 3; y < p.Lh(); ++y)
                if (p.marginImage.pixel(x, y) != Q(kPaneColour)) {
                    firstInk = x;
                    break;
                }
        EXPECT_GE(firstInk, 1 + c.firstInkCell * mw) << c.line;
        EXPECT_LT(firstInk, 1 + (c.firstInkCell + 1) * mw) << c.line;
        // The rule at the margin's right edge.
        EXPECT_EQ(p.marginImage.pixel(kMarginPaneWidth - 2, 1), Q(kButtonFace));
    }
    // Yellow ink on navy loses blue as it gains red; button-face ink gains both.
    const auto yellow = [&]() {
        int n = 0;
        for (int y = 0; y < p.Lh(); ++y)
            for (int x = 0; x < kMarginPaneWidth - 3; ++x) {
                const QRgb c = p.marginImage.pixel(x, y);
                n += qRed(c) > 100 && qBlue(c) < 100;
            }
        return n;
    };
    PaintLineNumber(*p.doc, 0, 0);
    EXPECT_EQ(yellow(), 0);
    p.doc->LineChanged[0] = 1;
    PaintLineNumber(*p.doc, 0, 0);
    EXPECT_GT(yellow(), 0);
}

TEST(TextPanePixels, FormFeedCaretOneCellLeftOfTheText) {
    Pane p(
        {"\f"
         "ab"});
    p.doc->Caret.Col = 2;  // after the form feed, before "a"
    p.doc->Selection.Start.Col = p.doc->Selection.End.Col = 2;
    p.doc->IsActive = true;
    PaintCaretRow(*p.doc);
    ASSERT_EQ(p.doc->Caret.ScreenCol, 1);
    // "^L" fills cells 0 and 1, "a" is drawn in cell 2.
    EXPECT_GT(p.Ink(0, 0, 1, kPaneColour), 0);
    EXPECT_GT(p.Ink(0, 1, 2, kPaneColour), 0);
    EXPECT_GT(p.Ink(0, 2, 3, kPaneColour), 0);
    const QImage before = p.textImage.copy();
    DrawCaret(*p.doc);
    // The caret bar inverts a column inside cell 1, a whole cell left of "a".
    const int x = p.Cw() + 1;
    int inverted = 0;
    for (int y = 4; y < p.Lh() - 4; ++y) {
        const QRgb was = before.pixel(x, y);
        const QRgb now = p.textImage.pixel(x, y);
        if (now == qRgb(255 - qRed(was), 255 - qGreen(was), 255 - qBlue(was))) ++inverted;
    }
    EXPECT_EQ(inverted, p.Lh() - 8);
    for (int y = 0; y < p.Lh(); ++y)
        for (int cx = 2 * p.Cw(); cx < 3 * p.Cw(); ++cx)
            ASSERT_EQ(p.textImage.pixel(cx, y), before.pixel(cx, y));
    // Drawn again, it is gone.
    DrawCaret(*p.doc);
    EXPECT_EQ(p.textImage, before);
}

TEST(TextPanePixels, BoldRunsCoverExactlyTheirCells) {
    for (const int points : {10, 14, 17}) {
        Pane p({"WWMM while", "x"}, points);
        p.doc->MacroNames.Add("WWMM");
        RepaintAll(*p.doc);
        // Ink in the last cell of each bold run, none in the blank cell after it.
        EXPECT_GT(p.Ink(0, 3, 4, kPaneColour), 0) << points;
        EXPECT_EQ(p.Ink(0, 4, 5, kPaneColour), 0) << points;
        EXPECT_GT(p.Ink(0, 9, 10, kPaneColour), 0) << points;
        // The end mark starts 5 pixels after the text; the pixels before it stay navy.
        for (int y = 0; y < p.Lh(); ++y)
            for (int x = 10 * p.Cw(); x < 10 * p.Cw() + 4; ++x)
                ASSERT_EQ(p.textImage.pixel(x, y), Q(kPaneColour)) << points;
    }
}

}  // namespace
