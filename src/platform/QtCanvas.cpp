#include "platform/QtCanvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <vector>

#include "platform/Encoding.h"

namespace platform {

namespace {
bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
}  // namespace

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
    ascent_ = QFontMetrics(font_).ascent();
}

void QtCanvas::DrawText(int x, int y, std::string_view cp932, Rgb text, Rgb background,
                        int cellWidth, bool bold) {
    if (cp932.empty()) return;
    const int h = TextHeightW();
    painter_.fillRect(x, y, static_cast<int>(cp932.size()) * cellWidth, h, ToQColor(background));
    // Every CP932 character is one UTF-16 unit, so glyph i belongs to the i-th character.
    const QString unicode = QString::fromUtf8(Cp932ToUtf8(cp932));
    const QRawFont& raw = bold ? rawBold_ : raw_;
    const QList<quint32> all = raw.glyphIndexesForString(unicode);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(all.size());
    positions.reserve(all.size());
    int cell = 0;
    qsizetype k = 0;
    for (size_t i = 0; i < cp932.size() && k < all.size(); ++k) {
        const bool wide = IsLead(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size();
        // A TAB or other control byte has no glyph: its cell stays empty.
        if (unicode.at(k).unicode() >= 0x20) {
            glyphs.append(all[k]);
            positions.append(QPointF(x + cell * cellWidth, y + ascent_));
        }
        cell += wide ? 2 : 1;
        i += wide ? 2 : 1;
    }
    if (glyphs.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter_.setPen(ToQColor(text));
    painter_.drawGlyphRun(QPointF(0, 0), run);
}

void QtCanvas::FillRect(const Rect& r, Rgb colour) {
    painter_.fillRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, ToQColor(colour));
}

void QtCanvas::DrawLine(int x1, int y1, int x2, int y2, Rgb colour, int width) {
    painter_.setPen(QPen(ToQColor(colour), width));
    painter_.drawLine(x1, y1, x2, y2);
}

void QtCanvas::MoveBand(const Rect& source, int dy) {
    const QRect band(source.Left, source.Top, source.Right - source.Left, source.Bottom - source.Top);
    const QImage copy = image_.copy(band);
    painter_.drawImage(QPoint(source.Left, source.Top + dy), copy);
}

int QtCanvas::TextWidthW() { return QFontMetrics(font_).horizontalAdvance(QLatin1Char('W')); }
int QtCanvas::TextHeightW() { return QFontMetrics(font_).height(); }

}  // namespace platform
