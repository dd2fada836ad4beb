// Benchmarks of the analysis pass: brace depths, function list and symbol tables of a
// 9999-line C file, and of a code base whose files share their headers.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SourceGenerator.h"
#include "analysis/CScanner.h"
#include "analysis/DocumentLoading.h"
#include "analysis/IncludeCache.h"
#include "document/BraceDepths.h"
#include "document/SourceFile.h"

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

constexpr int kSharedSources = 200;
constexpr int kSharedHeaders = 20;
constexpr int kHeaderLines = 500;

// 200 C files of 200 lines, each including the same 20 headers of 500 lines, written once
// and loaded; the headers' modification times are an hour old, as in a checked-out tree.
struct SharedHeaderBase {
    SharedHeaderBase() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "torvic-bench-XXXXXX").string();
        folder = std::string(::mkdtemp(tmpl.data())) + "/";
        std::string includes;
        timespec old{};
        ::clock_gettime(CLOCK_REALTIME, &old);
        old.tv_sec -= 3600;
        const timespec times[2] = {old, old};
        for (int h = 0; h < kSharedHeaders; ++h) {
            const std::string name = "shared" + std::to_string(h) + ".h";
            std::ofstream(folder + name, std::ios::binary)
                << benchsupport::GenerateHeader(h, kHeaderLines);
            ::utimensat(AT_FDCWD, (folder + name).c_str(), times, 0);
            includes += "#include \"" + name + "\"\r\n";
        }
        const std::string body = includes + benchsupport::GenerateCSource(200);
        for (int f = 0; f < kSharedSources; ++f) {
            auto doc = std::make_unique<torvic::DocumentState>();
            doc->FileType = torvic::kTypeC;
            doc->FilePath = folder + "s" + std::to_string(f) + ".c";
            doc->FileDir = folder;
            torvic::LoadDocumentBytes(*doc, body, false);
            docs.push_back(std::move(doc));
        }
    }
    ~SharedHeaderBase() { std::filesystem::remove_all(folder); }
    // The analysis pass of every file, as a rebuild runs it.
    void AnalyseAll(torvic::IncludeCache* cache) {
        for (auto& doc : docs) {
            doc->SharedIncludes = cache;
            doc->NeedsRescan = true;
            torvic::AnalyseSource(*doc);
        }
    }
    std::string folder;
    std::vector<std::unique_ptr<torvic::DocumentState>> docs;
};

SharedHeaderBase& SharedBase() {
    static SharedHeaderBase base;
    return base;
}

// Each file reads and scans its own headers: what every rebuild cost before the cache.
void BM_SharedHeadersEachFileReadsItsOwn(benchmark::State& state) {
    SharedHeaderBase& base = SharedBase();
    for (auto _ : state) base.AnalyseAll(nullptr);
    state.counters["macros"] = base.docs[0]->MacroNames.Count();
}

// The first rebuild: the cache starts empty, so each header is read and scanned once.
void BM_SharedHeadersCold(benchmark::State& state) {
    SharedHeaderBase& base = SharedBase();
    for (auto _ : state) {
        torvic::IncludeCache cache;
        base.AnalyseAll(&cache);
    }
    state.counters["macros"] = base.docs[0]->MacroNames.Count();
}

// A later rebuild with no header changed: only the file system's word on each is asked.
void BM_SharedHeadersWarm(benchmark::State& state) {
    SharedHeaderBase& base = SharedBase();
    torvic::IncludeCache cache;
    base.AnalyseAll(&cache);
    for (auto _ : state) base.AnalyseAll(&cache);
    state.counters["macros"] = base.docs[0]->MacroNames.Count();
    state.counters["scans"] = static_cast<double>(cache.Scans());
}

BENCHMARK(BM_SharedHeadersEachFileReadsItsOwn)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SharedHeadersCold)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SharedHeadersWarm)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
BENCHMARK_MAIN();
