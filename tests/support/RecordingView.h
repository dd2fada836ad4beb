// A document view that records what the document operations asked of it.
#pragma once

#include <string>
#include <vector>

#include "document/DocumentView.h"

namespace testsupport {

// Each override stores its argument in a public field or counts the call, so a test reads back
// what the document code asked for.
class RecordingView : public torvic::DocumentView {
public:
    // ScrollMax and ScrollPage start at -1, so a range that was never set can be told apart from a
    // range of zero.
    void SetLineScrollRange(int maximum, int pageSize) override {
        ScrollMax = maximum;
        ScrollPage = pageSize;
    }
    int LineScrollPosition() const override { return ScrollPos; }
    // ScrollChanges counts every call, even one that sets the same position again.
    void SetLineScrollPosition(int position) override {
        ScrollPos = position;
        ++ScrollChanges;
    }
    // A column scroll also counts as a repaint, so Repaints sums RepaintText calls and column
    // changes.
    void SetColumnScrollPosition(int position) override {
        ColumnScrollPos = position;
        ++Repaints;
    }
    void RepaintText() override { ++Repaints; }
    void UpdateCaretDisplay() override { ++CaretUpdates; }
    void SetTypeLabel(const std::string& label) override { TypeLabel = label; }
    void SetCaretLabel(const std::string& text) override { CaretLabel = text; }
    void SetCompositionPosition(int x, int y) override {
        CompositionX = x;
        CompositionY = y;
    }
    // Both canvases stay null unless the test assigns one.
    platform::Canvas* TextCanvas() override { return Text; }
    platform::Canvas* MarginCanvas() override { return Margin; }
    int TextPaneWidth() const override { return PaneWidth; }
    int TextPaneHeight() const override { return PaneHeight; }
    void LetPendingEventsRun() override { ++EventRuns; }
    // Notices keeps every notice as "caption|typeLabel", while BusyShown holds only whether one is
    // up now.
    void ShowBusyNotice(const std::string& caption, const std::string& typeLabel) override {
        Notices.push_back(caption + "|" + typeLabel);
        BusyShown = true;
    }
    void HideBusyNotice() override { BusyShown = false; }

    int ScrollMax = -1, ScrollPage = -1, ScrollPos = 0, ScrollChanges = 0, ColumnScrollPos = 0;
    int Repaints = 0, CaretUpdates = 0, EventRuns = 0;
    bool BusyShown = false;
    std::string TypeLabel;
    std::string CaretLabel;
    // The composition position is -1 until SetCompositionPosition is called.
    int CompositionX = -1, CompositionY = -1;
    platform::Canvas* Text = nullptr;
    platform::Canvas* Margin = nullptr;
    int PaneWidth = 640, PaneHeight = 480;
    std::vector<std::string> Notices;
};

}  // namespace testsupport
