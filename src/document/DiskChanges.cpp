// Noticing files changed on disk by other programs, the questions before a save and at a
// window's activation, and reading a changed file again.
#include "document/DiskChanges.h"

#include <algorithm>

#include "document/LineTable.h"
#include "document/SourceFile.h"
#include "document/Undo.h"
#include "platform/DialogService.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"

namespace torvic {

namespace {

constexpr const char* kSaveCaption = "上書き保存";
constexpr const char* kActivationCaption = "ファイルの変更";

DiskChange Compare(const DocumentState& doc, const FileVersion& now) {
    // A version of another name (the document was saved under a new one since) says nothing
    // about this file.
    if (doc.VersionOnDisk.Path.empty() || doc.VersionOnDisk.Path != doc.FilePath)
        return DiskChange::None;
    if (now == doc.VersionOnDisk) return DiskChange::None;
    return now.Exists ? DiskChange::Changed : DiskChange::Vanished;
}

std::string Shown(const DocumentState& doc) { return platform::ShownFileName(doc.FilePath); }

void ForgetUndoHistory(DocumentState& doc) {
    doc.UndoRing.clear();
    doc.UndoRing.shrink_to_fit();
    doc.UndoTop = 0;
    doc.UndoNext = 0;
}

}  // namespace

FileVersion VersionOf(const std::string& path, const platform::FileAttributes& attrs) {
    FileVersion v;
    v.Path = path;
    if (!attrs.Exists) return v;
    v.Exists = true;
    v.Size = attrs.Size;
    v.ModifiedSeconds = attrs.ModifiedSeconds;
    v.ModifiedNanoseconds = attrs.ModifiedNanoseconds;
    v.Device = attrs.Device;
    v.Inode = attrs.Inode;
    return v;
}

FileVersion VersionOnDiskNow(const std::string& path) {
    return VersionOf(path, platform::GetFileAttributes(path));
}

void RememberVersionRead(DocumentState& doc, const std::string& path,
                         const platform::FileAttributes& attrs) {
    doc.VersionOnDisk = VersionOf(path, attrs);
    doc.VersionReported = {};
}

void RememberVersionSaved(DocumentState& doc) {
    doc.VersionOnDisk = VersionOnDiskNow(doc.FilePath);
    doc.VersionReported = {};
}

DiskChange DiskChangeOf(const DocumentState& doc) {
    return Compare(doc, VersionOnDiskNow(doc.FilePath));
}

bool ConfirmSaveOverDiskChange(DocumentState& doc) {
    for (;;) {
        const FileVersion now = VersionOnDiskNow(doc.FilePath);
        // A file there that the document holds no version of (a new document's name, taken
        // by another program since) is another program's as much as a changed one.
        const bool unknown = doc.VersionOnDisk.Path != doc.FilePath;
        const DiskChange change =
            unknown ? (now.Exists ? DiskChange::Changed : DiskChange::None) : Compare(doc, now);
        switch (change) {
            case DiskChange::Changed:
                if (!DialogsOf(doc).AskOkCancel(
                        Shown(doc) + " は他のプログラムで変更されています。上書きしますか？",
                        kSaveCaption)) {
                    return false;
                }
                break;
            case DiskChange::Vanished:
                DialogsOf(doc).ShowMessage(
                    Shown(doc) + " はディスクにありません。新しく保存します。", kSaveCaption);
                break;
            case DiskChange::None:
                return true;
        }
        // The answer is about the file as it was when asked: another program may have acted
        // while the question was shown, and what it made is asked about in turn.
        if (VersionOnDiskNow(doc.FilePath) == now) return true;
    }
}

bool OfferReloadAfterDiskChange(DocumentState& doc) {
    const FileVersion now = VersionOnDiskNow(doc.FilePath);
    const DiskChange change = Compare(doc, now);
    if (change == DiskChange::None || now == doc.VersionReported) return false;
    // Noted before asking: the question itself takes the window from the front and gives it
    // back, which must not ask again.
    doc.VersionReported = now;
    if (change == DiskChange::Vanished) {
        DialogsOf(doc).ShowMessage(Shown(doc) + " はディスクにありません。", kActivationCaption);
        return false;
    }
    // Read again, the document's own changes stay one undo away.
    const std::string own = doc.Modified ? "この文書の変更は保存されていません。"
                                           "再読込のあとも、元に戻すでこの文書に戻せます。"
                                         : "";
    return DialogsOf(doc).AskBetween(Shown(doc) + " は他のプログラムで変更されました。" + own,
                                     kActivationCaption, "再読込", "無視");
}

namespace {

// Puts the lines of `fresh` in place of the document's as one undo step: only the lines
// between the common head and the common tail are recorded. False, with nothing changed,
// when that takes more records than the undo ring holds.
bool ReplaceLinesUndoably(DocumentState& doc, const DocumentState& fresh) {
    const int oldCount = doc.LastLine + 1;
    const int newCount = fresh.LastLine + 1;
    int head = 0;
    while (head < oldCount && head < newCount &&
           doc.Lines[static_cast<size_t>(head)] == fresh.Lines[static_cast<size_t>(head)])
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

void TakeTextReadAgain(DocumentState& doc, DocumentState& fresh) {
    // The selection may name lines the new text does not have.
    doc.Selection.Start.Line = doc.Selection.End.Line = doc.CaretLine();
    doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
    if (!ReplaceLinesUndoably(doc, fresh)) {
        // Too many lines changed for the undo ring: the old text cannot come back.
        ForgetUndoHistory(doc);
        for (int i = 0; i <= doc.LastLine; ++i) doc.Lines[static_cast<size_t>(i)].clear();
        doc.LastLine = 0;
        SetLastLine(doc, fresh.LastLine);
        for (int i = 0; i <= fresh.LastLine; ++i)
            doc.Lines[static_cast<size_t>(i)] = std::move(fresh.Lines[static_cast<size_t>(i)]);
    }
    static_cast<DocumentFile&>(doc) = fresh;
    std::fill(doc.LineChanged.begin(), doc.LineChanged.end(), 0);
    doc.Modified = doc.Origin == TextOrigin::ConvertedFromUtf8;
    if (doc.Modified) {
        MarkTextUnsaved(doc);
    } else {
        MarkTextSaved(doc);
    }
}

}  // namespace torvic
