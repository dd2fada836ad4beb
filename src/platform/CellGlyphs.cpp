// Shift-JIS text placed on the cell grid through a raw font, for the canvas and the printer.
#include "platform/CellGlyphs.h"

#include <QGlyphRun>
#include <QList>

#include "platform/Encoding.h"

namespace platform {

void DrawCellGlyphs(QPainter& painter, const QRawFont& font, int ascent, int x, int y,
                    std::string_view cp932, int cellWidth) {
    if (cp932.empty()) return;
    bool ascii = true;
    for (const char ch : cp932) ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
    const QString unicode =
        ascii ? QString::fromLatin1(cp932.data(), static_cast<qsizetype>(cp932.size()))
              : QString::fromUtf8(Cp932ToUtf8(cp932));
    // Every CP932 character is one UTF-16 unit, so glyph k belongs to the k-th character.
    const QList<quint32> all = font.glyphIndexesForString(unicode);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(all.size());
    positions.reserve(all.size());
    int cell = 0;
    qsizetype k = 0;
    for (size_t i = 0; i < cp932.size() && k < all.size(); ++k) {
        const bool wide = IsCp932Lead(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size();
        if (unicode.at(k).unicode() > 0x20) {
            glyphs.append(all[k]);
            positions.append(QPointF(x + cell * cellWidth, y + ascent));
        }
        cell += wide ? 2 : 1;
        i += wide ? 2 : 1;
    }
    if (glyphs.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(0, 0), run);
}

}  // namespace platform
