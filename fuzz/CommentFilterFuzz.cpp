// Arbitrary file bytes through filter 1: the first byte picks the strip option and the file
// type; every line converts without reading past its end, and a line with nothing a comment
// is made of comes out unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "QuietDialogs.h"
#include "analysis/DocumentLoading.h"
#include "document/SourceFile.h"
#include "platform/DialogService.h"
#include "tools/CommentFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool strip = (data[0] & 1) != 0;
    const int fileType = (data[0] & 2) != 0 ? torvic::kTypeAsm : torvic::kTypeC;
    QuietDialogs dialogs;
    auto doc = std::make_unique<torvic::DocumentState>();
    doc->Dialogs = &dialogs;
    doc->FileType = fileType;
    doc->FilePath = "/fuzz/t.cs";
    torvic::LoadDocumentBytes(
        *doc, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), false);
    for (int line = 0; line <= doc->LastLine; ++line) {
        const std::string out = torvic::ConvertCommentLine(*doc, line, strip);
        const std::string& in = doc->Lines[static_cast<size_t>(line)];
        const bool plain =
            in.find_first_of(fileType == torvic::kTypeAsm ? "/*;" : "/*") == std::string::npos;
        if (plain && doc->LineCommentState[static_cast<size_t>(line)] != 1 && out != in)
            std::abort();
        if (in.empty() && !out.empty()) std::abort();
    }
    const std::string bytes = torvic::FilteredDocumentBytes(*doc, strip);
    if (torvic::StripHighBytes(bytes).size() > bytes.size()) std::abort();
    return 0;
}
