// The back buffer of one pane of a document window. It is the Qt canvas the painters draw
// on, and it asks its widget to show what was drawn. It also keeps track of the caret bar,
// which the painters invert on the buffer: a bar is never carried along when rows are moved
// and never left behind when it is drawn somewhere else.
#pragma once

#include <QImage>
#include <QRect>

#include "platform/QtCanvas.h"

class QWidget;

namespace torvic {

class PaneCanvas : public platform::QtCanvas {
public:
    // Paints on `image`, which must outlive the canvas; `widget` shows the image.
    PaneCanvas(QImage& image, int points, QWidget& widget);

    void DrawText(int x, int y, std::string_view cp932, platform::Rgb text,
                  platform::Rgb background, int cellWidth, bool bold) override;
    void DrawTextOver(int x, int y, std::string_view cp932, platform::Rgb text,
                      int cellWidth) override;
    void FillRect(const platform::Rect& r, platform::Rgb colour) override;
    void DrawLine(int x1, int y1, int x2, int y2, platform::Rgb colour, int width) override;
    // The caret bar: drawing it where it already stands takes it away again.
    void InvertLine(int x1, int y1, int x2, int y2, int width) override;
    void MoveBand(const platform::Rect& source, int dy) override;

    bool CaretShown() const { return caretShown_; }
    // Takes the caret bar off the buffer when it is on it.
    void HideCaret();

private:
    // Pixels of `r` were replaced: a caret bar under them is gone.
    void Covered(const QRect& r);
    void Changed();

    QWidget& widget_;
    bool caretShown_ = false;
    int caretX1_ = 0, caretY1_ = 0, caretX2_ = 0, caretY2_ = 0, caretWidth_ = 0;
    QRect caretRect_;
};

}  // namespace torvic
