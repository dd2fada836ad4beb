// Shift-JIS text placed on the cell grid through a raw font: a single-byte character on one
// cell, a double-byte one on two, whatever the font's own advance. Shared by the screen
// canvas and the printer surface.
#pragma once

#include <QPainter>
#include <QRawFont>
#include <string_view>

namespace platform {

// Draws the glyphs of `cp932` with their baseline at y + ascent, cell k at x + k * cellWidth,
// in the painter's current pen. Blanks, TABs and control bytes leave their cells as they are.
void DrawCellGlyphs(QPainter& painter, const QRawFont& font, int ascent, int x, int y,
                    std::string_view cp932, int cellWidth);

}  // namespace platform
