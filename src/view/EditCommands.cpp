// The editing commands beyond typing: deletions and joins, line breaks, word and line
// deletion, the selection, cut, copy and paste, indentation and the line commands.
#include "view/EditCommands.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "document/BraceDepths.h"
#include "document/CaretAndScroll.h"
#include "document/CommentStates.h"
#include "document/LineTable.h"
#include "document/ShiftJis.h"
#include "document/TextEdits.h"
#include "document/Undo.h"
#include "platform/Clipboard.h"
#include "platform/DialogService.h"
#include "platform/Encoding.h"
#include "view/CaretPlacement.h"
#include "view/EditEffects.h"
#include "view/ScreenColumns.h"
#include "view/TextPaneKeys.h"
#include "view/TextPanePainter.h"

namespace torvic {

namespace {

constexpr std::string_view kLineEnd = "\r\n";  // clipboard lines end as other programs expect
constexpr int kFunctionPasteRow = 5;           // a function paste shows its line on this row

void SelectionToCaret(DocumentState& doc) {
    doc.Selection.Start.Line = doc.Selection.End.Line = doc.CaretLine();
    doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
}

// Lines u .. v - 1 of a line selection.
struct LineRange {
    int First;
    int End;
};
LineRange SelectedLines(const DocumentState& doc) {
    const int u = std::clamp(std::min(doc.Selection.Start.Line, doc.Selection.End.Line), 0, doc.LastLine);
    const int v = std::clamp(std::max(doc.Selection.Start.Line, doc.Selection.End.Line), u, doc.LastLine + 1);
    return {u, v};
}

// Bytes a .. b of a column selection, widened to whole double-byte characters and kept
// inside the line; empty (a > b) when the selection lies past the end.
struct ColumnRange {
    int Line;
    int First;
    int Last;
    bool Empty() const { return First > Last; }
    size_t Count() const { return Empty() ? 0 : static_cast<size_t>(Last - First + 1); }
};
ColumnRange SelectedColumns(const DocumentState& doc) {
    const int line = std::clamp(doc.Selection.Start.Line, 0, doc.LastLine);
    const std::string& text = doc.Lines[static_cast<size_t>(line)];
    int a = std::max(1, std::min(doc.Selection.Start.Col, doc.Selection.End.Col));
    int b = std::min(std::max(doc.Selection.Start.Col, doc.Selection.End.Col) - 1, static_cast<int>(text.size()));
    if (a <= b) {
        if (OnTrailByte(text, a)) --a;
        if (RoleOfByte(text, static_cast<size_t>(b - 1)) == ByteRole::Lead) ++b;
    }
    return {line, a, b};
}

// Deletes lines u .. v - 1 with their undo records; their text, each line with CR LF, goes
// to `text` when given.
void DeleteLines(DocumentState& doc, LineRange range, std::string* text) {
    for (int k = range.First; k < range.End; ++k) {
        if (text) {
            *text += doc.Lines[static_cast<size_t>(range.First)];
            *text += kLineEnd;
        }
        RemoveLine(doc, range.First);
        if (k == range.First) {
            // The first record keeps the caret where the user had it; the later ones see it
            // at the start of the line that slides up, which matches their text. The view
            // stays where it is while that line is on screen.
            const int u = std::min(range.First, doc.LastLine);
            if (u >= doc.TopLine && u - doc.TopLine <= doc.VisibleRows) {
                doc.Caret.Row = u - doc.TopLine;
            } else {
                ShowCaretLine(doc, u, doc.Caret.Row);
            }
            doc.Caret.Col = 1;
        }
    }
}

// After whole lines went: the caret to column 1 of the line that took the first one's
// place, the view kept filled.
void CaretAfterLineDeletion(DocumentState& doc, int u) {
    if (u < doc.TopLine) {
        doc.TopLine = u;
        doc.Caret.Row = 0;
    } else if (u - doc.TopLine > doc.VisibleRows) {
        ShowCaretLine(doc, u, doc.VisibleRows / 2);
    } else {
        doc.Caret.Row = u - doc.TopLine;
    }
    doc.Selection.Start.Line = doc.Selection.End.Line = u;
    KeepViewFilled(doc);
    doc.Caret.Col = 1;
    doc.Selection.Start.Col = doc.Selection.End.Col = 1;
}

// A column selection on another line than the caret's brings the caret there first, so the
// text goes where the user sees the caret afterwards.
void CaretToSelectionLine(DocumentState& doc, int line) {
    if (line == doc.CaretLine()) return;
    ShowCaretLine(doc, line, doc.Caret.Row);
    doc.Caret.Col = doc.Selection.End.Col;
    KeepCaretInsideLine(doc);
}

// The selected bytes go; an empty range still counts as a change of its line.
void EraseColumns(DocumentState& doc, const ColumnRange& r) {
    EraseBytes(doc, r.Line, r.Empty() ? 1 : r.First, r.Count());
}

size_t LeadingTabs(std::string_view text, size_t limit) {
    size_t n = 0;
    while (n < text.size() && n < limit && text[n] == '\t') ++n;
    return n;
}

// Delete at the end of a line: the next line joins this one, losing as many of its leading
// TABs as this line has bytes. At the end of the last line only the repaint happens.
void JoinNextLine(DocumentState& doc) {
    const int line = doc.CaretLine();
    if (line < doc.LastLine) {
        JoinLines(doc, line, JoinRecords::RemovedLineFirst);
        if (doc.LastLine < doc.TopLine + doc.VisibleRows && doc.TopLine > 0) {
            ++doc.Caret.Row;
            --doc.TopLine;
        }
        SelectionToCaret(doc);
        FinishUndo(doc);
    }
    RefreshLineStructure(doc, line, line + 2);
    UpdateLineScrollRange(doc);
    if (doc.LastLine < doc.VisibleRows) {
        SyncTopLine(doc);
    } else if (doc.TopLine + doc.VisibleRows < doc.LastLine) {
        if (doc.Caret.Row + 1 < doc.VisibleRows)
            ShiftRows(doc, false, doc.Caret.Row + 2, doc.VisibleRows);
        PaintRow(doc, doc.VisibleRows - 1);
        PaintRow(doc, doc.VisibleRows);
        PaintAllLineNumbers(doc);
    } else {
        SyncTopLine(doc);
    }
    PaintCaretRow(doc);
    DrawCaret(doc);
}

// Removes the character at `col` of the caret line (recorded for undo): a double-byte
// character whole, from either of its bytes. Returns what the removal may change beyond the
// line; the caret goes to the first byte of a double-byte character it stood inside.
EditEffects RemoveCharAt(DocumentState& doc, int col, bool wordRun) {
    const int line = doc.CaretLine();
    const std::string& text = LineText(doc, line);
    const int state = doc.LineCommentState[static_cast<size_t>(line)];
    EditEffects effects;
    const ByteRole role = RoleOfByte(text, static_cast<size_t>(col - 1));
    if (role != ByteRole::Single) {
        const int first = role == ByteRole::Trail ? col - 1 : col;
        EraseBytes(doc, line, first, 2);
        if (doc.Caret.Col > first) doc.Caret.Col = first;
        effects.CommentMarks = MarksMeet(text, first);
        return effects;
    }
    const auto x = static_cast<unsigned char>(text[static_cast<size_t>(col - 1)]);
    if (wordRun && IsIdentByte(x)) {
        size_t end = static_cast<size_t>(col - 1);
        while (end < text.size() && IsIdentByte(static_cast<unsigned char>(text[end]))) ++end;
        EraseBytes(doc, line, col, end - static_cast<size_t>(col - 1));
        effects.CommentMarks = MarksMeet(text, col);
        return effects;
    }
    effects = EffectsOfDeleting(text, col, state);
    EraseBytes(doc, line, col, 1);
    effects.CommentMarks = effects.CommentMarks || MarksMeet(text, col);
    return effects;
}

void FinishLineEdit(DocumentState& doc, int line, const EditEffects& effects) {
    SelectionToCaret(doc);
    FinishUndo(doc);
    ApplyEditEffects(doc, line, effects);
    PaintCaretRow(doc);
    DrawCaret(doc);
}

// Linux programs end lines with a lone LF; the paste rule breaks lines at CR.
std::string LoneLineFeedsToCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// The clipboard's text as CP932 bytes with CR LF line ends: the bytes of a copy made by
// this program as they are, another program's Unicode text converted; `replaced` counts
// the characters without a CP932 form.
std::string ClipboardBytes(const platform::Clipboard& clipboard, int& replaced) {
    replaced = 0;
    if (!clipboard.HasText()) return {};
    if (const std::optional<std::string> own = clipboard.Cp932Bytes()) {
        // Another program may put anything under our type: a lead byte without its second
        // byte would join whatever follows it into another character, so it becomes "?".
        std::string bytes = LoneLineFeedsToCrLf(*own);
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (!IsLeadByte(static_cast<unsigned char>(bytes[i]))) continue;
            if (i + 1 < bytes.size() && IsTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
                ++i;
            } else {
                bytes[i] = '?';
                ++replaced;
            }
        }
        return bytes;
    }
    return platform::Utf8ToCp932(LoneLineFeedsToCrLf(clipboard.Text()), &replaced);
}

void ReportReplacedCharacters(DocumentState& doc, int replaced) {
    if (replaced <= 0) return;
    DialogsOf(doc).ShowMessage("シフトJISで表せない文字が " + std::to_string(replaced) +
                                   " 個あったため、「?」に置き換えて貼り付けました",
                               "貼り付け");
}

}  // namespace

void PutOnClipboard(platform::Clipboard& clipboard, const std::string& cp932) {
    clipboard.SetText(platform::Cp932ToUtf8(cp932), cp932);
}

void DeleteForward(DocumentState& doc) {
    if (doc.HasSelection()) {
        DeleteSelection(doc);
        return;
    }
    ClampCaretCol(doc);
    const int line = doc.CaretLine();
    if (doc.Caret.Col > CaretLineLength(doc)) {
        JoinNextLine(doc);
        return;
    }
    const EditEffects effects = RemoveCharAt(doc, doc.Caret.Col, false);
    FinishLineEdit(doc, line, effects);
}

void DeleteBackward(DocumentState& doc) {
    if (doc.HasSelection()) {
        DeleteSelection(doc);
        return;
    }
    ClampCaretCol(doc);
    const int line = doc.CaretLine();
    if (doc.Caret.Col > 1) {
        // The removal is recorded with the caret after the character, where the user had it.
        const int col = doc.Caret.Col - 1;
        const EditEffects effects = RemoveCharAt(doc, col, false);
        doc.Caret.Col = std::min(doc.Caret.Col, col);
        FinishLineEdit(doc, line, effects);
        return;
    }
    if (line == 0) return;
    const int upperLength = LineLength(doc, line - 1);
    JoinLines(doc, line - 1, JoinRecords::KeptLineFirst);
    doc.Caret.Col = upperLength + 1;
    RefreshLineStructure(doc, line - 1, line + 2);
    if (doc.TopLine > 0) {
        // The view follows the join: the caret keeps its screen row.
        --doc.TopLine;
        UpdateLineScrollRange(doc);
        if (doc.LastLine < doc.VisibleRows || doc.LastLine < doc.TopLine + doc.Caret.Row) {
            SyncTopLine(doc);
        } else {
            ShiftRows(doc, true, 0, doc.Caret.Row);
            PaintRow(doc, 0);
        }
    } else {
        --doc.Caret.Row;
        UpdateLineScrollRange(doc);
        if (doc.LastLine < doc.VisibleRows) {
            RepaintAll(doc);
        } else {
            ShiftRows(doc, false, doc.Caret.Row + 2, doc.VisibleRows);
            PaintRow(doc, doc.VisibleRows);
            PaintRow(doc, doc.VisibleRows - 1);
        }
    }
    SelectionToCaret(doc);
    FinishUndo(doc);
    PaintAllLineNumbers(doc);
    PaintCaretRow(doc);
    DrawCaret(doc);
}

void BreakLine(DocumentState& doc) {
    if (!AddLine(doc)) return;
    const int line = doc.CaretLine();
    ClampCaretCol(doc);
    // Auto-indent copies the TABs that start the line before the caret; blanks are not copied.
    const size_t tabs = LeadingTabs(LineText(doc, line), static_cast<size_t>(doc.Caret.Col - 1));
    SplitLine(doc, line, doc.Caret.Col, std::string(tabs, '\t'));
    RefreshLineStructure(doc, line, line + 1);
    const bool scrolled = doc.Caret.Row >= doc.VisibleRows;
    if (scrolled) {
        ++doc.TopLine;
    } else {
        PaintRow(doc, doc.Caret.Row);
        ++doc.Caret.Row;
    }
    doc.Caret.Col = static_cast<int>(tabs) + 1;
    SelectionToCaret(doc);
    FinishUndo(doc);
    UpdateLineScrollRange(doc);
    if (scrolled) {
        ShiftRows(doc, false, 1, doc.VisibleRows);
        PaintRow(doc, doc.Caret.Row - 1);
        PaintAllLineNumbers(doc);
    } else if (doc.LastLine >= doc.VisibleRows &&
               doc.TopLine + doc.VisibleRows < doc.LastLine - 1) {
        ShiftRows(doc, true, doc.Caret.Row, doc.VisibleRows);
        PaintAllLineNumbers(doc);
    } else {
        SyncTopLine(doc);
    }
    PaintCaretRow(doc);
    DrawCaret(doc);
}

void DeleteWordForward(DocumentState& doc) {
    if (doc.HasSelection()) DropSelection(doc);
    ClampCaretCol(doc);
    if (doc.Caret.Col > CaretLineLength(doc)) {
        JoinNextLine(doc);
        return;
    }
    const int line = doc.CaretLine();
    const EditEffects effects = RemoveCharAt(doc, doc.Caret.Col, true);
    FinishLineEdit(doc, line, effects);
}

void DeleteWordBackward(DocumentState& doc) {
    if (doc.HasSelection()) DropSelection(doc);
    ClampCaretCol(doc);
    const int i = doc.Caret.Col - 1;
    if (i < 1) return;
    const int line = doc.CaretLine();
    const std::string& text = LineText(doc, line);
    EditEffects effects;
    if (RoleOfByte(text, static_cast<size_t>(i - 1)) == ByteRole::Single &&
        IsIdentByte(static_cast<unsigned char>(text[static_cast<size_t>(i - 1)]))) {
        // The run of word bytes that ends just before the caret. A trail byte may be a letter
        // or "_" ("テ" is 0x83 0x65): the run ends there, so no character is split.
        // A byte is a trail byte only after a lead byte, so the roles are worked out at the
        // run's edge alone and the walk stays linear.
        auto trailAt = [&text](int k) {
            if (k == 0) return false;
            const auto before = static_cast<unsigned char>(text[static_cast<size_t>(k - 1)]);
            return IsLeadByte(before) && RoleOfByte(text, static_cast<size_t>(k)) == ByteRole::Trail;
        };
        int first = i;
        while (first > 1 &&
               IsIdentByte(static_cast<unsigned char>(text[static_cast<size_t>(first - 2)])) &&
               !trailAt(first - 2))
            --first;
        EraseBytes(doc, line, first, static_cast<size_t>(i - first + 1));
        doc.Caret.Col = first;
        effects.CommentMarks = MarksMeet(text, first);
    } else {
        // Recorded with the caret where the user had it, then brought to the character.
        effects = RemoveCharAt(doc, i, false);
        doc.Caret.Col = std::min(doc.Caret.Col, i);
    }
    FinishLineEdit(doc, line, effects);
}

void DeleteSelection(DocumentState& doc) {
    if (!doc.HasSelection()) return;
    if (HasLineSelection(doc)) {
        const LineRange range = SelectedLines(doc);
        DeleteLines(doc, range, nullptr);
        CaretAfterLineDeletion(doc, range.First);
        FinishUndo(doc);
        MarkDocumentChanged(doc);
        RefreshLineStructure(doc, range.First - 1, range.End);
        UpdateLineScrollRange(doc);
        SyncTopLine(doc);
        return;
    }
    const ColumnRange r = SelectedColumns(doc);
    CaretToSelectionLine(doc, r.Line);
    if (r.Empty()) {
        // Past the end of the line there is nothing to delete.
        doc.Caret.Col = std::min(doc.Caret.Col, LineLength(doc, r.Line) + 1);
        SelectionToCaret(doc);
        PaintCaretRow(doc);
        return;
    }
    EraseColumns(doc, r);
    doc.Caret.Col = r.First;
    SelectionToCaret(doc);
    FinishUndo(doc);
    const auto at = static_cast<size_t>(r.Line);
    const bool hasNext = at + 1 < doc.LineCommentState.size();
    const std::int8_t depth = doc.LineNestDepth[at];
    const std::uint8_t state = doc.LineCommentState[at];
    const std::uint8_t nextState = hasNext ? doc.LineCommentState[at + 1] : 0;
    RefreshLineStructure(doc, r.Line, r.Line + 1);
    if (depth != doc.LineNestDepth[at] || state != doc.LineCommentState[at] ||
        (hasNext && nextState != doc.LineCommentState[at + 1])) {
        UpdateLineScrollRange(doc);
        SyncTopLine(doc);
    }
    PaintCaretRow(doc);
}

void DeleteSelectionForInsert(DocumentState& doc) {
    if (!doc.HasSelection()) return;
    if (HasLineSelection(doc)) {
        const LineRange range = SelectedLines(doc);
        DeleteLines(doc, range, nullptr);
        CaretAfterLineDeletion(doc, range.First);
    } else {
        const ColumnRange r = SelectedColumns(doc);
        CaretToSelectionLine(doc, r.Line);
        EraseColumns(doc, r);
        doc.Caret.Col = std::min(r.First, LineLength(doc, r.Line) + 1);
        SelectionToCaret(doc);
    }
    FinishUndo(doc);
    MarkDocumentChanged(doc);
}

void KeepViewFilled(DocumentState& doc) {
    if (doc.LastLine < doc.TopLine + doc.VisibleRows) {
        // The caret stays on its line while the view moves up to show a full pane.
        if (doc.LastLine < doc.VisibleRows) {
            doc.Caret.Row += doc.TopLine;
            doc.TopLine = 0;
        } else {
            doc.Caret.Row += doc.TopLine + doc.VisibleRows - doc.LastLine;
            doc.TopLine = doc.LastLine - doc.VisibleRows;
        }
    }
    if (doc.LastLine < doc.TopLine + doc.Caret.Row) --doc.Caret.Row;
    doc.Caret.Row = std::clamp(doc.Caret.Row, 0, std::max(0, doc.LastLine - doc.TopLine));
    doc.Selection.Start.Line = doc.Selection.End.Line = doc.CaretLine();
}

void CopySelection(DocumentState& doc, platform::Clipboard& clipboard) {
    if (!doc.HasSelection()) return;
    std::string text;
    if (HasLineSelection(doc)) {
        const LineRange range = SelectedLines(doc);
        for (int k = range.First; k < range.End; ++k) {
            text += doc.Lines[static_cast<size_t>(k)];
            text += kLineEnd;
        }
    } else {
        const ColumnRange r = SelectedColumns(doc);
        if (!r.Empty())
            text = doc.Lines[static_cast<size_t>(r.Line)].substr(static_cast<size_t>(r.First - 1),
                                                                 r.Count());
    }
    PutOnClipboard(clipboard, text);
}

void CutSelection(DocumentState& doc, platform::Clipboard& clipboard) {
    if (!doc.HasSelection() || !TakesEdits(doc)) return;
    std::string text;
    if (HasLineSelection(doc)) {
        const LineRange range = SelectedLines(doc);
        DeleteLines(doc, range, &text);
        PutOnClipboard(clipboard, text);
        CaretAfterLineDeletion(doc, range.First);
        FinishUndo(doc);
    } else {
        const ColumnRange r = SelectedColumns(doc);
        if (!r.Empty())
            text = doc.Lines[static_cast<size_t>(r.Line)].substr(static_cast<size_t>(r.First - 1),
                                                                 r.Count());
        CaretToSelectionLine(doc, r.Line);
        EraseColumns(doc, r);
        doc.Caret.Col = std::min(r.First, LineLength(doc, r.Line) + 1);
        SelectionToCaret(doc);
        FinishUndo(doc);
        PutOnClipboard(clipboard, text);
    }
    MarkDocumentChanged(doc);
    RescanComments(doc, 0, doc.LastLine);
    ComputeNestDepth(doc, 0, doc.LastLine);
    UpdateLineScrollRange(doc);
    SyncTopLine(doc);
}

TextInsertion InsertTextAtCaret(DocumentState& doc, std::string_view cp932) {
    TextInsertion result;
    std::vector<std::string> pieces(1);
    for (const char c : cp932) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\r') {
            pieces.emplace_back();
        } else if (b == '\t' || b >= 0x20) {
            pieces.back() += c;
        }
    }
    if (pieces.size() == 1 && pieces[0].empty()) return result;
    ClampCaretCol(doc);
    const int line = doc.CaretLine();
    const int col = doc.Caret.Col;
    // Copies: making room for new lines may move the line table.
    const auto split = static_cast<size_t>(col - 1);
    const std::string head = LineText(doc, line).substr(0, split);
    const std::string tail = LineText(doc, line).substr(split);
    // As many new lines as the line table has room for; the last of them takes the rest of
    // the caret line. A table that fills up says so (AddLine) and the paste stops there.
    const int wanted = static_cast<int>(pieces.size()) - 1;
    const int added = std::min(wanted, std::max(0, kMaxLines - 1 - doc.LastLine));
    // The new lines go in first and the caret line's change is recorded last, so that an
    // undo that the ring cannot hold whole still gives the caret line its text back first.
    int lastLength = 0;
    for (int j = 1; j <= added; ++j) {
        AddLine(doc);
        std::string piece = std::move(pieces[static_cast<size_t>(j)]);
        if (j == added) {
            lastLength = static_cast<int>(piece.size());
            piece += tail;
        }
        InsertLine(doc, line + j, std::move(piece));
    }
    if (added < wanted) {
        AddLine(doc);
        result.Complete = false;
    }
    ReplaceLine(doc, line, head + pieces[0] + (added == 0 ? tail : std::string()));
    if (added == 0) {
        doc.Caret.Col = col + static_cast<int>(pieces[0].size());
    } else {
        doc.Caret.Col = lastLength + 1;
        const int room = std::max(0, doc.VisibleRows - doc.Caret.Row);
        if (added <= room) {
            doc.Caret.Row += added;
        } else {
            doc.TopLine += added - room;
            doc.Caret.Row += room;
        }
    }
    FinishUndo(doc);
    result.Changed = true;
    return result;
}

void PasteClipboard(DocumentState& doc, platform::Clipboard& clipboard) {
    if (!TakesEdits(doc)) return;
    int replaced = 0;
    const std::string bytes = ClipboardBytes(clipboard, replaced);
    if (bytes.empty()) return;
    const bool hadSelection = doc.HasSelection();
    DeleteSelectionForInsert(doc);
    ClampCaretCol(doc);
    doc.Selection.Start.Line = doc.CaretLine();
    doc.Selection.Start.Col = doc.Caret.Col;
    const TextInsertion inserted = InsertTextAtCaret(doc, bytes);
    doc.Selection.End.Line = doc.CaretLine();
    if (doc.Selection.End.Line != doc.Selection.Start.Line) doc.Selection.Start.Col = doc.Caret.Col;
    doc.Selection.End.Col = doc.Caret.Col;
    // The newest record's after-state holds the pasted lines as a selection (shown by redo).
    if (inserted.Changed || hadSelection) FinishUndo(doc);
    SelectionToCaret(doc);
    RescanComments(doc, 0, doc.LastLine);
    ComputeNestDepth(doc, 0, doc.LastLine);
    UpdateLineScrollRange(doc);
    SyncTopLine(doc);
    ReportReplacedCharacters(doc, replaced);
}

namespace {

// Runs `edit` on every non-empty line of the line selection as one undo step of its own:
// typing just before or after it on one of its lines stays a step apart. A caret on an
// edited line moves with its character by `shift` bytes.
void EditSelectedLines(DocumentState& doc, LineRange range, void (*edit)(DocumentState&, int), int shift) {
    bool sealed = false;
    for (int k = range.First; k < range.End; ++k) {
        if (LineText(doc, k).empty()) continue;
        if (!sealed) SealUndoStep(doc);
        sealed = true;
        edit(doc, k);
        if (k == doc.CaretLine() && doc.Caret.Col > 1) doc.Caret.Col = std::max(1, doc.Caret.Col + shift);
    }
    if (!sealed) return;
    FinishUndo(doc);
    SealUndoStep(doc);
}

}  // namespace

void IndentLines(DocumentState& doc) {
    if (!HasLineSelection(doc) || !TakesEdits(doc)) return;
    EditSelectedLines(doc, SelectedLines(doc), &IndentLine, 1);
}

void UnindentLines(DocumentState& doc) {
    if (!HasLineSelection(doc) || !TakesEdits(doc)) return;
    const LineRange range = SelectedLines(doc);
    for (int k = range.First; k < range.End; ++k) {
        const std::string& text = LineText(doc, k);
        if (!text.empty() && text[0] != '\t') return;
    }
    EditSelectedLines(doc, range, &UnindentLine, -1);
}

void KillToLineEnd(DocumentState& doc) {
    if (doc.Caret.Col > CaretLineLength(doc)) return;
    DropSelection(doc);
    const int line = doc.CaretLine();
    EraseBytes(doc, line, doc.Caret.Col,
               static_cast<size_t>(CaretLineLength(doc) - doc.Caret.Col + 1));
    RefreshLineStructure(doc, line, line + 1);
    KeepViewFilled(doc);
    UpdateLineScrollRange(doc);
    SyncTopLine(doc);
    FinishUndo(doc);
}

void InsertBlankLine(DocumentState& doc) {
    if (!AddLine(doc)) return;
    const int line = doc.CaretLine();
    InsertLine(doc, line, std::string());
    RefreshLineStructure(doc, line, line + 1);
    doc.Caret.Col = 1;
    SelectionToCaret(doc);
    FinishUndo(doc);
    RepaintAll(doc);
    PaintCaretRow(doc);
}

void DeleteCaretLine(DocumentState& doc) {
    const int line = doc.CaretLine();
    RemoveLine(doc, line);
    RefreshLineStructure(doc, line, line + 1);
    KeepViewFilled(doc);
    KeepCaretInsideLine(doc);
    doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
    UpdateLineScrollRange(doc);
    SyncTopLine(doc);
    FinishUndo(doc);
}

void DuplicateCaretLine(DocumentState& doc) {
    if (!TakesEdits(doc) || !AddLine(doc)) return;
    const int line = doc.CaretLine();
    DuplicateLine(doc, line);
    if (doc.Caret.Row < doc.VisibleRows) {
        ++doc.Caret.Row;
    } else {
        ++doc.TopLine;
    }
    RefreshLineStructure(doc, line, line + 1);
    doc.Caret.Col = 1;
    SelectionToCaret(doc);
    FinishUndo(doc);
    RepaintAll(doc);
    PaintCaretRow(doc);
}

void FunctionEditCut(DocumentState& doc, platform::Clipboard& clipboard) {
    CutSelection(doc, clipboard);
}

void FunctionEditCopy(DocumentState& doc, platform::Clipboard& clipboard) {
    CopySelection(doc, clipboard);
}

void FunctionEditPasteT(DocumentState& doc, platform::Clipboard& clipboard) {
    if (!TakesEdits(doc)) return;
    const int line = std::clamp(doc.Selection.Start.Line, 0, doc.LastLine);
    ShowCaretLine(doc, line, kFunctionPasteRow);
    doc.Caret.Col = 1;
    SelectionToCaret(doc);
    PasteClipboard(doc, clipboard);
}

void FunctionEditPasteB(DocumentState& doc, platform::Clipboard& clipboard) {
    if (!TakesEdits(doc)) return;
    int replaced = 0;
    if (ClipboardBytes(clipboard, replaced).empty()) return;
    int line = std::max(0, doc.Selection.End.Line);
    if (line > doc.LastLine) {
        // The function ends the document: a line after it takes the paste.
        if (!AddLine(doc)) return;
        line = doc.LastLine;
        InsertLine(doc, line, std::string());
    }
    ShowCaretLine(doc, line, kFunctionPasteRow);
    doc.Caret.Col = 1;
    SelectionToCaret(doc);
    PasteClipboard(doc, clipboard);
}

namespace {

constexpr PopupEditCommand kPopupEditCommands[] = {
    {"Cut1", &CutSelection},
    {"Copy1", &CopySelection},
    {"Paste1", &PasteClipboard},
    {"TABInsert",
     [](DocumentState& doc, platform::Clipboard&) {
         IndentLines(doc);
         RepaintAll(doc);
     }},
    {"TABDelete",
     [](DocumentState& doc, platform::Clipboard&) {
         UnindentLines(doc);
         RepaintAll(doc);
     }},
    {"FunctionEditCut", &FunctionEditCut},
    {"FunctionEditCopy", &FunctionEditCopy},
    {"FunctionEditPasteT", &FunctionEditPasteT},
    {"FunctionEditPasteB", &FunctionEditPasteB},
};

}  // namespace

std::span<const PopupEditCommand> PopupEditCommands() { return kPopupEditCommands; }

}  // namespace torvic
