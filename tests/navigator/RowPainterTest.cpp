// The navigator's row painter on a recording canvas: runs, spacing, colours and tree glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "navigator/RowPainter.h"
#include "support/RecordingCanvas.h"
#include "view/TextPanePainter.h"

using namespace torvic;
using testsupport::CanvasCall;
using testsupport::RecordingCanvas;

namespace {

struct Row {
    std::string Text;
    int Depth = 0;
    bool Box = false;
    bool Plus = false;
};

class Rows : public NavigatorRows {
public:
    explicit Rows(std::vector<Row> rows) : rows_(std::move(rows)) {}
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    int DepthOfRow(int k) const override { return rows_[static_cast<size_t>(k)].Depth; }
    std::string RowText(int k) const override { return rows_[static_cast<size_t>(k)].Text; }
    bool IsBoxRow(int k) const override { return rows_[static_cast<size_t>(k)].Box; }
    bool BoxShowsPlus(int k) const override { return rows_[static_cast<size_t>(k)].Plus; }
    platform::Rgb SignColour() const override { return kYellow; }

private:
    std::vector<Row> rows_;
};

// W = 7, row height 17.
struct PainterFixture : ::testing::Test {
    RecordingCanvas canvas;
    TreeDepthPositions depths;

    void Paint(const Rows& rows, int shown, int top = 0, int left = 0, int highlighted = -1) {
        NavigatorPage page;
        page.Top = top;
        page.Rows = shown;
        page.LeftCells = left;
        page.Highlighted = highlighted;
        page.Width = 300;
        page.Height = 17 * shown + 5;
        PaintNavigatorRows(canvas, rows, page, depths);
    }
    bool HasLine(int x1, int y1, int x2, int y2, platform::Rgb colour = kTreeLineColour) const {
        for (const CanvasCall& c : canvas.Of("line")) {
            if (c.X == x1 && c.Y == y1 && c.X2 == x2 && c.Y2 == y2 && c.Colour == colour)
                return true;
        }
        return false;
    }
};

std::string Esc(int cls) { return {'\x01', static_cast<char>(cls)}; }

TEST_F(PainterFixture, RunsSplitAtByteWidthSwitchesOnOneCellGridWithTabsToFourCells) {
    Paint(Rows({{"ab\x82\xa0"
                 "c\tX"}}),
          1, 0, 0);
    const std::vector<CanvasCall> texts = canvas.TextsAt(0);
    ASSERT_EQ(texts.size(), 3u);
    // One extra pixel after a single-byte character, two after a double-byte one: every
    // byte on a cell of W + 1.
    EXPECT_EQ(texts[0].Text, "ab");
    EXPECT_EQ(texts[0].X, 0);
    EXPECT_EQ(texts[0].CellWidth, 8);
    EXPECT_EQ(texts[1].Text, "\x82\xa0");
    EXPECT_EQ(texts[1].X, 16);
    EXPECT_EQ(texts[1].CellWidth, 8);
    EXPECT_EQ(texts[2].Text, "c   X");  // c on cell 4, the TAB up to cell 8
    EXPECT_EQ(texts[2].X, 32);
    for (const CanvasCall& t : texts) {
        EXPECT_EQ(t.Colour, kWhite);
        EXPECT_EQ(t.Background, kPaneColour);
    }
    const std::vector<CanvasCall> fills = canvas.Of("fill");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].X, 72);  // the rest of the row
    EXPECT_EQ(fills[0].X2, 300);
}

// The contrast ratio of two colours as accessibility guidelines measure it, 1 to 21.
double ContrastRatio(platform::Rgb a, platform::Rgb b) {
    auto luminance = [](platform::Rgb c) {
        auto linear = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.R) + 0.7152 * linear(c.G) + 0.0722 * linear(c.B);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(PainterFixture, ColourEscapesSetTheFollowingRunAndBoldHoldsForOneRun) {
    struct Case {
        int Class;
        platform::Rgb Plain, Highlighted;
        bool Bold;
    };
    // On the white of a highlighted row each colour turns darker, to be read there.
    const platform::Rgb grey{96, 96, 96};
    const Case cases[] = {
        {0, kWhite, kBlack, false},
        {2, kWhite, kBlack, false},
        {4, kButtonFace, grey, false},
        {5, kYellow, {128, 96, 0}, false},
        {6, kLime, {0, 110, 0}, false},
        {7, kWhite, kBlack, true},
        {8, kCyan, {0, 112, 128}, false},
        {9, kDirectiveColour, {168, 64, 0}, false},
        {10, kButtonFace, grey, true},
        {11, kCyan, {0, 112, 128}, true},
        {13, kRed, {192, 0, 0}, false},
        {12, kWhite, kBlack, false},  // ignored
    };
    for (const Case& c : cases) {
        for (bool highlighted : {false, true}) {
            canvas.Calls.clear();
            Paint(Rows({{Esc(c.Class) + "ab\x82\xa0"}}), 1, 0, 0, highlighted ? 0 : -1);
            const std::vector<CanvasCall> texts = canvas.TextsAt(0);
            ASSERT_EQ(texts.size(), 2u) << c.Class;
            EXPECT_EQ(texts[0].Colour, highlighted ? c.Highlighted : c.Plain) << c.Class;
            EXPECT_EQ(texts[0].Background, highlighted ? kWhite : kPaneColour) << c.Class;
            if (highlighted) {
                EXPECT_GE(ContrastRatio(texts[0].Colour, texts[0].Background), 4.5) << c.Class;
            }
            EXPECT_EQ(texts[0].Bold, c.Bold) << c.Class;
            // A bold run has no extra space but advances as if it had.
            EXPECT_EQ(texts[0].CellWidth, c.Bold ? 7 : 8) << c.Class;
            EXPECT_EQ(texts[1].X, 16) << c.Class;
            EXPECT_FALSE(texts[1].Bold) << c.Class;
        }
    }
    canvas.Calls.clear();
    Paint(Rows({{Esc(3) + "x"}}), 1);
    EXPECT_EQ(canvas.TextsAt(0)[0].Colour, kBlack);
    EXPECT_EQ(canvas.TextsAt(0)[0].Background, kButtonFace);
}

TEST_F(PainterFixture, BoxRowsShowTheirSignAndKeepTheirPositionForLinesBelowThePage) {
    // depth 0: g = 7, c = 12; row 1 is at y = 17.
    Paint(Rows({{"   a", 0, true, false},
                {"   b", 0, true, true},
                {"      c", 1},
                {"   d", 0, true, false}}),
          2);
    const int y = 17, m = y + 7;
    EXPECT_TRUE(HasLine(9, m, 15, m, kYellow));            // minus
    EXPECT_TRUE(HasLine(12, y + 4, 12, y + 10, kYellow));  // the plus's upright
    EXPECT_FALSE(HasLine(12, 4, 12, 10, kYellow));         // row 0 shows a minus only
    EXPECT_TRUE(HasLine(7, y + 2, 17, y + 2));             // top of the box
    EXPECT_TRUE(HasLine(17, m, 24, m));                    // connector to the text
    EXPECT_TRUE(HasLine(12, y - 2, 12, y + 2));
    EXPECT_TRUE(HasLine(12, y + 13, 12, y + 15));
    EXPECT_EQ(depths.X[0], 12);
    EXPECT_EQ(depths.Y[0], y + 14);
    // Below the page: depth 1 has no glyph on the page; depth 0 goes on to the bottom.
    EXPECT_TRUE(HasLine(12, y + 14, 12, 17 * 2 + 5));
}

TEST_F(PainterFixture, LineRowsReachTheNextRowOfTheirDepthAndShallowerRowsBackUp) {
    // depth 1: g = 28, c = 33; depth 0: c = 12.
    Paint(Rows({{"f", 0, true}, {"h1", 1}, {"h2", 1}, {"g", 0, true}}), 4);
    EXPECT_TRUE(HasLine(33, 17 - 3, 33, 17 + 15));      // h1: the next row has its depth
    EXPECT_TRUE(HasLine(33, 34 - 3, 33, 34 + 7));       // h2: the last of its depth
    EXPECT_TRUE(HasLine(33, 17 + 7, 28 + 17, 17 + 7));  // h1's connector
    // g: back up over h2 and h1 to just under f.
    EXPECT_TRUE(HasLine(12, 51 + 2, 12, 16));
}

TEST_F(PainterFixture, GlyphsScrolledOutToTheLeftAreNotDrawnAndEmptyRowsAreFilled) {
    Paint(Rows({{"f", 0, true}}), 3, 0, 1);  // g = 7 * (1 - 1) = 0
    EXPECT_TRUE(canvas.Of("line").empty());
    const std::vector<CanvasCall> fills = canvas.Of("fill");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.back().Y, 17);
    EXPECT_EQ(fills.back().Y2, 17 * 3 + 5);
    EXPECT_EQ(fills.back().Colour, kPaneColour);
}

TEST(StripColourEscapes, TakesEachEscapeWithItsClassByte) {
    EXPECT_EQ(StripColourEscapes(Esc(8) + "[   1]" + Esc(2) + "x\x82\xa0"), "[   1]x\x82\xa0");
    EXPECT_EQ(StripColourEscapes(""), "");
}

}  // namespace
