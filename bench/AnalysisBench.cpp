// Benchmark of the analysis pass: brace depths, function list and symbol tables of a
// 9999-line C file.
#include <benchmark/benchmark.h>

#include <memory>

#include "SourceGenerator.h"
#include "analysis/CScanner.h"
#include "document/SourceFile.h"
#include "document/LineTable.h"

namespace {

// The brace-depth pass and the analysis pass (function list and symbol tables) of a
// 9999-line C file already in memory, as a rebuild runs them.
void BM_AnalyseSource9999Lines(benchmark::State& state) {
    auto doc = std::make_unique<torvic::DocumentState>();
    doc->FileType = torvic::kTypeC;
    doc->FileDir = "/nonexistent/";
    torvic::LoadDocumentBytes(*doc, benchsupport::GenerateCSource(9999), false);
    for (auto _ : state) {
        doc->NeedsRescan = true;
        torvic::ComputeNestDepth(*doc, 0, doc->LastLine);
        torvic::AnalyseSource(*doc);
        benchmark::DoNotOptimize(doc->FuncList.data());
    }
    state.counters["functions"] = static_cast<double>(doc->FuncList.size());
}
BENCHMARK(BM_AnalyseSource9999Lines)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
BENCHMARK_MAIN();
