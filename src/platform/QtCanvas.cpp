// The canvas on a QImage back buffer: text on the cell grid with the IPAGothic face.
#include "platform/QtCanvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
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
    painter_.setPen(QPen(ToQColor(colour), width));
    painter_.drawLine(x1, y1, x2, y2);
}

void QtCanvas::InvertLine(int x1, int y1, int x2, int y2, int width) {
    const QPainter::CompositionMode mode = painter_.compositionMode();
    // Not-xor with a black pen: every pixel under the line turns into its inverse.
    painter_.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter_.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
    painter_.drawLine(x1, y1, x2, y2);
    painter_.setCompositionMode(mode);
}

void QtCanvas::MoveBand(const Rect& source, int dy) {
    const QRect band(source.Left, source.Top, source.Right - source.Left,
                     source.Bottom - source.Top);
    const QImage copy = image_.copy(band);
    painter_.drawImage(QPoint(source.Left, source.Top + dy), copy);
}

int QtCanvas::TextWidthW() { return widthW_; }
int QtCanvas::TextHeightW() { return heightW_; }

}  // namespace platform
