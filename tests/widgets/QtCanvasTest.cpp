// The Qt canvas: text on the cell grid and moving bands of pixels.
#include <gtest/gtest.h>

#include <QImage>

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

}  // namespace
