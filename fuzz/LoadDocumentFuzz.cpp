// Arbitrary file bytes through the encoding guess, loading, the comment scan and word
// classification.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "QuietDialogs.h"
#include "analysis/DocumentLoading.h"
#include "document/CommentStates.h"
#include "document/ShiftJis.h"
#include "document/SourceEncoding.h"
#include "document/SourceFile.h"
#include "document/WordsAtCaret.h"
#include "platform/DialogService.h"
#include "platform/Encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietDialogs dialogs;
    auto doc = std::make_unique<torvic::DocumentState>();
    doc->Dialogs = &dialogs;
    // The first byte picks the type the name would have given.
    doc->FileType = size > 0 ? data[0] % 5 : torvic::kTypeC;
    doc->NumberHighlight = size > 1 && (data[1] & 1);
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Every file is looked at before it loads; a UTF-8 one loads converted, as when the user
    // converts it.
    std::string converted;
    if (torvic::IsUtf8Source(bytes)) {
        converted = platform::Utf8ToCp932(bytes);
        bytes = converted;
    }
    torvic::LoadDocumentBytes(*doc, bytes, false);
    torvic::RescanComments(*doc, 0, doc->LastLine);
    torvic::RescanComments(*doc, doc->LastLine / 2, doc->LastLine / 2);
    for (int i = 0; i <= doc->LastLine; ++i) {
        const std::string& line = doc->Lines[static_cast<size_t>(i)];
        size_t p = 0;
        while (p < line.size()) {
            size_t e = p;
            while (e < line.size() && torvic::IsIdentByte(static_cast<unsigned char>(line[e]))) ++e;
            if (e > p) {
                torvic::ClassifyWord(*doc, std::string_view(line).substr(p, e - p));
                p = e;
            } else {
                ++p;
            }
        }
        // Word helpers at every caret column of the first lines.
        if (i < 4) {
            doc->TopLine = i;
            doc->Caret.Row = 0;
            for (int col = 1; col <= static_cast<int>(line.size()) + 1; ++col) {
                doc->Caret.Col = col;
                torvic::WordBeforeCaret(*doc);
                doc->Selection.Start.Line = doc->Selection.End.Line = i;
                doc->Selection.Start.Col = doc->Selection.End.Col = col;
                torvic::CallNameAtCaret(*doc);
            }
        }
    }
    torvic::DocumentBytes(*doc);
    return 0;
}
