// The Qt canvas: text on the cell grid and moving bands of pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "platform/QtCanvas.h"
#include "support/QtApp.h"

namespace {

QApplication& App() { return testsupport::QtApp(); }

// True when some pixel of columns [x0, x1) differs from the background.
bool InkIn(const QImage& img, int x0, int x1, int h, QRgb background) {
    for (int y = 0; y < h; ++y)
        for (int x = x0; x < x1; ++x)
            if (img.pixel(x, y) != background) return true;
    return false;
}

TEST(QtCanvas, TextStaysOnTheCellGrid) {
    App();
    QImage img(400, 40, QImage::Format_RGB32);
    img.fill(Qt::black);
    platform::QtCanvas canvas(img, 14);
    const int cw = canvas.TextWidthW() + 1;
    const int h = canvas.TextHeightW();
    ASSERT_GT(cw, 4);
    // "a", a double-byte character, "b": 4 cells filled with the background.
    canvas.DrawText(0, 0, "a\x93\xfa" "b", {255, 255, 255}, {0, 0, 128}, cw, false);
    EXPECT_EQ(img.pixel(4 * cw - 1, h - 1), qRgb(0, 0, 128));
    EXPECT_EQ(img.pixel(4 * cw + 1, h - 1), qRgb(0, 0, 0));
    // Glyph ink lies in each cell: the double-byte character in cells 1-2, "b" in cell 3.
    const QRgb navy = qRgb(0, 0, 128);
    EXPECT_TRUE(InkIn(img, 0, cw, h, navy));
    EXPECT_TRUE(InkIn(img, cw, 3 * cw, h, navy));
    EXPECT_TRUE(InkIn(img, 3 * cw, 4 * cw, h, navy));
    // A TAB draws nothing on its cell.
    img.fill(Qt::black);
    canvas.DrawText(0, 0, "\t", {255, 255, 255}, {0, 0, 128}, cw, false);
    EXPECT_FALSE(InkIn(img, 0, cw, h, navy));
}

TEST(QtCanvas, MoveBandShiftsPixels) {
    App();
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::black);
    platform::QtCanvas canvas(img, 10);
    canvas.FillRect({0, 5, 10, 6}, {255, 0, 0});
    canvas.MoveBand({0, 2, 10, 10}, -2);
    canvas.Painter().end();
    EXPECT_EQ(img.pixel(0, 3), qRgb(255, 0, 0));
}

// The same drawing on a buffer of one device pixel to a pixel and on one of two (a screen at
// twice the pixels): every pixel of the first must cover exactly its 2 x 2 device pixels of
// the second, so lines, the caret bar and moved bands land on whole pane pixels.
TEST(QtCanvas, DenserBufferCoversTheSamePanePixels) {
    App();
    const platform::Rgb white{255, 255, 255}, red{255, 0, 0};
    const std::vector<std::pair<const char*, std::function<void(platform::QtCanvas&)>>> cases = {
        {"1-pixel lines across and down",
         [&](auto& c) {
             c.DrawLine(3, 5, 20, 5, white, 1);
             c.DrawLine(7, 2, 7, 18, white, 1);
             c.DrawLine(25, 18, 25, 9, white, 1);
         }},
        {"2-pixel lines",
         [&](auto& c) {
             c.DrawLine(4, 10, 30, 10, red, 2);
             c.DrawLine(9, 1, 9, 17, red, 2);
         }},
        {"caret bar on a fill",
         [&](auto& c) {
             c.FillRect({0, 0, 12, 20}, red);
             c.InvertLine(10, 2, 10, 16, 2);
             c.InvertLine(3, 4, 3, 12, 1);
         }},
        {"caret bar drawn twice leaves nothing",
         [&](auto& c) {
             c.FillRect({5, 5, 20, 15}, red);
             c.InvertLine(10, 2, 10, 16, 2);
             c.InvertLine(10, 2, 10, 16, 2);
         }},
        {"band moved up and down",
         [&](auto& c) {
             c.FillRect({0, 6, 32, 7}, white);
             c.FillRect({2, 9, 5, 11}, red);
             c.MoveBand({0, 4, 32, 20}, -3);
             c.MoveBand({0, 0, 32, 10}, 5);
         }},
    };
    for (const auto& [name, draw] : cases) {
        SCOPED_TRACE(name);
        QImage single(32, 20, QImage::Format_RGB32), dense(64, 40, QImage::Format_RGB32);
        dense.setDevicePixelRatio(2);
        single.fill(Qt::black);
        dense.fill(Qt::black);
        {
            platform::QtCanvas a(single, 10), b(dense, 10);
            draw(a);
            draw(b);
        }
        int wrong = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 32; ++x)
                for (int d = 0; d < 4; ++d)
                    if (dense.pixel(2 * x + d % 2, 2 * y + d / 2) != single.pixel(x, y)) ++wrong;
        EXPECT_EQ(wrong, 0);
    }
}

// Text on the denser buffer: cell backgrounds on the same pane pixels, glyphs in the same
// cells, and drawn with the device pixels (not a pixel-doubled copy).
TEST(QtCanvas, DenserBufferKeepsTextOnTheCellGridAndSharp) {
    App();
    QImage single(200, 30, QImage::Format_RGB32), dense(400, 60, QImage::Format_RGB32);
    dense.setDevicePixelRatio(2);
    single.fill(Qt::black);
    dense.fill(Qt::black);
    platform::QtCanvas a(single, 14), b(dense, 14);
    ASSERT_EQ(a.TextWidthW(), b.TextWidthW());
    ASSERT_EQ(a.TextHeightW(), b.TextHeightW());
    const int cw = a.TextWidthW() + 1;
    const int h = a.TextHeightW();
    const std::string text = "a\x83\x41(\x93\xfa)";  // a, katakana A, "(", a kanji, ")"
    for (platform::QtCanvas* c : {&a, &b})
        c->DrawText(cw, 0, text, {255, 255, 255}, {0, 0, 128}, cw, false);
    a.Painter().end();
    b.Painter().end();
    const QRgb navy = qRgb(0, 0, 128);
    auto isBackground = [&](QRgb p) { return p == navy || p == qRgb(0, 0, 0); };
    for (int x = 0; x < 200; ++x) {
        // The run's cells begin and end on the same columns.
        EXPECT_EQ(dense.pixel(2 * x, 2 * h - 1) == navy, single.pixel(x, h - 1) == navy) << x;
    }
    bool doubled = true;
    const int cells = static_cast<int>(text.size());
    for (int k = 0; k < cells; ++k) {
        bool inkSingle = false, inkDense = false;
        for (int y = 0; y < h; ++y)
            for (int x = (k + 1) * cw; x < (k + 2) * cw; ++x) {
                inkSingle = inkSingle || !isBackground(single.pixel(x, y));
                for (int d = 0; d < 4; ++d) {
                    const QRgb p = dense.pixel(2 * x + d % 2, 2 * y + d / 2);
                    inkDense = inkDense || !isBackground(p);
                    doubled = doubled && p == dense.pixel(2 * x, 2 * y);
                }
            }
        EXPECT_EQ(inkDense, inkSingle) << "cell " << k;
    }
    EXPECT_FALSE(doubled);
}

}  // namespace
