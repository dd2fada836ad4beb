// The canvas on a QImage back buffer: text on the cell grid with the IPAGothic face.
#include "platform/QtCanvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/CellGlyphs.h"
#include "platform/Encoding.h"

namespace platform {

QFont EditorFont(int points, bool bold) {
    QFont font(QStringLiteral("IPAGothic"));
    if (!QFontDatabase::families().contains(QStringLiteral("IPAGothic"))) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    }
    font.setPointSize(points);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QImage MakeBackBuffer(QSize size, qreal devicePixelRatio) {
    const QSize pixels(static_cast<int>(std::ceil(std::max(size.width(), 1) * devicePixelRatio)),
                       static_cast<int>(std::ceil(std::max(size.height(), 1) * devicePixelRatio)));
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

bool BackBufferFits(const QImage& image, QSize size, qreal devicePixelRatio) {
    return !image.isNull() && image.devicePixelRatio() == devicePixelRatio &&
           PaneSizeOf(image) == size.expandedTo(QSize(1, 1));
}

QSize PaneSizeOf(const QImage& image) {
    const qreal ratio = image.devicePixelRatio();
    // The buffer was rounded up to whole device pixels, by less than one pane pixel.
    auto pane = [ratio](int pixels) { return static_cast<int>(std::floor(pixels / ratio + 1e-6)); };
    return QSize(pane(image.width()), pane(image.height()));
}

namespace {

// The pixels a horizontal or vertical line covers on a buffer of one device pixel to a pixel,
// where the raster engine's own rule places it: `width` pixels across, starting width / 2
// pixels left of (or above) the line, and square ends reach as far past its two ends.
// A line on a denser buffer is filled over exactly these pixels, so a 1-pixel line is one
// whole pixel of the pane, not half of each of two.
QRect AxisLinePixels(int x1, int y1, int x2, int y2, int width, bool squareEnds) {
    const int before = width / 2;
    const int past = squareEnds ? before : 0;
    if (x1 == x2) {
        const int top = std::min(y1, y2) - past;
        const int bottom = std::max(y1, y2) + (squareEnds ? width - before : 0);
        return QRect(x1 - before, top, width, bottom - top);
    }
    const int left = std::min(x1, x2) - past;
    const int right = std::max(x1, x2) + (squareEnds ? width - before : 0);
    return QRect(left, y1 - before, right - left, width);
}

}  // namespace

void QtCanvas::StrokeLine(int x1, int y1, int x2, int y2, const QColor& colour, int width,
                          bool squareEnds) {
    width = std::max(width, 1);
    if ((x1 == x2) != (y1 == y2)) {
        painter_.fillRect(AxisLinePixels(x1, y1, x2, y2, width, squareEnds), colour);
        return;
    }
    painter_.setPen(QPen(colour, width, Qt::SolidLine, squareEnds ? Qt::SquareCap : Qt::FlatCap));
    if (image_.devicePixelRatio() == 1.0 || width % 2 == 0) {
        painter_.drawLine(x1, y1, x2, y2);
        return;
    }
    // An odd pen centred on a pixel's middle, as the raster engine centres it on a buffer of
    // one device pixel to a pixel.
    painter_.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
}

QtCanvas::QtCanvas(QImage& image, int points) : image_(image), painter_(&image) {
    SetFontSize(points);
}

QtCanvas::~QtCanvas() = default;

void QtCanvas::SetFontSize(int points) {
    font_ = EditorFont(points);
    boldFont_ = EditorFont(points, true);
    raw_ = QRawFont::fromFont(font_);
    rawBold_ = QRawFont::fromFont(boldFont_);
    painter_.setFont(font_);
    // Measured once per size: painting asks for them for every run.
    const QFontMetrics metrics(font_);
    ascent_ = metrics.ascent();
    widthW_ = metrics.horizontalAdvance(QLatin1Char('W'));
    heightW_ = metrics.height();
}

void QtCanvas::DrawText(int x, int y, std::string_view cp932, Rgb text, Rgb background,
                        int cellWidth, bool bold) {
    if (cp932.empty()) return;
    const int h = TextHeightW();
    // One cell per byte: a double-byte character covers two.
    const QRect cells(x, y, static_cast<int>(cp932.size()) * cellWidth, h);
    painter_.fillRect(cells, ToQColor(background));
    // A synthesised bold glyph is wider than its regular form; clipping keeps the run on
    // exactly its own cells.
    if (bold) painter_.setClipRect(cells);
    DrawGlyphs(x, y, cp932, text, cellWidth, bold);
    if (bold) painter_.setClipping(false);
}

void QtCanvas::DrawTextOver(int x, int y, std::string_view cp932, Rgb text, int cellWidth) {
    DrawGlyphs(x, y, cp932, text, cellWidth, false);
}

void QtCanvas::DrawGlyphs(int x, int y, std::string_view cp932, Rgb text, int cellWidth,
                          bool bold) {
    painter_.setPen(ToQColor(text));
    DrawCellGlyphs(painter_, bold ? rawBold_ : raw_, ascent_, x, y, cp932, cellWidth);
}

void QtCanvas::FillRect(const Rect& r, Rgb colour) {
    painter_.fillRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, ToQColor(colour));
}

void QtCanvas::DrawLine(int x1, int y1, int x2, int y2, Rgb colour, int width) {
    StrokeLine(x1, y1, x2, y2, ToQColor(colour), width, true);
}

void QtCanvas::InvertLine(int x1, int y1, int x2, int y2, int width) {
    const QPainter::CompositionMode mode = painter_.compositionMode();
    // Not-xor with a black pen: every pixel under the line turns into its inverse.
    painter_.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    StrokeLine(x1, y1, x2, y2, Qt::black, width, false);
    painter_.setCompositionMode(mode);
}

void QtCanvas::MoveBand(const Rect& source, int dy) {
    // The buffer's own pixels are copied and put back one to one: on a denser buffer the
    // band's pane coordinates name other pixels, and a scaled copy would blur.
    const qreal ratio = image_.devicePixelRatio();
    auto device = [ratio](int v) { return static_cast<int>(std::lround(v * ratio)); };
    const QRect band(QPoint(device(source.Left), device(source.Top)),
                     QPoint(device(source.Right) - 1, device(source.Bottom) - 1));
    const QImage copy = image_.copy(band);  // keeps the buffer's ratio: drawn one to one
    painter_.drawImage(QPointF(band.left() / ratio, (band.top() + device(dy)) / ratio), copy);
}

int QtCanvas::TextWidthW() { return widthW_; }
int QtCanvas::TextHeightW() { return heightW_; }

}  // namespace platform
