// Benchmark of what an open document costs in memory: the heap bytes a 50-line and a
// 9,999-line document, and one with a megabyte line, hold once loaded and analysed, from the
// allocator's own statistics.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

#include "SourceGenerator.h"
#include "analysis/DocumentLoading.h"
#include "document/SourceFile.h"

namespace {

// Bytes the allocator has handed out and not yet taken back.
long long HeapInUse() { return static_cast<long long>(mallinfo2().uordblks); }

// Loads `documents` copies of a generated source of state.range(0) lines and keeps them
// open; the counter is the heap growth divided among them.
void BM_MemoryPerDocument(benchmark::State& state) {
    constexpr int kDocuments = 20;
    const std::string source = benchsupport::GenerateCSource(static_cast<int>(state.range(0)));
    long long perDocument = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<torvic::DocumentState>> open;
        open.reserve(kDocuments);
        const long long before = HeapInUse();
        for (int i = 0; i < kDocuments; ++i) {
            auto doc = std::make_unique<torvic::DocumentState>();
            doc->FileType = torvic::kTypeC;
            torvic::LoadDocumentBytes(*doc, source, false);
            open.push_back(std::move(doc));
        }
        perDocument = (HeapInUse() - before) / kDocuments;
        benchmark::DoNotOptimize(open.data());
    }
    state.counters["bytes_per_document"] = static_cast<double>(perDocument);
}
BENCHMARK(BM_MemoryPerDocument)->Arg(50)->Arg(9999)->Unit(benchmark::kMillisecond);

// A three-line file whose second line is a megabyte long (a minified source): the heap it
// holds per byte of the file once loaded and analysed.
void BM_MemoryOfAMegabyteLine(benchmark::State& state) {
    const std::string source = benchsupport::GenerateLongLineSource(1'000'000);
    long long held = 0;
    for (auto _ : state) {
        const long long before = HeapInUse();
        auto doc = std::make_unique<torvic::DocumentState>();
        doc->FileType = torvic::kTypeC;
        torvic::LoadDocumentBytes(*doc, source, false);
        held = HeapInUse() - before;
        benchmark::DoNotOptimize(doc.get());
    }
    state.counters["bytes_held"] = static_cast<double>(held);
    state.counters["bytes_per_file_byte"] = static_cast<double>(held) / static_cast<double>(source.size());
}
BENCHMARK(BM_MemoryOfAMegabyteLine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
