// The back buffer of one pane of a document window, with the caret bar drawn on it.
#include "windows/PaneCanvas.h"

#include <QWidget>
#include <algorithm>

namespace torvic {

namespace {

QRect RectOf(const platform::Rect& r) {
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

// The pixels a line of this width covers, with a pixel to spare on each side.
QRect LineBounds(int x1, int y1, int x2, int y2, int width) {
    const int pad = width / 2 + 1;
    return QRect(QPoint(std::min(x1, x2) - pad, std::min(y1, y2) - pad),
                 QPoint(std::max(x1, x2) + pad, std::max(y1, y2) + pad));
}

}  // namespace

PaneCanvas::PaneCanvas(QImage& image, int points, QWidget& widget)
    : platform::QtCanvas(image, points), widget_(widget) {}

void PaneCanvas::Changed() { widget_.update(); }

void PaneCanvas::Covered(const QRect& r) {
    if (caretShown_ && r.intersects(caretRect_)) caretShown_ = false;
}

void PaneCanvas::DrawText(int x, int y, std::string_view cp932, platform::Rgb text,
                          platform::Rgb background, int cellWidth, bool bold) {
    Covered(QRect(x, y, static_cast<int>(cp932.size()) * cellWidth, TextHeightW()));
    QtCanvas::DrawText(x, y, cp932, text, background, cellWidth, bold);
    Changed();
}

void PaneCanvas::DrawTextOver(int x, int y, std::string_view cp932, platform::Rgb text,
                              int cellWidth) {
    // Glyphs alone replace only some pixels of a caret bar; it goes first so that no half
    // bar is left.
    if (caretShown_ && QRect(x, y, static_cast<int>(cp932.size()) * cellWidth, TextHeightW())
                           .intersects(caretRect_)) {
        HideCaret();
    }
    QtCanvas::DrawTextOver(x, y, cp932, text, cellWidth);
    Changed();
}

void PaneCanvas::FillRect(const platform::Rect& r, platform::Rgb colour) {
    Covered(RectOf(r));
    QtCanvas::FillRect(r, colour);
    Changed();
}

void PaneCanvas::DrawLine(int x1, int y1, int x2, int y2, platform::Rgb colour, int width) {
    if (caretShown_ && LineBounds(x1, y1, x2, y2, width).intersects(caretRect_)) HideCaret();
    QtCanvas::DrawLine(x1, y1, x2, y2, colour, width);
    Changed();
}

void PaneCanvas::InvertLine(int x1, int y1, int x2, int y2, int width) {
    const bool same = caretShown_ && x1 == caretX1_ && y1 == caretY1_ && x2 == caretX2_ &&
                      y2 == caretY2_ && width == caretWidth_;
    if (same) {
        HideCaret();
        return;
    }
    // One caret bar at a time: one still standing elsewhere goes first.
    HideCaret();
    QtCanvas::InvertLine(x1, y1, x2, y2, width);
    caretShown_ = true;
    caretX1_ = x1;
    caretY1_ = y1;
    caretX2_ = x2;
    caretY2_ = y2;
    caretWidth_ = width;
    caretRect_ = LineBounds(x1, y1, x2, y2, width);
    Changed();
}

void PaneCanvas::HideCaret() {
    if (!caretShown_) return;
    caretShown_ = false;
    QtCanvas::InvertLine(caretX1_, caretY1_, caretX2_, caretY2_, caretWidth_);
    Changed();
}

void PaneCanvas::MoveBand(const platform::Rect& source, int dy) {
    const QRect from = RectOf(source);
    if (caretShown_ &&
        (from.intersects(caretRect_) || from.translated(0, dy).intersects(caretRect_))) {
        HideCaret();
    }
    QtCanvas::MoveBand(source, dy);
    Changed();
}

}  // namespace torvic
