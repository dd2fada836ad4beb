// The printer surface on a QPrinter: glyphs placed cell by cell in printer dots, black on
// white, bold by the face's bold form.
#include "platform/QtPrinterSurface.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QPageSize>
#include <QPen>
#include <cmath>

#include "platform/Encoding.h"
#include "platform/QtCanvas.h"

namespace platform {

namespace {

constexpr int kDotsPerInch = 300;
constexpr double kPointsPerInch = 72.0;

bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The face at a size in printer dots: the raw font places glyphs in device units, so the
// size must not depend on the screen's resolution.
QFont PrinterFont(int points, bool bold) {
    QFont font = EditorFont(points, bold);
    font.setPixelSize(static_cast<int>(std::lround(points * kDotsPerInch / kPointsPerInch)));
    return font;
}

}  // namespace

QtPrinterSurface::QtPrinterSurface(QPrinter& printer) : printer_(printer) {
    printer_.setResolution(kDotsPerInch);
    printer_.setPageSize(QPageSize(QPageSize::A4));
}

QtPrinterSurface::~QtPrinterSurface() {
    if (painter_.isActive()) painter_.end();
}

void QtPrinterSurface::PrintToPdf(const QString& path) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(path);
}

bool QtPrinterSurface::BeginDoc() {
    // A dialog may have chosen another printer; the layout is in these dots all the same.
    printer_.setResolution(kDotsPerInch);
    if (!painter_.begin(&printer_)) return false;
    painter_.setPen(QPen(Qt::black, 1));
    painter_.setBrush(Qt::white);
    return true;
}

void QtPrinterSurface::NewPage() { printer_.newPage(); }

void QtPrinterSurface::EndDoc() {
    if (painter_.isActive()) painter_.end();
}

int QtPrinterSurface::PageHeight() { return printer_.height(); }

void QtPrinterSurface::SetFont(int points) {
    boldOn_ = false;
    // Every page sets the font again; the faces are made once per size.
    if (points == points_) return;
    points_ = points;
    const QFont regular = PrinterFont(points, false);
    regular_ = QRawFont::fromFont(regular);
    bold_ = QRawFont::fromFont(PrinterFont(points, true));
    const QFontMetrics metrics(regular);
    ascent_ = metrics.ascent();
    widthW_ = metrics.horizontalAdvance(QLatin1Char('W'));
    heightW_ = metrics.height();
}

void QtPrinterSurface::SetBold(bool bold) { boldOn_ = bold; }

int QtPrinterSurface::TextWidthW() { return widthW_; }
int QtPrinterSurface::TextHeightW() { return heightW_; }

void QtPrinterSurface::TextOut(int x, int y, std::string_view cp932, int cellWidth) {
    if (cp932.empty() || !painter_.isActive()) return;
    bool ascii = true;
    for (const char ch : cp932) ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
    const QString unicode =
        ascii ? QString::fromLatin1(cp932.data(), static_cast<qsizetype>(cp932.size()))
              : QString::fromUtf8(Cp932ToUtf8(cp932));
    const QRawFont& raw = boldOn_ ? bold_ : regular_;
    // Every CP932 character is one UTF-16 unit, so glyph k belongs to the k-th character.
    const QList<quint32> all = raw.glyphIndexesForString(unicode);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(all.size());
    positions.reserve(all.size());
    int cell = 0;
    qsizetype k = 0;
    for (size_t i = 0; i < cp932.size() && k < all.size(); ++k) {
        const bool wide = IsLead(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size();
        // Blanks and control bytes leave their cell white.
        if (unicode.at(k).unicode() > 0x20) {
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
    painter_.drawGlyphRun(QPointF(0, 0), run);
}

void QtPrinterSurface::DrawLine(int x1, int y1, int x2, int y2) {
    if (painter_.isActive()) painter_.drawLine(x1, y1, x2, y2);
}

}  // namespace platform
