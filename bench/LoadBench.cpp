// Benchmark of loading a 9999-line C file from disk, with its comment scan.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "SourceGenerator.h"
#include "document/Editpub.h"
#include "document/Editstr.h"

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
