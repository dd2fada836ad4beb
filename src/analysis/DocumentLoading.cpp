// Loading a document: the model reads and splits its file, the analysis pass follows; and
// reading a file again after another program changed it.
#include "analysis/DocumentLoading.h"

#include <algorithm>

#include "analysis/CScanner.h"
#include "document/CaretAndScroll.h"
#include "document/DiskChanges.h"
#include "document/SourceFile.h"

namespace torvic {

bool LoadDocument(DocumentState& doc, const std::string& path) {
    if (!ReadDocument(doc, path)) return false;
    AnalyseSource(doc);
    FinishLoading(doc);
    return true;
}

void LoadDocumentBytes(DocumentState& doc, std::string_view bytes, bool moreAfterLimit) {
    FillDocument(doc, bytes, moreAfterLimit);
    AnalyseSource(doc);
    FinishLoading(doc);
}

bool ReloadDocument(DocumentState& doc) {
    int caretLine = 0;
    if (!EmptyForReading(doc, caretLine)) return false;
    const bool loaded = LoadDocument(doc, doc.FilePath);
    GoToLine(doc, std::min(caretLine, doc.LastLine));
    return loaded;
}

}  // namespace torvic
