// Drawing in the editor's own terms. The panes paint through this; the Qt implementation
// draws with QPainter on a back buffer, tests use a recording canvas.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

struct Rgb {
    std::uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Rect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;  // right and bottom exclusive
};

class Canvas {
public:
    virtual ~Canvas() = default;
    // The fixed-pitch Japanese editor face at this size.
    virtual void SetFontSize(int points) = 0;
    // Draws CP932 bytes with their top-left corner at (x, y), each byte on a cell of
    // `cellWidth` pixels (a double-byte character on two cells), the cells filled with the
    // background colour first. A byte pair with no Unicode form shows a replacement glyph.
    virtual void DrawText(int x, int y, std::string_view cp932, Rgb text, Rgb background,
                          int cellWidth, bool bold) = 0;
    // The same without the background: only the glyphs are drawn, blanks leave the cells
    // as they are.
    virtual void DrawTextOver(int x, int y, std::string_view cp932, Rgb text, int cellWidth) = 0;
    virtual void FillRect(const Rect& r, Rgb colour) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2, Rgb colour, int width) = 0;
    // Inverts the pixels under a line; drawing the same line again restores them (the
    // blinking caret).
    virtual void InvertLine(int x1, int y1, int x2, int y2, int width) = 0;
    // Moves the pixels of band `source` by dy pixels (negative: up).
    virtual void MoveBand(const Rect& source, int dy) = 0;
    // Width and height of "W" in the current font.
    virtual int TextWidthW() = 0;
    virtual int TextHeightW() = 0;
};

}  // namespace platform
