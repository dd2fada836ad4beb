// Benchmarks of the compile tools: filter 1 over a 9999-line file and reading a full error log.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "SourceGenerator.h"
#include "analysis/DocumentLoading.h"
#include "document/SourceFile.h"
#include "tools/CommentFilter.h"
#include "tools/ErrorList.h"

namespace {

// Every line of a 9999-line C file converted, with the Japanese comment text stripped.
void BM_ConvertCommentLine9999Lines(benchmark::State& state) {
    auto doc = std::make_unique<torvic::DocumentState>();
    doc->FileType = torvic::kTypeC;
    torvic::LoadDocumentBytes(*doc, benchsupport::GenerateCSource(9999), false);
    for (auto _ : state) {
        size_t bytes = 0;
        for (int line = 0; line <= doc->LastLine; ++line)
            bytes += torvic::ConvertCommentLine(*doc, line, true).size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ConvertCommentLine9999Lines)->Unit(benchmark::kMillisecond);

// A log of 99,000 bytes in 99 lines of 1000, as much as the list reads: every byte is looked at.
void BM_LoadErrorList99000Bytes(benchmark::State& state) {
    std::string message = "src/module_name.c:1234:17: warning: unused variable 'x' [-Wunused] ";
    while (message.size() < 999) message += "\x93\xfa\x96\x7b ";
    message.resize(999);
    std::string log;
    for (int i = 0; i < 99; ++i) log += message + "\n";
    char path[] = "/tmp/torvic-bench-XXXXXX.err";
    const int fd = ::mkstemps(path, 4);
    ::close(fd);
    std::ofstream(path, std::ios::binary) << log;
    auto list = std::make_unique<torvic::ErrorListState>();
    for (auto _ : state) {
        torvic::LoadErrorList(*list, path);
        benchmark::DoNotOptimize(list->ErrorLines.data());
    }
    std::remove(path);
}
BENCHMARK(BM_LoadErrorList99000Bytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
