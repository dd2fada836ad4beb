// torvic-cli calltree: the function tree of files opened and analysed as the editor's rebuild
// button does, its roots or one of them (or the tree of a selected name) expanded by levels.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analysis/CallTree.h"
#include "cli/CommandTable.h"
#include "cli/CutInput.h"
#include "platform/Encoding.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"

namespace {

constexpr const char* kUsage =
    "usage: torvic-cli calltree [--encoding=cp932] [--expand NAME | --selected NAME] "
    "[--levels N] FILE...\n";

struct Options {
    std::vector<std::string> Files;
    std::string Expand;
    std::string Selected;
    int Levels = 1;
    bool Cp932 = false;
};

bool ParseOptions(const cli::Args& args, Options& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--encoding=cp932") {
            o.Cp932 = true;
        } else if (a == "--encoding=utf-8" || a == "--encoding=utf8") {
            o.Cp932 = false;
        } else if (a == "--expand" && hasValue) {
            o.Expand = args[++i];
        } else if (a == "--selected" && hasValue) {
            o.Selected = args[++i];
        } else if (a == "--levels" && hasValue) {
            char* end = nullptr;
            const long n = std::strtol(args[i + 1].c_str(), &end, 10);
            if (*end != '\0' || n < 1 || n > torvic::kTreeLevelLimit) {
                std::fprintf(stderr, "torvic-cli calltree: --levels takes 1 to %d\n",
                             torvic::kTreeLevelLimit);
                return false;
            }
            o.Levels = static_cast<int>(n);
            ++i;
        } else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "torvic-cli calltree: unexpected argument \"%s\"\n", a.c_str());
            return false;
        } else {
            o.Files.push_back(a);
        }
    }
    if (o.Files.empty() || (!o.Expand.empty() && !o.Selected.empty())) {
        std::fputs(kUsage, stderr);
        return false;
    }
    return true;
}

std::string RowLine(const torvic::CallTreeNode& n) {
    const bool selected = n.Name == torvic::kSelectedRowName;
    return std::string(static_cast<size_t>(n.Level) * 3, ' ') + (n.Defined || selected ? "" : "*") +
           n.Name + " " + platform::ShownFileNameCp932(torvic::FileNamePart(n.File)) + " " +
           n.Lines + "\n";
}

// What a run builds: the documents, what the tree looks up in them, and the tree.
struct CallTreeRun {
    std::vector<std::unique_ptr<torvic::DocumentState>> Docs;
    std::vector<torvic::CallTreeDocument> Open;
    std::optional<torvic::CallTreeSources> Sources;
    torvic::CallTree Tree;
};

// torvic-cli ends right after a command's output, so a run's documents and tables are left
// to the end of the process rather than freed piece by piece (thousands of lines and names,
// a twentieth of the run). They stay reachable from here, so a leak checker counts them
// as memory in use, not as a leak.
CallTreeRun& KeptUntilExit() {
    static auto* const runs = new std::vector<std::unique_ptr<CallTreeRun>>();
    return *runs->emplace_back(std::make_unique<CallTreeRun>());
}

int RunCallTree(const cli::Args& args) {
    Options o;
    if (!ParseOptions(args, o)) return 2;
    CallTreeRun& run = KeptUntilExit();
    std::vector<std::unique_ptr<torvic::DocumentState>>& docs = run.Docs;
    std::vector<torvic::CallTreeDocument>& open = run.Open;
    // The editor opens a file once, whatever name it is given by: a file named twice (or by
    // two names) is read once, where it first stands, and the repeat is said.
    std::set<std::pair<unsigned long long, unsigned long long>> seen;
    for (const std::string& file : o.Files) {
        const platform::FileAttributes attrs = platform::GetFileAttributes(file);
        if (attrs.IsRegular && !seen.insert({attrs.Device, attrs.Inode}).second) {
            std::fprintf(stderr, "torvic-cli calltree: \"%s\" names a file given before; it is read once\n",
                         file.c_str());
            continue;
        }
        auto doc = std::make_unique<torvic::DocumentState>();
        // As the rebuild button leaves a document, edited or not: its function list is the
        // one loading makes, which no macro, type or external name changes, so a header named
        // like a lower-case macro stays listed as it is in the window.
        if (!torvic::LoadCallTreeDocument(*doc, file)) {
            std::fprintf(stderr, "torvic-cli calltree: cannot read \"%s\"\n", file.c_str());
            return 1;
        }
        std::error_code ec;
        const std::string caption = std::filesystem::absolute(file, ec).lexically_normal().string();
        open.push_back({doc.get(), ec ? file : caption});
        docs.push_back(std::move(doc));
    }
    torvic::CallTreeSources& sources = run.Sources.emplace(open);
    torvic::CallTree& tree = run.Tree;
    bool ok = true;
    if (!o.Selected.empty()) {
        // The name as MakeSList would find it on its definition's line in the active file.
        int line = 0;
        const int entry = sources.DefinitionEntry(0, o.Selected, false);
        if (entry >= 0) {
            line =
                std::max(0, sources.HeaderLineOf(0, docs[0]->FuncList[static_cast<size_t>(entry)]));
        }
        tree.BuildSelectedTree(open[0].Caption, o.Selected, line);
        ok = tree.ExpandNode(sources, 1, o.Levels);
    } else {
        tree.BuildRootTree(sources);
        if (!o.Expand.empty()) {
            int k = 0;
            while (k < static_cast<int>(tree.Nodes.size()) &&
                   tree.Nodes[static_cast<size_t>(k)].Name != o.Expand + "()") {
                ++k;
            }
            if (k == static_cast<int>(tree.Nodes.size())) {
                std::fprintf(stderr, "torvic-cli calltree: no root named \"%s\"\n",
                             o.Expand.c_str());
                return 1;
            }
            ok = tree.ExpandNode(sources, k, o.Levels);
        }
    }
    std::string out;
    for (const torvic::CallTreeNode& n : tree.Nodes) out += RowLine(n);
    const std::string bytes = o.Cp932 ? out : platform::Cp932ToUtf8(out);
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
        std::fprintf(stderr, "torvic-cli: cannot write the output\n");
        return 1;
    }
    if (!ok) {
        std::fprintf(stderr, "torvic-cli calltree: %s\n",
                     std::string(torvic::kTreeOverflowMessage).c_str());
    }
    bool cut = false;
    for (const auto& doc : docs) cut = cli::ReportCutInput(*doc, "calltree") || cut;
    return ok && !cut ? 0 : 1;
}

cli::RegisterCommand callTreeCommand(
    {"calltree",
     "calltree [--encoding=cp932] [--expand NAME | --selected NAME] [--levels N] FILE...\n"
     "                                       the function tree's rows (roots, or one expanded)",
     &RunCallTree});

}  // namespace
