// Benchmarks of finding a string in one 9999-line document and through 20 open documents.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "SourceGenerator.h"
#include "analysis/DocumentLoading.h"
#include "document/SourceFile.h"
#include "platform/DialogService.h"
#include "search/FindEngine.h"
#include "search/MatchCache.h"

namespace {

constexpr int kLines = 9999;
constexpr int kDocuments = 20;
// The needle's length is sizeof kNeedle - 1, which excludes the terminating NUL: 10 - 1 = 9 bytes.
const char kNeedle[] = "zq_target";

class QuietDialogs : public platform::DialogService {
public:
    void ShowError(const std::string&) override {}
    // Messages are counted so the all-files run can report how many it showed. Questions always
    // get false as their answer.
    void ShowMessage(const std::string&, const std::string&) override { ++Messages; }
    bool AskOkCancel(const std::string&, const std::string&) override { return false; }
    int Messages = 0;
};

// The generated source with the search string once, on its last line.
std::string SourceWithNeedleAtTheEnd() {
    // GenerateCSource(9998) ends without a line break. The appended "\r\n" therefore starts line
    // index 9998 (kLines - 1), which holds the only occurrence of the needle.
    return benchsupport::GenerateCSource(kLines - 1) + "\r\n\treturn " + kNeedle + ";";
}

std::unique_ptr<torvic::DocumentState> LoadedDocument(QuietDialogs& dialogs) {
    auto doc = std::make_unique<torvic::DocumentState>();
    // The document keeps a pointer to dialogs, so dialogs must outlive it. In the callers, dialogs
    // is declared before the documents and so is destroyed after them.
    doc->Dialogs = &dialogs;
    doc->FileType = torvic::kTypeC;
    torvic::LoadDocumentBytes(*doc, SourceWithNeedleAtTheEnd(), false);
    doc->VisibleRows = 40;
    return doc;
}

void FindFromTheTop(benchmark::State& state, bool caseSensitive) {
    QuietDialogs dialogs;
    auto doc = LoadedDocument(dialogs);
    doc->SearchText = kNeedle;
    doc->SearchCaseSensitive = caseSensitive;
    doc->SearchWholeWord = true;
    for (auto _ : state) {
        // The match cache is cleared and SearchLine reset on each pass, so every iteration
        // searches the whole document instead of reusing the previous result.
        torvic::ClearMatchCache(*doc);
        doc->SearchLine = 0;
        // A pass succeeds only if FindForward returns 1 and leaves SearchLine on the last line.
        // Anything else stops the benchmark with an error.
        if (torvic::FindForward(*doc, torvic::SearchStart::FromEdge) != 1 ||
            doc->SearchLine != kLines - 1) {
            state.SkipWithError("the match on the last line was not found");
            break;
        }
    }
}

void BM_FindForward9999Lines(benchmark::State& state) { FindFromTheTop(state, true); }
BENCHMARK(BM_FindForward9999Lines)->Unit(benchmark::kMicrosecond);

void BM_FindForward9999LinesIgnoringCase(benchmark::State& state) { FindFromTheTop(state, false); }
BENCHMARK(BM_FindForward9999LinesIgnoringCase)->Unit(benchmark::kMicrosecond);

// The floor: a plain byte search through the same text held as one block.
void BM_PlainFind9999Lines(benchmark::State& state) {
    const std::string text = SourceWithNeedleAtTheEnd();
    // DoNotOptimize keeps the result alive so the search is not removed as dead code.
    for (auto _ : state) benchmark::DoNotOptimize(text.find(kNeedle));
}
BENCHMARK(BM_PlainFind9999Lines)->Unit(benchmark::kMicrosecond);

void BM_PlainMemmem9999Lines(benchmark::State& state) {
    const std::string text = SourceWithNeedleAtTheEnd();
    for (auto _ : state) {
        // memmem is a POSIX/GNU extension. It is given the needle length without the NUL.
        benchmark::DoNotOptimize(::memmem(text.data(), text.size(), kNeedle, sizeof kNeedle - 1));
    }
}
BENCHMARK(BM_PlainMemmem9999Lines)->Unit(benchmark::kMicrosecond);

// The same plain search line by line through a document's line table: what the table's
// layout alone costs.
void BM_PlainFindPerLine9999Lines(benchmark::State& state) {
    QuietDialogs dialogs;
    auto doc = LoadedDocument(dialogs);
    for (auto _ : state) {
        int found = -1;
        // The scan runs through LastLine inclusive and stops at the first line containing the
        // needle.
        for (int i = 0; i <= doc->LastLine; ++i) {
            if (doc->Lines[static_cast<size_t>(i)].find(kNeedle) != std::string::npos) {
                found = i;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PlainFindPerLine9999Lines)->Unit(benchmark::kMicrosecond);

// Twenty open documents; the run finds the match of each in turn, from the active one through
// the least recently active ones, and ends with the all-files message.
class BenchHost : public torvic::SearchHost {
public:
    // The front of Order is the most recently activated document.
    std::vector<torvic::DocumentState*> Order;
    int DocumentCount() override { return static_cast<int>(Order.size()); }
    torvic::DocumentState& DocumentInActivationOrder(int k) override {
        return *Order[static_cast<size_t>(k)];
    }
    // The document is moved to the front: its entry is removed if present, then reinserted at
    // index 0. For example, with A, B, C, activating C gives C, A, B.
    void ActivateDocument(torvic::DocumentState& doc) override {
        for (size_t i = 0; i < Order.size(); ++i) {
            if (Order[i] == &doc) {
                Order.erase(Order.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        Order.insert(Order.begin(), &doc);
    }
    void LetPendingEventsRun() override {}
    void SetSearchLabel(torvic::DocumentState&, const std::string&) override {}
    int ShowReplaceConfirmation(torvic::DocumentState&) override { return -1; }
    void OpenFindDialog(torvic::DocumentState&) override {}
    void RestartCaretTimer(torvic::DocumentState&) override {}
};

void BM_AllFilesFind20Documents(benchmark::State& state) {
    QuietDialogs dialogs;
    std::vector<std::unique_ptr<torvic::DocumentState>> docs;
    BenchHost host;
    for (int i = 0; i < kDocuments; ++i) {
        docs.push_back(LoadedDocument(dialogs));
        host.Order.push_back(docs.back().get());
    }
    torvic::SearchRequest request;
    request.DialogSearchText = kNeedle;
    request.AllFiles = true;
    request.FromEdge = true;
    for (auto _ : state) {
        // A fresh run is begun on each iteration at whichever document is currently in front.
        // Activations during the previous pass may have changed which one that is.
        torvic::AllFilesRun run;
        run.Begin(host.DocumentInActivationOrder(0));
        int found = torvic::FindStartAfterDialog(host, run, request);
        // FindToBottom is called as long as the previous step returns 1, so each iteration
        // continues through the documents until a step returns something else.
        while (found == 1) {
            ++state.counters["finds"];
            found = torvic::FindToBottom(host, run, request);
        }
    }
    // The counters add up over all iterations and are divided by the iteration count to give
    // per-pass averages.
    state.counters["finds"] /= static_cast<double>(state.iterations());
    state.counters["messages"] = dialogs.Messages / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AllFilesFind20Documents)->Unit(benchmark::kMillisecond);

void BM_PlainFind20Documents(benchmark::State& state) {
    // The vector holds 20 identical copies of the text, to compare against the all-files run.
    const std::vector<std::string> texts(kDocuments, SourceWithNeedleAtTheEnd());
    for (auto _ : state) {
        for (const std::string& t : texts) benchmark::DoNotOptimize(t.find(kNeedle));
    }
}
BENCHMARK(BM_PlainFind20Documents)->Unit(benchmark::kMillisecond);

}  // namespace

// BENCHMARK_MAIN defines main, which initialises the library and runs the registered benchmarks;
// no Qt application is created here.
BENCHMARK_MAIN();
