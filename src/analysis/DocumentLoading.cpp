// Loading a document: the model reads and splits its file, the analysis pass follows; and
// reading a file again after another program changed it.
#include "analysis/DocumentLoading.h"

#include <algorithm>

#include <memory>

#include "analysis/CScanner.h"
#include "document/BraceDepths.h"
#include "document/CaretAndScroll.h"
#include "document/CommentStates.h"
#include "document/DiskChanges.h"
#include "document/DocumentView.h"
#include "document/LineTable.h"
#include "document/SourceFile.h"
#include "document/Undo.h"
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

namespace {

// Puts the lines of `fresh` in place of the document's as one undo step: only the lines
// between the common head and the common tail are recorded. False, with nothing changed,
// when that takes more records than the undo ring holds.
bool ReplaceLinesUndoably(DocumentState& doc, const DocumentState& fresh) {
    const int oldCount = doc.LastLine + 1;
    const int newCount = fresh.LastLine + 1;
    int head = 0;
    while (head < oldCount && head < newCount && doc.Lines[static_cast<size_t>(head)] == fresh.Lines[static_cast<size_t>(head)])
        ++head;
    int tail = 0;
    while (tail < oldCount - head && tail < newCount - head &&
           doc.Lines[static_cast<size_t>(oldCount - 1 - tail)] ==
               fresh.Lines[static_cast<size_t>(newCount - 1 - tail)])
        ++tail;
    const int oldMiddle = oldCount - head - tail;
    const int newMiddle = newCount - head - tail;
    if (std::max(oldMiddle, newMiddle) >= kUndoRecords - 1) return false;
    if (oldMiddle == 0 && newMiddle == 0) return true;
    SealUndoStep(doc);
    const int both = std::min(oldMiddle, newMiddle);
    for (int i = 0; i < both; ++i) {
        const int line = head + i;
        RecordUndo(doc, 'E', line);
        doc.Lines[static_cast<size_t>(line)] = fresh.Lines[static_cast<size_t>(line)];
    }
    for (int i = both; i < newMiddle; ++i) {
        const int line = head + i;
        if (!AddLine(doc)) break;  // the fresh text has no more lines than the table holds
        RecordUndo(doc, 'I', line);
        InsertLineAt(doc, line, fresh.Lines[static_cast<size_t>(line)]);
    }
    for (int i = both; i < oldMiddle; ++i) {
        RecordUndo(doc, 'D', head + both);
        DeleteLine(doc, head + both);
    }
    FinishUndo(doc);
    SealUndoStep(doc);
    return true;
}

}  // namespace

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
    // The selection may name lines the new text does not have.
    doc.Selection.Start.Line = doc.Selection.End.Line = caretLine;
    doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
    if (!ReplaceLinesUndoably(doc, *fresh)) {
        // Too many lines changed for the undo ring: the old text cannot come back.
        int ignored = 0;
        if (!EmptyForReading(doc, ignored)) return false;
        SetLastLine(doc, fresh->LastLine);
        for (int i = 0; i <= fresh->LastLine; ++i)
            doc.Lines[static_cast<size_t>(i)] = std::move(fresh->Lines[static_cast<size_t>(i)]);
    }
    static_cast<DocumentFile&>(doc) = *fresh;
    std::fill(doc.LineChanged.begin(), doc.LineChanged.end(), 0);
    doc.Modified = doc.Origin == TextOrigin::ConvertedFromUtf8;
    if (doc.Modified) {
        MarkTextUnsaved(doc);
    } else {
        MarkTextSaved(doc);
    }
    RescanComments(doc, 0, doc.LastLine);
    ComputeNestDepth(doc, 0, doc.LastLine);
    AnalyseSource(doc);
    GoToLine(doc, std::min(caretLine, doc.LastLine));
    if (doc.View) doc.View->SetTypeLabel(StatusTypeLabel(doc));
    return true;
}

}  // namespace torvic
