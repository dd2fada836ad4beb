// Benchmarks of one very long line (a minified or generated source): a typed key and End at
// its end, and its first paint, on an offscreen Qt back buffer as the window draws; a short
// line beside them for the cost a key should keep whatever the line's length.
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>
#include <string>

#include "OffscreenView.h"
#include "SourceGenerator.h"
#include "analysis/DocumentLoading.h"
#include "document/DocumentView.h"
#include "document/SourceFile.h"
#include "platform/QtCanvas.h"
#include "view/TextPaneKeys.h"
#include "view/TextPanePainter.h"

namespace {

constexpr int kRows = 40;
constexpr int kPoints = 14;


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
        view = std::make_unique<benchsupport::OffscreenView>(kPoints, kRows * doc->LineHeight);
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
    std::unique_ptr<benchsupport::OffscreenView> view;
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
