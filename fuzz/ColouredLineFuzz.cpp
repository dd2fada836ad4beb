// Arbitrary line bytes, comment states, depths and options through the tokenisers, the
// selection marks and the row painter. The input starts with a header of option bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "QuietDialogs.h"
#include "document/DocumentView.h"
#include "document/LineTable.h"
#include "platform/Canvas.h"
#include "platform/DialogService.h"
#include "view/ColourOutput.h"
#include "view/ColouredLine.h"
#include "view/TextPanePainter.h"

namespace {

// The header holds 8 bytes: file type, comment state, two depths, option bits, two selection
// columns and the caret column. The line's bytes follow them.
constexpr size_t kHeaderBytes = 8;

// Draws nowhere, but checks that no marker reaches the screen as text while a coloured
// line is drawn (a selected row shows the raw line, where any byte may stand).
class CheckingCanvas : public platform::Canvas {
public:
    // Strict is switched on only around PaintRow and PaintCaretRow. A selected row draws the raw
    // line, where a marker byte may legitimately appear.
    bool Strict = false;
    void SetFontSize(int) override {}
    void DrawText(int, int, std::string_view text, platform::Rgb, platform::Rgb, int,
                  bool) override {
        Check(text);
    }
    void DrawTextOver(int, int, std::string_view text, platform::Rgb, int) override { Check(text); }
    void FillRect(const platform::Rect&, platform::Rgb) override {}
    void DrawLine(int, int, int, int, platform::Rgb, int) override {}
    void InvertLine(int, int, int, int, int) override {}
    void MoveBand(const platform::Rect&, int) override {}
    // The fixed metrics make layout independent of any font.
    int TextWidthW() override { return 7; }
    int TextHeightW() override { return 16; }

private:
    void Check(std::string_view text) const {
        if (!Strict) return;
        for (const char c : text)
            if (c == torvic::kMarkerByte) std::abort();  // a marker drawn as text
    }
};

class QuietView : public torvic::DocumentView {
public:
    void SetLineScrollRange(int, int) override {}
    int LineScrollPosition() const override { return 0; }
    void SetLineScrollPosition(int) override {}
    void RepaintText() override {}
    void UpdateCaretDisplay() override {}
    void SetTypeLabel(const std::string&) override {}
    void SetCaretLabel(const std::string&) override {}
    void SetCompositionPosition(int, int) override {}
    platform::Canvas* TextCanvas() override { return &canvas; }
    // Both panes draw on the same checking canvas.
    platform::Canvas* MarginCanvas() override { return &canvas; }
    int TextPaneWidth() const override { return 640; }
    int TextPaneHeight() const override { return 160; }
    void LetPendingEventsRun() override {}
    void ShowBusyNotice(const std::string&, const std::string&) override {}
    void HideBusyNotice() override {}
    CheckingCanvas canvas;
};

// Every 0x01 starts a marker with a class byte 2..13, and the line's bytes are all there.
void CheckColouredLine(std::string_view coloured, std::string_view line) {
    for (size_t i = 0; i < coloured.size(); ++i) {
        if (coloured[i] != torvic::kMarkerByte) continue;
        // A marker as the final byte, with no class byte after it, aborts.
        if (i + 1 >= coloured.size()) std::abort();
        // Pre-incrementing i consumes the class byte, so it is not examined again as a possible
        // marker.
        const auto k = static_cast<unsigned char>(coloured[++i]);
        if (k < torvic::kFirstClass || k > torvic::kLastClass) std::abort();
    }
    // Marker bytes in the input are expected to appear as spaces after stripping; for example,
    // "a\x01b" must strip to "a b".
    std::string shown(line);
    for (char& c : shown)
        if (c == torvic::kMarkerByte) c = ' ';
    if (torvic::StripMarkers(coloured) != shown) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) return 0;
    static QuietDialogs dialogs;
    static QuietView view;
    auto doc = std::make_unique<torvic::DocumentState>();
    doc->Dialogs = &dialogs;
    doc->View = &view;
    // The file type is taken from 0 to 4.
    doc->FileType = data[0] % 5;
    doc->LineCommentState[1] = data[1] % 4;
    // Casting to int8_t lets depths be negative; for example, byte 200 becomes -56.
    doc->LineNestDepth[0] = static_cast<std::int8_t>(data[2]);
    doc->LineNestDepth[1] = static_cast<std::int8_t>(data[3]);
    doc->NumberHighlight = data[4] & 1;
    doc->KanjiCheck = data[4] & 2;
    doc->TabWidth = (data[4] & 4) ? 8 : 4;
    // LeftCol comes from the top three bits, giving 0 to 7.
    doc->LeftCol = data[4] >> 5;
    // One name of each kind is registered, so the tokeniser meets macro, type and extern names.
    doc->MacroNames.Add("MAX");
    doc->TypeNames.Add("Point");
    doc->ExternNames.Add("g");
    const std::string_view line(reinterpret_cast<const char*>(data + kHeaderBytes),
                                size - kHeaderBytes);
    torvic::SetLastLine(*doc, 2);
    doc->Lines[0] = "{";
    doc->Lines[1] = std::string(line);
    doc->VisibleRows = 9;

    const std::string plain = torvic::BuildColouredLine(*doc, 1, false);
    CheckColouredLine(plain, line);
    doc->Selection.Start.Line = doc->Selection.End.Line = 1;
    // Subtracting 8 allows columns from -8 to 247, so a selection may start before the line or end
    // past it; for example, byte 3 gives -5.
    doc->Selection.Start.Col = data[5] - 8;
    doc->Selection.End.Col = data[6] - 8;
    const std::string selected = torvic::BuildColouredLine(*doc, 1, true);
    CheckColouredLine(selected, line);

    doc->Caret.Row = 1;
    doc->Caret.Col = data[7];
    view.canvas.Strict = true;
    torvic::PaintRow(*doc, 1);
    torvic::PaintCaretRow(*doc);
    view.canvas.Strict = false;
    torvic::PaintSelectedRow(*doc, 1);
    doc->Selection.End.Line = 2;
    torvic::RepaintAll(*doc);
    torvic::DrawCaret(*doc);
    // Both output forms are produced from the same document state.
    torvic::ColourOutput(*doc, torvic::ColourOutputForm::Ansi);
    torvic::ColourOutput(*doc, torvic::ColourOutputForm::MarkersUtf8);
    return 0;
}
