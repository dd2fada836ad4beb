// The text pane of a document drawn on offscreen Qt images, for the painting benchmarks: a
// view that keeps no scroll bars or labels and paints on two back buffers.
#pragma once

#include <QImage>
#include <string>

#include "document/DocumentView.h"
#include "platform/QtCanvas.h"
#include "view/TextPanePainter.h"

namespace benchsupport {

inline constexpr int kPanePixelsWide = 1000;

class OffscreenView : public torvic::DocumentView {
public:
    OffscreenView(int points, int height)
        : textImage_(kPanePixelsWide, height, QImage::Format_RGB32),
          marginImage_(torvic::kMarginPaneWidth, height, QImage::Format_RGB32),
          text_(textImage_, points),
          margin_(marginImage_, torvic::kMarginFontPoints),
          height_(height) {}
    void SetLineScrollRange(int, int) override {}
    int LineScrollPosition() const override { return 0; }
    void SetLineScrollPosition(int) override {}
    void RepaintText() override {}
    void UpdateCaretDisplay() override {}
    void SetTypeLabel(const std::string&) override {}
    void SetCaretLabel(const std::string& text) override { label_ = text; }
    void SetCompositionPosition(int, int) override {}
    platform::Canvas* TextCanvas() override { return &text_; }
    platform::Canvas* MarginCanvas() override { return &margin_; }
    int TextPaneWidth() const override { return kPanePixelsWide; }
    int TextPaneHeight() const override { return height_; }
    void LetPendingEventsRun() override {}
    void ShowBusyNotice(const std::string&, const std::string&) override {}
    void HideBusyNotice() override {}

private:
    QImage textImage_, marginImage_;
    platform::QtCanvas text_, margin_;
    int height_;
    std::string label_;
};

}  // namespace benchsupport
