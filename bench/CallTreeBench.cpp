// Benchmarks of the function tree over 20 open documents, 100,000 lines and 5,000 functions:
// the rebuild (analysis of every document and the roots) beside the plain step-by-step tree,
// and expanding main by all levels.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CallTreeReference.h"
#include "analysis/CScanner.h"
#include "analysis/CallTree.h"
#include "analysis/DocumentLoading.h"
#include "document/SourceFile.h"

namespace {

constexpr int kDocuments = 20;
constexpr int kFunctionsPerDocument = 250;
// Functions are numbered g from 0 to 4999 across all documents; document d holds g from d*250 to
// d*250+249, and each is 20 lines, so a document has 5,000 lines.
constexpr int kFunctions = kDocuments * kFunctionsPerDocument;  // 20 lines each

std::string FunctionName(int g) { return g == 0 ? "main" : "f_" + std::to_string(g); }

// Function g calls 2g + 1 and 2g + 2 (wherever they are defined) and printf: a call tree
// with main as its one root.
std::string Document(int d) {
    std::string s;
    char buf[1024];
    for (int i = 0; i < kFunctionsPerDocument; ++i) {
        const int g = d * kFunctionsPerDocument + i;
        // Callees past the last number become abs, so every function from g = 2500 on calls only
        // abs. For example, g = 2499 calls f_4999 and abs, since 2*2499+2 = 5000 is not below
        // kFunctions.
        const std::string c1 = 2 * g + 1 < kFunctions ? FunctionName(2 * g + 1) : "abs";
        const std::string c2 = 2 * g + 2 < kFunctions ? FunctionName(2 * g + 2) : "abs";
        // Besides the two calls, the body holds parenthesised words that are not calls of numbered
        // functions: sizeof(int), return (x), printf, and done( inside a two-line block comment.
        // The second callee is written with a space before its parenthesis.
        std::snprintf(buf, sizeof buf,
                      "/* \x8a\xd6\x90\x94 %d (function) */\r\n"
                      "int %s(int a)\r\n"
                      "{\r\n"
                      "\tint x = 0;  // \x83\x8b\x81\x5b\x83\x76\r\n"
                      "\tif (a > 0) {\r\n"
                      "\t\tx = %s(a - 1);\r\n"
                      "\t\tx += %s (x);\r\n"
                      "\t}\r\n"
                      "\tprintf(\"\x95\x5c\x8e\xa6 %%d\\n\", x);\r\n"
                      "\tfor (int i = 0; i < a; i++) {\r\n"
                      "\t\tx = x * 3 + i;\r\n"
                      "\t\tif (x > 1000) break;\r\n"
                      "\t}\r\n"
                      "\t/* (x) \x83\x52\x83\x81\x83\x93\x83\x67\r\n"
                      "\t   done( */\r\n"
                      "\twhile (x > 10) x /= 2;\r\n"
                      "\tx = sizeof(int) + x;\r\n"
                      "\treturn (x);\r\n"
                      "}\r\n"
                      "\r\n",
                      g, FunctionName(g).c_str(), c1.c_str(), c2.c_str());
        s += buf;
    }
    return s;
}

struct OpenSet {
    std::vector<std::unique_ptr<torvic::DocumentState>> Docs;
    std::vector<torvic::CallTreeDocument> List;
    int Lines = 0;
    OpenSet() {
        for (int d = 0; d < kDocuments; ++d) {
            auto doc = std::make_unique<torvic::DocumentState>();
            doc->FileType = torvic::kTypeC;
            doc->FileDir = "/nonexistent/";
            doc->FilePath = "/src/doc" + std::to_string(d) + ".c";
            torvic::LoadDocumentBytes(*doc, Document(d), false);
            // LastLine is the index of the last line, so one is added to count lines.
            Lines += doc->LastLine + 1;
            // The pointer is taken before the move, which leaves doc empty; the DocumentState
            // itself stays put when Docs grows, so List's pointers remain valid.
            List.push_back({doc.get(), doc->FilePath});
            Docs.push_back(std::move(doc));
        }
    }
    void Analyse() {
        for (auto& d : Docs) {
            // Each document is marked for a rescan before its refresh, as a rebuild does.
            d->NeedsRescan = true;
            torvic::RefreshAnalysis(*d);
        }
    }
};

// A function-local static is built on first use and shared by all three benchmarks, so loading the
// 20 documents stays outside their timings.
OpenSet& Shared() {
    static OpenSet set;
    return set;
}

void BM_RebuildCallTree(benchmark::State& state) {
    OpenSet& set = Shared();
    size_t roots = 0;
    for (auto _ : state) {
        set.Analyse();
        // The sources are built from List after the analysis, so they read the freshly refreshed
        // documents.
        torvic::CallTreeSources sources(set.List);
        torvic::CallTree tree;
        tree.BuildRootTree(sources);
        roots = tree.Nodes.size();
        benchmark::DoNotOptimize(tree.Nodes.data());
    }
    // 20 documents of 5,000 lines give 100,000.
    state.counters["lines"] = set.Lines;
    state.counters["roots"] = static_cast<double>(roots);
}
BENCHMARK(BM_RebuildCallTree)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same rebuild with every function's callers looked for line by line in every document.
void BM_RebuildCallTreeStepByStep(benchmark::State& state) {
    OpenSet& set = Shared();
    size_t roots = 0;
    for (auto _ : state) {
        set.Analyse();
        roots = reference::BuildRootTree(set.List).size();
    }
    state.counters["roots"] = static_cast<double>(roots);
}
BENCHMARK(BM_RebuildCallTreeStepByStep)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExpandMainAll(benchmark::State& state) {
    OpenSet& set = Shared();
    // The analysis and the root tree are made once, outside the timed loop.
    set.Analyse();
    size_t nodes = 0;
    torvic::CallTree roots;
    {
        torvic::CallTreeSources sources(set.List);
        roots.BuildRootTree(sources);
    }
    for (auto _ : state) {
        // Each iteration copies the root tree, so every expansion starts from the same roots and
        // not from a tree grown by earlier iterations.
        torvic::CallTree tree = roots;
        // An expansion reads the documents' function lists and text afresh.
        torvic::CallTreeSources fresh(set.List);
        // Node 0 is main, the tree's one root.
        tree.ExpandNode(fresh, 0, 10);
        nodes = tree.Nodes.size();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_ExpandMainAll)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
BENCHMARK_MAIN();
