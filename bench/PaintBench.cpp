// Painting on an offscreen Qt back buffer: a whole 40-row pane, and the caret row of a long
// C line after a keystroke.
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
using BenchView = benchsupport::OffscreenView;


// A document of the generated C source shown in a 40-row pane at the given size.
struct Shown {
    explicit Shown(int points) {
        doc = std::make_unique<torvic::DocumentState>();
        doc->FileType = torvic::kTypeC;
        torvic::LoadDocumentBytes(*doc, benchsupport::GenerateCSource(400), false);
        QImage probe(10, 10, QImage::Format_RGB32);
        platform::QtCanvas measure(probe, points);
        doc->CharWidth = measure.TextWidthW() + 1;
        doc->LineHeight = measure.TextHeightW();
        view = std::make_unique<BenchView>(points, kRows * doc->LineHeight);
        doc->View = view.get();
        doc->VisibleRows = kRows - 1;
        doc->TopLine = 100;
    }
    std::unique_ptr<torvic::DocumentState> doc;
    std::unique_ptr<BenchView> view;
};

void BM_RepaintAll40Rows14pt(benchmark::State& state) {
    Shown s(14);
    for (auto _ : state) torvic::RepaintAll(*s.doc);
}
BENCHMARK(BM_RepaintAll40Rows14pt)->Unit(benchmark::kMicrosecond);

// A 200-byte C line with operators, literals, a double-byte string and a comment.
std::string LongCLine() {
    std::string line =
        "\tfor (i = 0; i < n && p[i] != '\\0'; i++) { total += *p++ & 0xFF; "
        "printf(\"\x95\x5c\x8e\xa6 %d\\n\", total * 2 + MAX); }  /* "
        "\x83\x52\x83\x81\x83\x93\x83\x67 */ "
        "if (a == b || c <= d) x = y ? 1 : 2; else q = r - s + t;";
    while (line.size() < 200) line += " z = z + 1;";
    line.resize(200);
    return line;
}

void BM_PaintCaretRow200ByteCLine(benchmark::State& state) {
    Shown s(14);
    const int line = s.doc->TopLine + 10;
    s.doc->Lines[static_cast<size_t>(line)] = LongCLine();
    s.doc->Caret.Row = 10;
    s.doc->Caret.Col = 120;
    s.doc->Selection.Start.Line = s.doc->Selection.End.Line = line;
    s.doc->Selection.Start.Col = s.doc->Selection.End.Col = 120;
    for (auto _ : state) torvic::PaintCaretRow(*s.doc);
}
BENCHMARK(BM_PaintCaretRow200ByteCLine)->Unit(benchmark::kMicrosecond);

// One typed character in the middle of a 9999-line document: the key handling and the repaint
// of the caret row on the back buffer, as the window runs them for a keystroke.
void BM_TypedCharacterWithCaretRowRepaint(benchmark::State& state) {
    Shown s(14);
    const int charWidth = s.doc->CharWidth, lineHeight = s.doc->LineHeight;
    s.doc = std::make_unique<torvic::DocumentState>();
    s.doc->FileType = torvic::kTypeC;
    torvic::LoadDocumentBytes(*s.doc, benchsupport::GenerateCSource(9999), false);
    s.doc->View = s.view.get();
    s.doc->CharWidth = charWidth;
    s.doc->LineHeight = lineHeight;
    s.doc->VisibleRows = kRows - 1;
    s.doc->TopLine = 4990;
    s.doc->Caret.Row = 10;
    const auto line = static_cast<size_t>(s.doc->CaretLine());
    const std::string original = s.doc->Lines[line];
    const torvic::TextPaneGestures gestures;
    for (auto _ : state) {
        s.doc->Caret.Col = 2;
        s.doc->Selection.Start.Line = s.doc->Selection.End.Line = static_cast<int>(line);
        s.doc->Selection.Start.Col = s.doc->Selection.End.Col = 2;
        torvic::HandleChar(*s.doc, gestures, 'x');
        state.PauseTiming();
        s.doc->Lines[line] = original;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypedCharacterWithCaretRowRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
