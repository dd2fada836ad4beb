// Benchmarks of one very long line (a minified or generated source): a typed key and End at
// its end, and its first paint, on an offscreen Qt back buffer as the window draws; a short
// line beside them for the cost a key should keep whatever the line's length.
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>
#include <string>

#include "SourceGenerator.h"
#include "analysis/DocumentLoading.h"
#include "document/DocumentView.h"
#include "document/SourceFile.h"
#include "platform/QtCanvas.h"
#include "view/TextPaneKeys.h"
#include "view/TextPanePainter.h"

namespace {

constexpr int kRows = 40;
constexpr int kPanePixelsWide = 1000;
constexpr int kPoints = 14;

class BenchView : public torvic::DocumentView {
public:
    explicit BenchView(int height)
        : textImage_(kPanePixelsWide, height, QImage::Format_RGB32),
          marginImage_(torvic::kMarginPaneWidth, height, QImage::Format_RGB32),
          text_(textImage_, kPoints),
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

// The generated source with a line of `bytes` bytes on line 2, loaded and shown.
struct Shown {
    explicit Shown(size_t bytes) {
        doc = std::make_unique<torvic::DocumentState>();
        doc->FileType = torvic::kTypeC;
        torvic::LoadDocumentBytes(*doc, benchsupport::GenerateLongLineSource(bytes), false);
        QImage probe(10, 10, QImage::Format_RGB32);
        platform::QtCanvas measure(probe, kPoints);
        doc->CharWidth = measure.TextWidthW() + 1;
        doc->LineHeight = measure.TextHeightW();
        view = std::make_unique<BenchView>(kRows * doc->LineHeight);
        doc->View = view.get();
        doc->VisibleRows = kRows - 1;
        doc->Caret.Row = 1;
        doc->Caret.Col = 1;
        doc->Selection.Start.Line = doc->Selection.End.Line = 1;
        doc->Selection.Start.Col = doc->Selection.End.Col = 1;
        torvic::RepaintAll(*doc);
        torvic::PaintCaretRow(*doc);
    }
    void Key(int key, const char* typed = nullptr) {
        torvic::HandleKeyDown(*doc, gestures, key, torvic::kNoModifier);
        if (typed) torvic::HandleChar(*doc, gestures, *typed);
        torvic::HandleKeyUp(*doc, gestures, key);
    }
    std::unique_ptr<torvic::DocumentState> doc;
    std::unique_ptr<BenchView> view;
    torvic::TextPaneGestures gestures;
};

// A letter typed at the end of the line: the key's handling and its painting. The line grows
// by one byte a key, which is nothing beside its length.
void BM_TypeKeyAtLineEnd(benchmark::State& state) {
    Shown s(static_cast<size_t>(state.range(0)));
    s.Key(torvic::kKeyEnd);
    for (auto _ : state) s.Key('A', "a");
    state.counters["line_bytes"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_TypeKeyAtLineEnd)
    ->Arg(60)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);

// End from the line's start, and Home back (two keys an iteration).
void BM_EndAndHomeOnTheLine(benchmark::State& state) {
    Shown s(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        s.Key(torvic::kKeyEnd);
        s.Key(torvic::kKeyHome);
    }
}
BENCHMARK(BM_EndAndHomeOnTheLine)
    ->Arg(60)
    ->Arg(1'000'000)
    ->Arg(2'000'000)
    ->Unit(benchmark::kMicrosecond);

// Opening such a file: reading its bytes with the comment scan and analysis, and the first
// paint of the pane.
void BM_LoadAndFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        Shown s(static_cast<size_t>(state.range(0)));
        benchmark::DoNotOptimize(s.doc->Lines.data());
    }
}
BENCHMARK(BM_LoadAndFirstPaint)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
