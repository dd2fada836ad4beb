// Benchmark of loading a 9999-line C file from disk, with its comment scan, in Shift-JIS and
// in UTF-8 (converted as it opens).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "SourceGenerator.h"
#include "analysis/DocumentLoading.h"
#include "document/CommentStates.h"
#include "document/SourceFile.h"
#include "platform/DialogService.h"
#include "platform/Encoding.h"

namespace {

// Load plus comment scan of a 9999-line C file, read from disk.
void BM_LoadDocument9999Lines(benchmark::State& state) {
    char path[] = "/tmp/torvic-bench-XXXXXX.c";
    const int fd = ::mkstemps(path, 2);
    ::close(fd);
    std::ofstream(path, std::ios::binary) << benchsupport::GenerateCSource(9999);
    for (auto _ : state) {
        auto doc = std::make_unique<torvic::DocumentState>();
        doc->FileType = torvic::kTypeC;
        torvic::LoadDocument(*doc, path);
        benchmark::DoNotOptimize(doc->LineCommentState.data());
    }
    std::remove(path);
}
BENCHMARK(BM_LoadDocument9999Lines)->Unit(benchmark::kMillisecond);

// Answers the UTF-8 question with "convert" and shows nothing.
class ConvertingDialogs : public platform::DialogService {
public:
    void ShowError(const std::string&) override {}
    void ShowMessage(const std::string&, const std::string&) override {}
    bool AskOkCancel(const std::string&, const std::string&) override { return false; }
    bool AskBetween(const std::string&, const std::string&, const std::string&,
                    const std::string&) override {
        return true;
    }
};

// The same file in UTF-8: both encoding scans run over all of it, then the conversion.
void BM_LoadUtf8Document9999Lines(benchmark::State& state) {
    char path[] = "/tmp/torvic-bench-XXXXXX.c";
    const int fd = ::mkstemps(path, 2);
    ::close(fd);
    std::ofstream(path, std::ios::binary)
        << platform::Cp932ToUtf8(benchsupport::GenerateCSource(9999));
    ConvertingDialogs dialogs;
    for (auto _ : state) {
        auto doc = std::make_unique<torvic::DocumentState>();
        doc->FileType = torvic::kTypeC;
        doc->Dialogs = &dialogs;
        torvic::LoadDocument(*doc, path);
        benchmark::DoNotOptimize(doc->LineCommentState.data());
    }
    std::remove(path);
}
BENCHMARK(BM_LoadUtf8Document9999Lines)->Unit(benchmark::kMillisecond);

void BM_RescanComments9999Lines(benchmark::State& state) {
    auto doc = std::make_unique<torvic::DocumentState>();
    doc->FileType = torvic::kTypeC;
    torvic::LoadDocumentBytes(*doc, benchsupport::GenerateCSource(9999), false);
    for (auto _ : state) {
        torvic::RescanComments(*doc, 0, doc->LastLine);
        benchmark::DoNotOptimize(doc->LineCommentState.data());
    }
}
BENCHMARK(BM_RescanComments9999Lines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
