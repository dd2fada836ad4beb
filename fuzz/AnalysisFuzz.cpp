// Arbitrary bytes through the analysis pass: comment states, depths (full, incremental and
// shifted), the function list with its jumps and selections, and the symbol scanners over
// the same bytes read as an included header.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "QuietDialogs.h"
#include "analysis/CScanner.h"
#include "analysis/DocumentLoading.h"
#include "analysis/SymbolTables.h"
#include "document/BraceDepths.h"
#include "document/CleanLine.h"
#include "document/CommentStates.h"
#include "document/SourceFile.h"
#include "platform/DialogService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietDialogs dialogs(true);
    auto doc = std::make_unique<torvic::DocumentState>();
    doc->Dialogs = &dialogs;
    // No included file can be opened from here.
    doc->FileDir = "/nonexistent-torvic-fuzz/";
    doc->FileType = size > 0 && (data[0] & 1) ? torvic::kTypeCpp : torvic::kTypeC;
    doc->VisibleRows = size > 1 ? data[1] % 40 : 20;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    torvic::LoadDocumentBytes(*doc, bytes, false);

    // A second pass sees the symbols of the first.
    doc->NeedsRescan = true;
    torvic::RefreshAnalysis(*doc);

    const int mid = doc->LastLine / 2;
    doc->Lines[static_cast<size_t>(mid)] += "{";
    torvic::RescanComments(*doc, mid, mid + 1);
    torvic::ComputeNestDepth(*doc, mid, mid + 1);
    torvic::ShiftNestDepth(*doc, mid, -1);

    const int entries = static_cast<int>(doc->FuncList.size());
    for (int e = 0; e < entries && e < 8; ++e) {
        torvic::JumpToFunction(*doc, e, false);
        torvic::SelectFunctionBody(*doc, e);
    }
    torvic::ExportFunctionList(*doc);
    for (int i = 0; i <= doc->LastLine; ++i) {
        const std::string& line = doc->Lines[static_cast<size_t>(i)];
        torvic::IsFunctionHeader(*doc, torvic::CleanLine(line, false, false));
        torvic::FindKeyword(line, "struct");
    }

    torvic::SplitHeaderBytes(*doc, bytes);
    const torvic::LineTable header = torvic::HeaderTable(*doc);
    torvic::ScanMacroNames(*doc, header);
    torvic::ScanTypeNames(*doc, header);
    torvic::ScanExternNames(*doc, header);
    return 0;
}
