// Benchmarks of editing a 9999-line document: typing a character or a key, pasting 1000
// lines and undoing the paste.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "SourceGenerator.h"
#include "analysis/DocumentLoading.h"
#include "document/DocumentView.h"
#include "document/SourceFile.h"
#include "document/Undo.h"
#include "platform/Clipboard.h"
#include "platform/DialogService.h"
#include "platform/Encoding.h"
#include "view/EditCommands.h"
#include "view/TextPaneKeys.h"

namespace {

// A window that draws nothing: the keystroke path's own cost, without painting.
class NullView : public torvic::DocumentView {
public:
    void SetLineScrollRange(int, int) override {}
    int LineScrollPosition() const override { return position_; }
    void SetLineScrollPosition(int p) override { position_ = p; }
    void RepaintText() override {}
    void UpdateCaretDisplay() override {}
    void SetTypeLabel(const std::string&) override {}
    void SetCaretLabel(const std::string&) override {}
    void SetCompositionPosition(int, int) override {}
    platform::Canvas* TextCanvas() override { return nullptr; }
    platform::Canvas* MarginCanvas() override { return nullptr; }
    int TextPaneWidth() const override { return 800; }
    int TextPaneHeight() const override { return 600; }
    void LetPendingEventsRun() override {}
    void ShowBusyNotice(const std::string&, const std::string&) override {}
    void HideBusyNotice() override {}

private:
    int position_ = 0;
};

class QuietDialogs : public platform::DialogService {
public:
    void ShowError(const std::string&) override {}
    void ShowMessage(const std::string&, const std::string&) override {}
    bool AskOkCancel(const std::string&, const std::string&) override { return false; }
};

class TextClipboard : public platform::Clipboard {
public:
    bool HasText() const override { return true; }
    std::string Text() const override { return text; }
    // Text from another program: Unicode only, converted on every paste.
    std::optional<std::string> Cp932Bytes() const override { return std::nullopt; }
    void SetText(const std::string& utf8, const std::string&) override { text = utf8; }
    std::string text;
};

struct Document {
    std::unique_ptr<torvic::DocumentState> doc = std::make_unique<torvic::DocumentState>();
    NullView view;
    QuietDialogs dialogs;

    explicit Document(int lines) {
        doc->FileType = torvic::kTypeC;
        torvic::LoadDocumentBytes(*doc, benchsupport::GenerateCSource(lines), false);
        doc->View = &view;
        doc->Dialogs = &dialogs;
        doc->VisibleRows = 36;
    }
    void CaretTo(int line, int col) {
        doc->TopLine = line - 10;
        doc->Caret.Row = 10;
        doc->Caret.Col = col;
        doc->Selection.Start.Line = doc->Selection.End.Line = line;
        doc->Selection.Start.Col = doc->Selection.End.Col = col;
    }
};

// One typed letter in the middle of a 9999-line document, the first on its line (a new undo
// record): HandleChar alone, and the whole key (down, character, up) as the window routes it.
void BM_TypeCharacterMid9999Lines(benchmark::State& state) {
    Document d(9999);
    const torvic::TextPaneGestures gestures;
    int i = 0;
    for (auto _ : state) {
        d.CaretTo(4000 + (i++ % 2000), 4);
        torvic::HandleChar(*d.doc, gestures, 'a');
    }
    benchmark::DoNotOptimize(d.doc->Lines.data());
}
BENCHMARK(BM_TypeCharacterMid9999Lines)->Unit(benchmark::kMicrosecond);

void BM_TypeKeyMid9999Lines(benchmark::State& state) {
    Document d(9999);
    torvic::TextPaneGestures gestures;
    int i = 0;
    for (auto _ : state) {
        d.CaretTo(4000 + (i++ % 2000), 4);
        torvic::HandleKeyDown(*d.doc, gestures, 'A', torvic::kNoModifier);
        torvic::HandleChar(*d.doc, gestures, 'a');
        torvic::HandleKeyUp(*d.doc, gestures, 'A');
    }
    benchmark::DoNotOptimize(d.doc->Lines.data());
}
BENCHMARK(BM_TypeKeyMid9999Lines)->Unit(benchmark::kMicrosecond);

std::string ThousandLinesUtf8() {
    return platform::Cp932ToUtf8(benchsupport::GenerateCSource(1000)) + "\r\n";
}

// Pasting 1000 lines (CR LF ends, Japanese comments) into a 5000-line document, and the
// Undo of it. The document is rebuilt outside the timing.
void BM_Paste1000LinesInto5000(benchmark::State& state) {
    TextClipboard clip;
    clip.text = ThousandLinesUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        Document d(5000);
        d.CaretTo(2500, 1);
        state.ResumeTiming();
        torvic::PasteClipboard(*d.doc, clip);
        benchmark::DoNotOptimize(d.doc->LastLine);
        state.counters["lines_after"] = d.doc->LastLine + 1;
        state.PauseTiming();
        d.doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Paste1000LinesInto5000)->Unit(benchmark::kMillisecond);

void BM_UndoPaste1000LinesInto5000(benchmark::State& state) {
    TextClipboard clip;
    clip.text = ThousandLinesUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        Document d(5000);
        d.CaretTo(2500, 1);
        torvic::PasteClipboard(*d.doc, clip);
        state.ResumeTiming();
        torvic::Undo(*d.doc);
        benchmark::DoNotOptimize(d.doc->LastLine);
        state.counters["lines_after"] = d.doc->LastLine + 1;
        state.PauseTiming();
        d.doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoPaste1000LinesInto5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
