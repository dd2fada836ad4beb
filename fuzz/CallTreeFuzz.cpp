// Arbitrary bytes as two open documents through the function tree: the call index, the
// roots, every root expanded by a level count from the input, collapsing, and the tree of a
// selected name.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "QuietDialogs.h"
#include "analysis/CallTree.h"
#include "analysis/DocumentLoading.h"
#include "document/SourceFile.h"
#include "platform/DialogService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietDialogs dialogs(true);
    if (size < 2) return 0;
    const int levels = 1 + data[0] % 10;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    // The first 0xFF byte divides the two documents.
    const size_t cut = std::min(bytes.find('\xff'), bytes.size());
    const std::string_view parts[] = {bytes.substr(0, cut),
                                      cut < bytes.size() ? bytes.substr(cut + 1) : ""};
    std::vector<std::unique_ptr<torvic::DocumentState>> docs;
    std::vector<torvic::CallTreeDocument> open;
    for (int i = 0; i < 2; ++i) {
        auto doc = std::make_unique<torvic::DocumentState>();
        doc->Dialogs = &dialogs;
        doc->FileDir = "/nonexistent-torvic-fuzz/";
        doc->FileType = (data[0] >> 4) & 1 ? torvic::kTypeCpp : torvic::kTypeC;
        doc->FilePath = i == 0 ? "/fuzz/a.c" : "/fuzz/b.c";
        torvic::LoadDocumentBytes(*doc, parts[i], false);
        open.push_back({doc.get(), doc->FilePath});
        docs.push_back(std::move(doc));
    }
    torvic::CallTreeSources sources(open);
    torvic::CallTree tree;
    tree.BuildRootTree(sources);
    for (int k = static_cast<int>(tree.Nodes.size()) - 1; k >= 0; --k) {
        if (!tree.ToggleNode(sources, k, levels)) break;
    }
    if (!tree.Nodes.empty()) tree.CollapseNode(0);
    for (int k = 0; k < static_cast<int>(tree.Nodes.size()); ++k) {
        (void)tree.CallPositionDocument({"/fuzz/a.c", "/fuzz/b.c"}, k);
        (void)tree.CallPositionLine(k);
    }
    if (!docs[0]->FuncList.empty()) {
        tree.BuildSelectedTree("/fuzz/a.c", torvic::HeaderName(docs[0]->FuncList[0]), 0);
        tree.ToggleNode(sources, 1, levels);
    }
    return 0;
}
