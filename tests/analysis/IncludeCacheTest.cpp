// Included files read once for many documents: the tables, function lists and call tree rows
// are the same as when each document reads its includes itself and adds their names one by
// one, and a file changed on disk is never answered from memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "AnalysisFixture.h"
#include "CorpusGenerator.h"
#include "analysis/CScanner.h"
#include "analysis/CallTree.h"
#include "analysis/DocumentLoading.h"
#include "analysis/IncludeCache.h"
#include "analysis/SymbolTables.h"
#include "support/TempDir.h"

namespace {

using torvic::DocumentState;
using torvic::IncludeCache;

struct Analysed {
    std::vector<std::unique_ptr<DocumentState>> Docs;
    std::vector<torvic::CallTreeDocument> List() const {
        std::vector<torvic::CallTreeDocument> list;
        for (const auto& d : Docs) list.push_back({d.get(), d->FilePath});
        return list;
    }
};

// Loads every file as the editor does, then analyses each once more as an edited document is
// before a rebuild: the loading pass, then the rebuild's pass.
Analysed LoadAll(const std::vector<std::string>& paths, IncludeCache* cache) {
    Analysed out;
    for (const std::string& path : paths) {
        auto doc = std::make_unique<DocumentState>();
        doc->SharedIncludes = cache;
        doc->FilePath = path;
        doc->FileDir = path.substr(0, path.rfind('/') + 1);
        doc->FileType = torvic::kTypeC;
        torvic::LoadDocumentBytes(*doc, testsupport::TempDir::Read(path), false);
        doc->NeedsRescan = true;
        torvic::RefreshAnalysis(*doc);
        out.Docs.push_back(std::move(doc));
    }
    return out;
}

// Every root of the tree, each expanded two levels in a tree of its own.
std::vector<torvic::CallTreeNode> TreeRows(const Analysed& a) {
    torvic::CallTreeSources sources(a.List());
    torvic::CallTree roots;
    roots.BuildRootTree(sources);
    std::vector<torvic::CallTreeNode> rows;
    for (size_t k = 0; k < roots.Nodes.size(); ++k) {
        torvic::CallTree tree;
        tree.BuildRootTree(sources);
        tree.ExpandNode(sources, static_cast<int>(k), 2);
        rows.insert(rows.end(), tree.Nodes.begin(), tree.Nodes.end());
    }
    return rows;
}

TEST(IncludeCache, SameTablesListsAndTreeAsReadingEachIncludeItself) {
    testsupport::TempDir dir;
    corpus::CorpusGenerator gen(20250113u);
    std::vector<std::string> headers;
    for (int h = 0; h < 5; ++h) {
        headers.push_back("h" + std::to_string(h) + ".h");
        dir.Write(headers.back(), gen.Generate(100 + h, 300).Bytes);
    }
    // Names in several spellings, some repeated: a table keeps a spelling again once more
    // than three spellings of it stand before it, so repeats must reach the tables as read.
    // Lower-case macros named like the documents' functions take them out of the lists.
    headers.push_back("case.h");
    dir.Write(headers.back(),
              "#define ab 1\n#define Ab 1\n#define aB 1\n#define AB 1\n#define ab 2\n"
              "#define aB 2\n#define func_f1_1 1\n#define FUNC_F2_2 1\n"
              "typedef int ab;\ntypedef int AB;\ntypedef int ab;\nextern int \x83\x5c, ab, ab;\n"
              "/* \x83\x5c\x81\x5b\x83\x67 */ enum { ab, Ab, AB, ab };\n");
    std::mt19937 rng(7);
    std::vector<std::string> sources;
    for (int f = 0; f < 12; ++f) {
        std::string text;
        for (int k = 0; k < 4; ++k)
            text += "#include \"" + headers[rng() % headers.size()] + "\"\r\n";
        text += "#include \"case.h\"\r\n#include \"missing.h\"\r\n#include \"\"\r\n";
        sources.push_back(
            dir.Write("s" + std::to_string(f) + ".c", text + gen.Generate(f, 400).Bytes));
    }

    const Analysed plain = LoadAll(sources, nullptr);
    IncludeCache cache;
    const Analysed cached = LoadAll(sources, &cache);
    for (size_t i = 0; i < sources.size(); ++i) {
        const DocumentState& a = *plain.Docs[i];
        const DocumentState& b = *cached.Docs[i];
        EXPECT_EQ(a.MacroNames.Words(), b.MacroNames.Words()) << sources[i];
        EXPECT_EQ(a.TypeNames.Words(), b.TypeNames.Words()) << sources[i];
        EXPECT_EQ(a.ExternNames.Words(), b.ExternNames.Words()) << sources[i];
        EXPECT_EQ(a.FuncList, b.FuncList) << sources[i];
        EXPECT_EQ(a.IncludeFiles, b.IncludeFiles) << sources[i];
    }
    EXPECT_EQ(TreeRows(plain), TreeRows(cached));
    // Both against the tables built name by name, each added to its table in turn.
    for (size_t i = 0; i < sources.size(); ++i) {
        DocumentState& doc = *plain.Docs[i];
        for (torvic::SortedWordList* list : {&doc.MacroNames, &doc.TypeNames, &doc.ExternNames}) {
            list->Clear();
            list->Add("000");
        }
        torvic::ScanMacroNames(doc, torvic::DocumentLines(doc));
        torvic::ScanTypeNames(doc, torvic::DocumentLines(doc));
        torvic::ScanExternNames(doc, torvic::DocumentLines(doc));
        for (const std::string& name : doc.IncludeFiles) {
            if (!torvic::ReadIncludeFile(doc, name)) continue;
            torvic::ScanMacroNames(doc, torvic::HeaderTable(doc));
            torvic::ScanTypeNames(doc, torvic::HeaderTable(doc));
            torvic::ScanExternNames(doc, torvic::HeaderTable(doc));
        }
        const DocumentState& b = *cached.Docs[i];
        EXPECT_EQ(doc.MacroNames.Words(), b.MacroNames.Words()) << sources[i];
        EXPECT_EQ(doc.TypeNames.Words(), b.TypeNames.Words()) << sources[i];
        EXPECT_EQ(doc.ExternNames.Words(), b.ExternNames.Words()) << sources[i];
    }
    // Each header that exists was scanned once for all 24 analyses.
    EXPECT_LE(cache.Scans(), static_cast<long long>(headers.size()));
    EXPECT_GT(cache.Reuses(), 100);
}

TEST(IncludeCache, AFileChangedOnDiskIsScannedAgain) {
    testsupport::TempDir dir;
    const std::string path = dir.Write("d.h", "#define AAAA 1\n");
    IncludeCache cache;
    auto macros = [&cache, &path] {
        const torvic::IncludedNames* names = cache.NamesOf(path);
        return names ? names->Macros : std::vector<std::string>{"(unreadable)"};
    };
    // Sets the modification time exactly, so that only the bytes tell two versions apart.
    auto stamp = [&path](const timespec& t) {
        const timespec times[2] = {t, t};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    stamp(now);
    EXPECT_EQ(macros(), (std::vector<std::string>{"AAAA"}));
    EXPECT_EQ(macros(), (std::vector<std::string>{"AAAA"}));
    EXPECT_EQ(cache.Scans(), 1);

    struct Step {
        const char* What;
        std::function<void()> Change;
        std::vector<std::string> Want;
    };
    const Step steps[] = {
        {"same size, same time, just written",
         [&] {
             dir.Write("d.h", "#define BBBB 1\n");
             stamp(now);
         },
         {"BBBB"}},
        {"longer", [&] { dir.Write("d.h", "#define CCCCC 1\n"); }, {"CCCCC"}},
        {"replaced by a rename",
         [&] {
             dir.Write("n.h", "#define DDDDD 1\n");
             std::filesystem::rename(dir.Path("n.h"), path);
         },
         {"DDDDD"}},
        {"removed", [&] { std::filesystem::remove(path); }, {"(unreadable)"}},
        {"made again", [&] { dir.Write("d.h", "#define EEEEE 1\n"); }, {"EEEEE"}},
    };
    for (const Step& s : steps) {
        s.Change();
        EXPECT_EQ(macros(), s.Want) << s.What;
    }

    // A file older than the clock's tick is answered without reading it again.
    const timespec old{now.tv_sec - 3600, 0};
    stamp(old);
    EXPECT_EQ(macros(), (std::vector<std::string>{"EEEEE"}));
    const long long scans = cache.Scans();
    EXPECT_EQ(macros(), (std::vector<std::string>{"EEEEE"}));
    EXPECT_EQ(cache.Scans(), scans);
    EXPECT_EQ(cache.NamesOf(dir.Dir()), nullptr);
}

}  // namespace
