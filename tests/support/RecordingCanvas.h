// A canvas that records the drawing calls made on it, for tests of the painters.
#pragma once

#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace testsupport {

// One record fits every kind of call, and fields a kind does not use stay zero or empty. A fill
// keeps Right and Bottom in X2 and Y2, "line" and "invert" keep their width in CellWidth, and only
// "move" sets Dy.
struct CanvasCall {
    std::string Kind;  // "text", "over", "fill", "line", "invert", "move"
    int X = 0, Y = 0, X2 = 0, Y2 = 0;
    std::string Text;
    platform::Rgb Colour, Background;
    int CellWidth = 0;
    bool Bold = false;
    int Dy = 0;
};

class RecordingCanvas : public platform::Canvas {
public:
    void SetFontSize(int points) override { FontSize = points; }
    // Both colours and the bold flag are kept, so a test can check the highlight and weight of
    // each run of text.
    void DrawText(int x, int y, std::string_view cp932, platform::Rgb text,
                  platform::Rgb background, int cellWidth, bool bold) override {
        Calls.push_back(
            {"text", x, y, 0, 0, std::string(cp932), text, background, cellWidth, bold, 0});
    }
    // Drawing over keeps no background and is never bold; those fields stay default.
    void DrawTextOver(int x, int y, std::string_view cp932, platform::Rgb text,
                      int cellWidth) override {
        Calls.push_back({"over", x, y, 0, 0, std::string(cp932), text, {}, cellWidth, false, 0});
    }
    void FillRect(const platform::Rect& r, platform::Rgb colour) override {
        Calls.push_back({"fill", r.Left, r.Top, r.Right, r.Bottom, "", colour, {}, 0, false, 0});
    }
    // The pen width goes into CellWidth, the only int field free for it.
    void DrawLine(int x1, int y1, int x2, int y2, platform::Rgb colour, int width) override {
        Calls.push_back({"line", x1, y1, x2, y2, "", colour, {}, width, false, 0});
    }
    void InvertLine(int x1, int y1, int x2, int y2, int width) override {
        Calls.push_back({"invert", x1, y1, x2, y2, "", {}, {}, width, false, 0});
    }
    void MoveBand(const platform::Rect& source, int dy) override {
        Calls.push_back({"move",
                         source.Left,
                         source.Top,
                         source.Right,
                         source.Bottom,
                         "",
                         {},
                         {},
                         0,
                         false,
                         dy});
    }
    // The metrics are fixed numbers a test can set (7 by 16 by default), so the positions the
    // painters compute from them can be predicted exactly.
    int TextWidthW() override { return WidthW; }
    int TextHeightW() override { return HeightW; }

    // Returns copies of the calls of one kind, in the order they were made.
    std::vector<CanvasCall> Of(const std::string& kind) const {
        std::vector<CanvasCall> out;
        for (const CanvasCall& c : Calls)
            if (c.Kind == kind) out.push_back(c);
        return out;
    }
    // Text calls whose top edge is y: what one row drew.
    std::vector<CanvasCall> TextsAt(int y) const {
        std::vector<CanvasCall> out;
        for (const CanvasCall& c : Calls)
            if (c.Kind == "text" && c.Y == y) out.push_back(c);
        return out;
    }

    // Every drawing call in order. FontSize stays 0 until SetFontSize is called.
    std::vector<CanvasCall> Calls;
    int WidthW = 7, HeightW = 16, FontSize = 0;
};

}  // namespace testsupport
