// Loading a document: the model reads and splits its file, the analysis pass follows; and
// reading a file again after another program changed it.
#include "analysis/DocumentLoading.h"

#include <algorithm>

#include <memory>

#include "analysis/CScanner.h"
#include "document/CaretAndScroll.h"
#include "document/DiskChanges.h"
#include "document/DocumentView.h"
#include "document/SourceFile.h"
#include "platform/DialogService.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"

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
    // Read aside first: a file that cannot be read leaves the document as it was.
    const platform::FileAttributes attrs = platform::GetFileAttributes(doc.FilePath);
    if (!attrs.Exists || attrs.IsDirectory) {
        DialogsOf(doc).ShowMessage("ファイルを開けません\n" + platform::ShownFileName(doc.FilePath),
                                   "ファイルオープン");
        return false;
    }
    auto fresh = std::make_unique<DocumentState>();
    static_cast<DocumentFile&>(*fresh) = doc;
    fresh->Dialogs = doc.Dialogs;
    fresh->Truncated = fresh->CutAtSize = false;
    fresh->FileType = ClassifyFileName(doc.FilePath);
    if (!ReadDocument(*fresh, doc.FilePath)) return false;
    FinishLoading(*fresh);

    const int caretLine = doc.CaretLine();
    TakeTextReadAgain(doc, *fresh);
    RecomputeAll(doc);
    GoToLine(doc, std::min(caretLine, doc.LastLine));
    if (doc.View) doc.View->SetTypeLabel(StatusTypeLabel(doc));
    return true;
}

}  // namespace torvic
