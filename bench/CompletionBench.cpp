// The completion pop-up: opening it with 20 documents holding 5,000 functions and 5,000 names
// (lists rebuilt first), and one character typed into the open pop-up.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QListWidget>
#include <memory>
#include <string>
#include <vector>

#include "document/OpenDocuments.h"
#include "windows/CompletionPopup.h"
#include "document/DocumentState.h"
#include "view/TextPaneKeys.h"

namespace {

using namespace torvic;

class Documents : public OpenDocuments {
public:
    Documents() {
        // 20 documents of 250 functions and 250 names each, spread over the three name lists.
        for (int d = 0; d < 20; ++d) {
            auto doc = std::make_unique<DocumentState>();
            for (int f = 0; f < 250; ++f) {
                const std::string n = std::to_string(d * 250 + f);
                doc->FuncList.push_back("static int fn_" + n + "(struct list *l, int max) {");
                if (f % 3 == 0) doc->MacroNames.Add("MACRO_" + n);
                if (f % 3 == 1) doc->ExternNames.Add("extern_" + n);
                if (f % 3 == 2) doc->TypeNames.Add("Type_" + n);
            }
            docs_.push_back(std::move(doc));
        }
    }
    int Count() const override { return static_cast<int>(docs_.size()); }
    DocumentState& At(int index) override { return *docs_[static_cast<size_t>(index)]; }
    void Activate(int) override {}
    bool Save(DocumentState&) override { return false; }

private:
    std::vector<std::unique_ptr<DocumentState>> docs_;
};

// Rebuild, prepare and show the pop-up until it is painted, then hide it again.
void BM_OpenPopupAfterRebuild(benchmark::State& state) {
    Documents docs;
    CompletionPopup popup;
    for (auto _ : state) {
        popup.RebuildLists(docs);
        popup.Prepare("fn_2", QPoint(100, 100), 18, {});
        popup.show();
        popup.repaint();
        state.PauseTiming();
        popup.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPopupAfterRebuild)->Unit(benchmark::kMillisecond);

// One character into the open pop-up on the function tab: typed into the document and the
// list narrowed and scrolled.
void BM_TypeOneCharacter(benchmark::State& state) {
    Documents docs;
    DocumentState doc;
    doc.LastLine = 0;
    CompletionPopup popup;
    popup.RebuildLists(docs);
    TextPaneGestures gestures;
    CompletionTyping typing;
    typing.Type = [&](const std::string& utf8) { return TypeText(doc, gestures, utf8); };
    typing.Backspace = [&] { HandleKeyDown(doc, gestures, kKeyBackspace, kNoModifier); };
    popup.Prepare("fn_", QPoint(100, 100), 18, typing);
    popup.Tabs->setCurrentIndex(kFunctionTab);
    popup.show();
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        const char c = static_cast<char>('0' + (i++ % 10));
        popup.FormKeyDown(Qt::Key_0 + (c - '0'), Qt::NoModifier, QString(QChar(c)));
        popup.repaint();
        state.PauseTiming();
        popup.FormKeyDown(Qt::Key_Backspace, Qt::NoModifier, {});
        state.ResumeTiming();
    }
    popup.hide();
}
BENCHMARK(BM_TypeOneCharacter)->Unit(benchmark::kMicrosecond);

}  // namespace
