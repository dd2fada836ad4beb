// The undo ring of a document: line changes recorded before they are made, undone and
// redone group by group.
#include "document/Undo.h"

#include <algorithm>

#include "document/BraceDepths.h"
#include "document/CaretAndScroll.h"
#include "document/CommentStates.h"
#include "document/LineTable.h"

namespace torvic {

namespace {

constexpr int kBefore = 0;
constexpr int kAfter = 7;

std::uint16_t Next(std::uint16_t i) { return static_cast<std::uint16_t>((i + 1) % kUndoRecords); }
std::uint16_t Prev(std::uint16_t i) {
    return static_cast<std::uint16_t>((i + kUndoRecords - 1) % kUndoRecords);
}

// Slot `i` of the ring, grown to it: records are made in ring order, so the ring only ever
// grows by the next slot until it reaches kUndoRecords.
UndoRecord& SlotFor(DocumentState& doc, std::uint16_t i) {
    if (i >= doc.UndoRing.size()) doc.UndoRing.resize(static_cast<size_t>(i) + 1);
    return doc.UndoRing[i];
}

void StorePositions(DocumentState& doc, UndoRecord& r, int at) {
    if (doc.Selection.Start.Line != doc.Selection.End.Line) doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
    const int values[7] = {doc.TopLine,    doc.Caret.Row,    doc.Caret.Col, doc.Selection.Start.Line,
                           doc.Selection.End.Line, doc.Selection.Start.Col, doc.Selection.End.Col};
    std::copy(values, values + 7, r.UndoPos.begin() + at);
}

// The caret line a restore of these positions reaches in the document as it is now. A
// record made in the middle of a command may name a line past the current end; comparing
// with the unreachable line would make every Undo only move the caret, for ever.
int CaretLineOf(const DocumentState& doc, const UndoRecord& r, int at) {
    return std::clamp(r.UndoPos[at] + r.UndoPos[at + 1], 0, doc.LastLine);
}

void RestorePositions(DocumentState& doc, const UndoRecord& r, int at) {
    doc.TopLine = r.UndoPos[at];
    doc.Caret.Row = r.UndoPos[at + 1];
    if (doc.TopLine + doc.VisibleRows < doc.LastLine && doc.Caret.Row >= doc.VisibleRows) {
        doc.TopLine += doc.VisibleRows / 2;
        doc.Caret.Row -= doc.VisibleRows / 2;
    }
    doc.Caret.Col = r.UndoPos[at + 2];
    doc.Selection.Start.Line = r.UndoPos[at + 3];
    doc.Selection.End.Line = r.UndoPos[at + 4];
    doc.Selection.Start.Col = r.UndoPos[at + 5];
    doc.Selection.End.Col = r.UndoPos[at + 6];
    // A view left out of its range would be clamped by the window, shifting the caret off
    // the change, and the next Undo would only move to it again, for ever.
    KeepPositionsInside(doc);
}

// Empties the slot after the newest record: what was undone before a new change can no
// longer be redone.
void CutOffRedo(DocumentState& doc) {
    doc.UndoNext = Next(doc.UndoTop);
    UndoRecord& next = SlotFor(doc, doc.UndoNext);
    next.UndoState = 0;
    next.UndoGroup = 0;
}

// Gives the newest record and every live record of its group, back to the first record of
// another group, the stamp `group`: one undo step stays one step.
void MoveGroupOfTop(DocumentState& doc, std::uint32_t group) {
    std::uint16_t i = doc.UndoTop;
    const std::uint32_t old = UndoRecordAt(doc, i).UndoGroup;
    if (old == group) return;
    for (int n = 0; n < kUndoRecords; ++n, i = Prev(i)) {
        const UndoRecord& r = UndoRecordAt(doc, i);
        if (r.UndoState != 1 || r.UndoGroup != old) break;
        doc.UndoRing[i].UndoGroup = group;
    }
}

void RecomputeAfterReplay(DocumentState& doc) {
    RescanComments(doc, 0, doc.LastLine);
    ComputeNestDepth(doc, 0, doc.LastLine);
    SyncTopLine(doc);
}

// Puts a deleted line back; false when the line table has no room (the replay stops there
// rather than shift text without room).
bool Reinsert(DocumentState& doc, UndoRecord& r) {
    if (!AddLine(doc)) return false;
    InsertLineAt(doc, r.UndoLine, std::move(r.UndoText));
    r.UndoText.clear();
    return true;
}

// A record whose line lies outside the document cannot be replayed (the replay stops).
bool Replayable(const DocumentState& doc, const UndoRecord& r, bool inserting) {
    return r.UndoLine <= doc.LastLine + (inserting ? 1 : 0);
}

std::uint64_t NewVersion(DocumentState& doc) { return ++doc.LastVersionGiven; }

// After a replay: the document is modified unless the text is the one the file holds. A
// replay that stopped part way holds a text no version names.
void SetVersionAfterReplay(DocumentState& doc, bool complete, std::uint64_t version) {
    doc.TextVersion = complete ? version : NewVersion(doc);
    doc.Modified = doc.TextVersion != doc.SavedVersion;
    doc.NeedsRescan = true;
}

void Remove(DocumentState& doc, UndoRecord& r) {
    r.UndoText = doc.Lines[r.UndoLine];
    DeleteLine(doc, r.UndoLine);
}

}  // namespace

const UndoRecord& UndoRecordAt(const DocumentState& doc, int i) {
    static const UndoRecord kEmpty;
    return static_cast<size_t>(i) < doc.UndoRing.size() ? doc.UndoRing[static_cast<size_t>(i)]
                                                         : kEmpty;
}

void RecordUndo(DocumentState& doc, char kind, int line) {
    const UndoRecord& top = UndoRecordAt(doc, doc.UndoTop);
    // Successive changes to one line fold into the record made before the first of them.
    // Only a change folds: an inserted line after it must still be removable by undo. The
    // folded record joins the newest group, so a command that also inserts or deletes lines
    // after typing on this line is undone together with the line's old text, never half;
    // the records made together with it come along, so neither is its own command split.
    if (!doc.UndoSealed && kind == 'E' && top.UndoState == 1 && top.UndoKind == 'E' &&
        top.UndoLine == line) {
        MoveGroupOfTop(doc, doc.UndoGroupCounter);
        CutOffRedo(doc);
        doc.TextVersion = doc.UndoRing[doc.UndoTop].VersionAfter = NewVersion(doc);
        return;
    }
    doc.UndoSealed = false;
    doc.UndoTop = Next(doc.UndoTop);
    CutOffRedo(doc);
    UndoRecord& r = SlotFor(doc, doc.UndoTop);
    r.UndoGroup = doc.UndoGroupCounter;
    r.UndoKind = kind;
    r.UndoLine = static_cast<std::uint16_t>(line);
    StorePositions(doc, r, kBefore);
    std::copy(r.UndoPos.begin(), r.UndoPos.begin() + 7, r.UndoPos.begin() + kAfter);
    r.UndoState = 1;
    r.UndoText = kind == 'I' ? std::string() : doc.Lines[static_cast<size_t>(line)];
    r.VersionBefore = doc.TextVersion;
    doc.TextVersion = r.VersionAfter = NewVersion(doc);
}

void MarkTextSaved(DocumentState& doc) { doc.SavedVersion = doc.TextVersion; }

void MarkTextUnsaved(DocumentState& doc) { doc.SavedVersion = NewVersion(doc); }

void FinishUndo(DocumentState& doc) { StorePositions(doc, SlotFor(doc, doc.UndoTop), kAfter); }

void SealUndoStep(DocumentState& doc) {
    ++doc.UndoGroupCounter;
    doc.UndoSealed = true;
}

void Undo(DocumentState& doc) {
    std::uint16_t i = doc.UndoTop;
    if (i == doc.UndoNext || UndoRecordAt(doc, i).UndoState != 1) return;
    if (doc.CaretLine() != CaretLineOf(doc, UndoRecordAt(doc, i), kAfter)) {
        // Show where the last change was before undoing it.
        RestorePositions(doc, UndoRecordAt(doc, i), kAfter);
        RecomputeAfterReplay(doc);
        return;
    }
    const std::uint32_t group = UndoRecordAt(doc, i).UndoGroup;
    bool changed = false;
    bool complete = true;
    std::uint64_t version = doc.TextVersion;
    while (UndoRecordAt(doc, i).UndoGroup == group && UndoRecordAt(doc, i).UndoState == 1) {
        UndoRecord& r = doc.UndoRing[i];
        complete = false;
        if (!Replayable(doc, r, r.UndoKind == 'D')) break;
        if (r.UndoKind == 'E') {
            std::swap(doc.Lines[r.UndoLine], r.UndoText);
        } else if (r.UndoKind == 'I') {
            Remove(doc, r);
        } else if (!Reinsert(doc, r)) {
            break;
        }
        changed = complete = true;
        version = r.VersionBefore;
        r.UndoState = 2;
        RestorePositions(doc, r, kBefore);
        i = Prev(i);
        doc.UndoTop = i;
    }
    if (changed) SetVersionAfterReplay(doc, complete, version);
    RecomputeAfterReplay(doc);
}

void Redo(DocumentState& doc) {
    const std::uint16_t p = Next(doc.UndoTop);
    if (UndoRecordAt(doc, p).UndoState != 2) return;
    if (doc.CaretLine() != CaretLineOf(doc, UndoRecordAt(doc, p), kBefore)) {
        RestorePositions(doc, UndoRecordAt(doc, p), kBefore);
        RecomputeAfterReplay(doc);
        return;
    }
    const std::uint32_t group = UndoRecordAt(doc, p).UndoGroup;
    bool changed = false;
    bool complete = true;
    std::uint64_t version = doc.TextVersion;
    for (std::uint16_t i = p;
         UndoRecordAt(doc, i).UndoGroup == group && UndoRecordAt(doc, i).UndoState == 2;
         i = Next(i)) {
        UndoRecord& r = doc.UndoRing[i];
        complete = false;
        if (!Replayable(doc, r, r.UndoKind == 'I')) break;
        if (r.UndoKind == 'E') {
            std::swap(doc.Lines[r.UndoLine], r.UndoText);
        } else if (r.UndoKind == 'I') {
            if (!Reinsert(doc, r)) break;
        } else {
            Remove(doc, r);
        }
        changed = complete = true;
        version = r.VersionAfter;
        r.UndoState = 1;
        RestorePositions(doc, r, kAfter);
        doc.UndoTop = i;
    }
    if (changed) SetVersionAfterReplay(doc, complete, version);
    RecomputeAfterReplay(doc);
}

}  // namespace torvic
