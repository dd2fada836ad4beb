// The canvas on a QImage back buffer, with the IPAGothic face.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include "platform/Canvas.h"

namespace platform {

// The editor's face: IPAGothic, the system's fixed-pitch face when it is missing.
QFont EditorFont(int points, bool bold = false);

// A back buffer for a pane of `size` pixels on a screen with `devicePixelRatio` device pixels
// to a pixel: it holds every device pixel, so text drawn on it is as sharp as the screen.
QImage MakeBackBuffer(QSize size, qreal devicePixelRatio);
// True when `image` is the back buffer MakeBackBuffer would make for these.
bool BackBufferFits(const QImage& image, QSize size, qreal devicePixelRatio);
// The pane size, in pixels, that a back buffer was made for.
QSize PaneSizeOf(const QImage& image);

class QtCanvas : public Canvas {
public:
    // Paints on `image`, which must outlive the canvas.
    explicit QtCanvas(QImage& image, int points = 14);
    ~QtCanvas() override;

    void SetFontSize(int points) override;
    void DrawText(int x, int y, std::string_view cp932, Rgb text, Rgb background, int cellWidth,
                  bool bold) override;
    void DrawTextOver(int x, int y, std::string_view cp932, Rgb text, int cellWidth) override;
    void FillRect(const Rect& r, Rgb colour) override;
    void DrawLine(int x1, int y1, int x2, int y2, Rgb colour, int width) override;
    void InvertLine(int x1, int y1, int x2, int y2, int width) override;
    void MoveBand(const Rect& source, int dy) override;
    int TextWidthW() override;
    int TextHeightW() override;

    QPainter& Painter() { return painter_; }

private:
    void StrokeLine(int x1, int y1, int x2, int y2, const QColor& colour, int width,
                    bool squareEnds);
    void DrawGlyphs(int x, int y, std::string_view cp932, Rgb text, int cellWidth, bool bold);

    QImage& image_;
    QPainter painter_;
    QFont font_, boldFont_;
    QRawFont raw_, rawBold_;
    int ascent_ = 0;
    int widthW_ = 0, heightW_ = 0;
};

inline QColor ToQColor(Rgb c) { return QColor(c.R, c.G, c.B); }

}  // namespace platform
