// The navigator's search list: a list run over 20 documents to the painted list, and the
// row painter drawing a page of 40 rows, on the offscreen Qt back buffer.
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "document/LineTable.h"
#include "navigator/RowPainter.h"
#include "navigator/SearchList.h"
#include "platform/QtCanvas.h"
#include "search/FindEngine.h"

namespace {

// Each document's lines are written from index 0 through kLinesPerDocument - 1, so the last line
// index is 9998.
constexpr int kDocuments = 20;
constexpr int kLinesPerDocument = 9999;
constexpr int kHitsPerDocument = 50;
constexpr int kPageRows = 40;

// The main window as a list run sees it: the documents and the navigator's search list.
class ListHost : public torvic::SearchHost {
public:
    // The count and the lookup by index come straight from Docs, so the activation order is the
    // order FillDocuments pushed the documents in.
    int DocumentCount() override { return static_cast<int>(Docs.size()); }
    torvic::DocumentState& DocumentInActivationOrder(int k) override {
        return *Docs[static_cast<size_t>(k)];
    }
    // Activation does nothing, so DocumentInActivationOrder(0) stays the first filled document on
    // every iteration.
    void ActivateDocument(torvic::DocumentState&) override {}
    void LetPendingEventsRun() override {}
    void SetSearchLabel(torvic::DocumentState&, const std::string&) override {}
    int ShowReplaceConfirmation(torvic::DocumentState&) override { return -1; }
    void OpenFindDialog(torvic::DocumentState&) override {}
    void RestartCaretTimer(torvic::DocumentState&) override {}
    // The label text is ignored. The painted list is emptied only when the run makes this call,
    // and the rows come back through AddSearchListRow.
    void ClearSearchList(const std::string&) override { List.ClearSearchList(); }
    void AddSearchListRow(const std::string& text, int line) override {
        List.AddSearchListRow(text, line);
    }
    void FinishSearchList() override {}

    // The documents are held through unique_ptr, so a DocumentState reference handed to the run
    // stays valid while Docs grows.
    std::vector<std::unique_ptr<torvic::DocumentState>> Docs;
    torvic::SearchList List;
};

// 20 documents of 9999 C-like lines, 50 of them calling the searched name.
void FillDocuments(ListHost& host) {
    for (int d = 0; d < kDocuments; ++d) {
        auto doc = std::make_unique<torvic::DocumentState>();
        doc->FilePath = "/src/module" + std::to_string(d) + ".c";
        SetLastLine(*doc, kLinesPerDocument - 1);
        for (int i = 0; i < kLinesPerDocument; ++i) {
            doc->Lines[static_cast<size_t>(i)] =
                i % (kLinesPerDocument / kHitsPerDocument) == 7 && i / 199 < kHitsPerDocument
                    ? "\tresult = lookup_entry(table, key, " + std::to_string(i) + ");"
                    : "\tvalue_" + std::to_string(i % 97) + " = compute(value, " +
                          std::to_string(i) + ") + offset;";
        }
        doc->VisibleRows = 40;
        host.Docs.push_back(std::move(doc));
    }
}

// The page height is derived from the canvas: 40 rows times the row height the canvas measures.
// The width matches the 600-pixel image. A fresh TreeDepthPositions is used on each call, so no
// depth state carries over between paints.
void PaintPage(platform::Canvas& canvas, const torvic::SearchList& list, int top) {
    torvic::NavigatorPage page;
    page.Top = top;
    page.Rows = kPageRows;
    page.Width = 600;
    page.Height = kPageRows * torvic::NavigatorRowHeight(canvas);
    torvic::TreeDepthPositions depths;
    torvic::PaintNavigatorRows(canvas, list, page, depths);
}

void BM_ListRun20DocumentsToThePaintedList(benchmark::State& state) {
    ListHost host;
    FillDocuments(host);
    QImage image(600, 1000, QImage::Format_RGB32);
    platform::QtCanvas canvas(image, 14);
    torvic::SearchRequest request;
    request.DialogSearchText = "lookup_entry";
    // The chained assignments set AllFiles, FromEdge and MakeList to true. The next line does the
    // same for CaseSensitive and WholeWord.
    request.AllFiles = request.FromEdge = request.MakeList = true;
    request.CaseSensitive = request.WholeWord = true;
    torvic::AllFilesRun run;
    for (auto _ : state) {
        // The same AllFilesRun is restarted from the first document on each iteration, so every
        // timed pass covers a whole list run plus a paint.
        run.Begin(*host.Docs[0]);
        torvic::FindStartAfterDialog(host, run, request);
        PaintPage(canvas, host.List, 0);
    }
    // Count() is read after the last iteration, giving the number of rows of one run.
    state.counters["rows"] = host.List.Count();
}
BENCHMARK(BM_ListRun20DocumentsToThePaintedList)->Unit(benchmark::kMillisecond);

void BM_RowPainter40SearchListRows(benchmark::State& state) {
    torvic::SearchList list;
    for (int d = 0; d < 4; ++d) {
        list.AddSearchListRow("/src/\xe3\x83\xa2\xe3\x82\xb8\xe3\x83\xa5\xe3\x83\xbc\xe3\x83\xab" +
                                  std::to_string(d) + ".c",
                              0);
        // Hit rows of group d are numbered 100*d + 1 to 100*d + 12; for example, d = 2 gives 201
        // to 212.
        for (int i = 0; i < 12; ++i)
            list.AddSearchListRow("\tresult = lookup_entry(table, key);\t/* \x8c\x9f\x8d\xf5 */",
                                  100 * d + i + 1);
    }
    QImage image(600, 1000, QImage::Format_RGB32);
    platform::QtCanvas canvas(image, 14);
    // Only the paint is timed; the list is built once, before the loop.
    for (auto _ : state) PaintPage(canvas, list, 2);
}
BENCHMARK(BM_RowPainter40SearchListRows)->Unit(benchmark::kMicrosecond);

}  // namespace
