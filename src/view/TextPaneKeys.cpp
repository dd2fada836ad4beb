// The keyboard in the text pane: the key table, typed characters, caret moves, word moves
// and the completion request.
#include "view/TextPaneKeys.h"

#include <algorithm>
#include <vector>

#include "analysis/CScanner.h"
#include "document/BraceDepths.h"
#include "document/CaretAndScroll.h"
#include "document/CommentStates.h"
#include "document/DocumentView.h"
#include "document/ShiftJis.h"
#include "document/TextEdits.h"
#include "document/Undo.h"
#include "document/WordsAtCaret.h"
#include "platform/Encoding.h"
#include "view/CaretPlacement.h"
#include "view/DocumentWindowRules.h"
#include "view/EditCommands.h"
#include "view/EditEffects.h"
#include "view/ScreenColumns.h"
#include "view/TextPanePainter.h"

namespace torvic {

namespace {

// FollowCaret puts the caret this many cells inside the view's edge when it scrolls sideways.
constexpr int kKeyFollowMargin = 10;  // cells kept beside the caret when the view follows it

// Word bytes of the word moves: letters, digits, "_" and both bytes of a double-byte
// character. The roles are read once per move so a long line costs one pass.
class WordBytes {
public:
    // A lead byte is marked with the byte after it, and the loop skips that byte so it is never
    // read as a lead of its own; a lead byte at the line's very end is left as it was.
    explicit WordBytes(std::string_view line) : line_(line), roles_(line.size()) {
        for (size_t i = 0; i < line.size(); ++i) {
            if (IsLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size()) {
                roles_[i] = ByteRole::Lead;
                roles_[i + 1] = ByteRole::Trail;
                ++i;
            }
        }
    }
    // Columns outside the line are never word bytes, which is what stops both word moves at the
    // line's ends.
    bool At(int col) const {
        if (col < 1 || static_cast<size_t>(col) > line_.size()) return false;
        const auto i = static_cast<size_t>(col - 1);
        return roles_[i] != ByteRole::Single || IsIdentByte(static_cast<unsigned char>(line_[i]));
    }

private:
    std::string_view line_;
    std::vector<ByteRole> roles_;
};

// Clamp shared by the horizontal moves: a caret or anchor past the end comes back to it.
void ClampForHorizontalMove(DocumentState& doc) {
    // Caret and anchor both come back to just after the last byte: with a line of 5 bytes and the
    // caret at column 9, both become 6.
    const int end = CaretLineLength(doc) + 1;
    if (end < doc.Selection.Start.Col || end < doc.Caret.Col) doc.Selection.Start.Col = doc.Caret.Col = end;
}

// Moves the view by the scroll bar; the window's change handling sets TopLine and keeps
// the caret's row and cell column (ScrollTopLineTo).
void ScrollViewTo(DocumentState& doc, int position) {
    // Without a view nothing scrolls; the caret row is repainted only when TopLine really changed.
    if (!doc.View) return;
    const int before = doc.TopLine;
    doc.View->SetLineScrollPosition(position);
    if (doc.TopLine != before) PaintCaretRow(doc);
}

void PageUp(DocumentState& doc) {
    // At the top nothing happens; otherwise one page up, never above position 0.
    if (doc.TopLine > 0 && doc.View) {
        ScrollViewTo(doc, std::max(0, doc.View->LineScrollPosition() - doc.VisibleRows));
    }
}

void PageDown(DocumentState& doc) {
    // Nothing when the last line is already on screen. Otherwise one page down, but never past
    // LastLine minus VisibleRows: with LastLine 100 and 25 rows, position 40 goes to 65 and 80
    // goes to 75.
    if (doc.LastLine < doc.TopLine + doc.VisibleRows || !doc.View) return;
    const int p = doc.View->LineScrollPosition();
    const int lastTop = doc.LastLine - doc.VisibleRows;
    ScrollViewTo(doc, p < lastTop ? p + doc.VisibleRows : lastTop);
}

// A typed character replaces the selection; a caret past the line's end keeps the line as
// it is and only comes back to the end.
void ReplaceSelectionByTyping(DocumentState& doc) {
    // Past the end nothing is deleted; only the selection's columns are set to the end, and the
    // caret is brought back later by CollapseToCaret and ClampCaretCol.
    const int end = CaretLineLength(doc) + 1;
    if (doc.Caret.Col > end) {
        doc.Selection.Start.Col = doc.Selection.End.Col = end;
    } else {
        DeleteSelection(doc);
    }
}

void CollapseToCaret(DocumentState& doc) {
    // Read before collapsing, since after it both would report nothing selected.
    const bool hadLines = HasLineSelection(doc);
    const bool hadColumns = HasColumnSelection(doc);
    // The empty selection sits on the caret, but never further right than just after the line's
    // last byte.
    doc.Selection.Start.Col = doc.Selection.End.Col = std::min(doc.Caret.Col, CaretLineLength(doc) + 1);
    doc.Selection.Start.Line = doc.Selection.End.Line = doc.CaretLine();
    // The highlight must not outlive the selection on screen.
    if (hadLines) {
        RepaintAll(doc);
    } else if (hadColumns) {
        PaintCaretRow(doc);
    }
}

// The rows of the key table. A row's action runs with the document and the gestures; what it
// asks of the window goes into the result.
using Gestures = TextPaneGestures;
using Result = KeyDownResult;

// The selection is dropped first so the move paints rows without the highlight; the move always
// runs without extending.
void DropAndMove(DocumentState& doc, void (*move)(DocumentState&, bool)) {
    DropSelection(doc);
    move(doc, false);
}

// On the first line nothing happens; the selection's end line moves up one and both columns take
// the caret's column before the caret moves with extend set.
void ExtendUp(DocumentState& doc) {
    if (doc.CaretLine() == 0) return;
    doc.Selection.End.Line = std::max(0, doc.Selection.End.Line - 1);
    doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
    CaretUp(doc, true);
}

void ExtendDown(DocumentState& doc) {
    // The end line may go one past the last line, no further.
    doc.Selection.End.Line = std::min(doc.LastLine + 1, doc.Selection.End.Line + 1);
    doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
    CaretDown(doc, true);
}

void CaretToLastLine(DocumentState& doc) {
    // A selection left behind would be replaced by the next typed key far away.
    DropSelection(doc);
    // The last line is shown on the bottom row: with LastLine 100 and VisibleRows 25, TopLine
    // becomes 75 and the caret row 25; with LastLine 10, TopLine 0 and row 10. The caret goes
    // after the line's last byte.
    doc.TopLine = std::max(0, doc.LastLine - doc.VisibleRows);
    doc.Caret.Row = doc.LastLine - doc.TopLine;
    doc.Caret.Col = LineLength(doc, doc.LastLine) + 1;
    doc.Selection.Start.Line = doc.Selection.End.Line = doc.CaretLine();
    doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
    SyncTopLine(doc);
}

void CaretToFirstLine(DocumentState& doc) {
    DropSelection(doc);
    doc.TopLine = 0;
    doc.Caret.Row = 0;
    doc.Caret.Col = 1;
    doc.Selection.Start.Line = doc.Selection.End.Line = 0;
    doc.Selection.Start.Col = doc.Selection.End.Col = 1;
    SyncTopLine(doc);
}

// Ctrl+Left and Ctrl+Right: a line selection is unindented or indented, else a word move.
void WordOrIndent(DocumentState& doc, bool right) {
    // A line selection is kept, so the indented or unindented lines stay selected, and the whole
    // pane is repainted.
    if (HasLineSelection(doc)) {
        if (right) {
            IndentLines(doc);
        } else {
            UnindentLines(doc);
        }
        RepaintAll(doc);
        return;
    }
    // Without a line selection any selection is dropped before the word move.
    DropSelection(doc);
    if (right) {
        WordRight(doc);
    } else {
        WordLeft(doc);
    }
}

// RowOf needs the exact set of modifiers, so a key with Ctrl and Shift together finds no row here.
// HandleKeyDown collapses the selection after every row without modifiers.
constexpr KeyTableRow kKeyTable[] = {
    {kKeyBackspace, kNoModifier, [](DocumentState& d, Gestures&, Result&) { DeleteBackward(d); }},
    {kKeyEnter, kNoModifier,
     [](DocumentState& d, Gestures&, Result&) {
         // Return drops the selection first, so it breaks the line at the caret instead of
         // replacing the selected text.
         DropSelection(d);
         BreakLine(d);
     }},
    {kKeyEscape, kNoModifier, [](DocumentState& d, Gestures&, Result&) { DropSelection(d); }},
    {kKeyPageUp, kNoModifier,
     [](DocumentState& d, Gestures&, Result&) {
         DropSelection(d);
         PageUp(d);
     }},
    {kKeyPageDown, kNoModifier,
     [](DocumentState& d, Gestures&, Result&) {
         DropSelection(d);
         PageDown(d);
     }},
    {kKeyEnd, kNoModifier,
     [](DocumentState& d, Gestures&, Result&) {
         // Only the caret column moves; HandleKeyDown collapses the selection afterwards, as End
         // has no modifier.
         d.Caret.Col = CaretLineLength(d) + 1;
         PaintCaretRow(d);
     }},
    {kKeyHome, kNoModifier,
     [](DocumentState& d, Gestures&, Result&) {
         d.Caret.Col = 1;
         PaintCaretRow(d);
     }},
    {kKeyLeft, kNoModifier, [](DocumentState& d, Gestures&, Result&) { DropAndMove(d, &CaretLeft); }},
    {kKeyUp, kNoModifier, [](DocumentState& d, Gestures&, Result&) { DropAndMove(d, &CaretUp); }},
    {kKeyRight, kNoModifier, [](DocumentState& d, Gestures&, Result&) { DropAndMove(d, &CaretRight); }},
    {kKeyDown, kNoModifier, [](DocumentState& d, Gestures&, Result&) { DropAndMove(d, &CaretDown); }},
    {kKeyDelete, kNoModifier, [](DocumentState& d, Gestures&, Result&) { DeleteForward(d); }},
    {kKeyF2, kNoModifier, [](DocumentState&, Gestures&, Result& r) { r.ToggleFunctionPane = true; }},
    {kKeyF3, kNoModifier, [](DocumentState&, Gestures&, Result& r) { r.FindAgain = true; }},

    {kKeyPageUp, kShiftHeld,
     [](DocumentState& d, Gestures& g, Result&) {
         // The selection is not dropped; DragScrolling lasts until the key up of Page Up or Page
         // Down in HandleKeyUp.
         g.DragScrolling = true;
         PageUp(d);
     }},
    {kKeyPageDown, kShiftHeld,
     [](DocumentState& d, Gestures& g, Result&) {
         g.DragScrolling = true;
         PageDown(d);
     }},
    {kKeyLeft, kShiftHeld,
     [](DocumentState& d, Gestures&, Result&) {
         // Ignored during a line selection and at column 1, so extending never wraps to the line
         // above.
         if (!HasLineSelection(d) && d.Caret.Col > 1) CaretLeft(d, true);
     }},
    {kKeyUp, kShiftHeld, [](DocumentState& d, Gestures&, Result&) { ExtendUp(d); }},
    {kKeyRight, kShiftHeld,
     [](DocumentState& d, Gestures&, Result&) {
         // Stops once the caret stands just after the last byte.
         if (!HasLineSelection(d) && d.Caret.Col <= CaretLineLength(d)) CaretRight(d, true);
     }},
    {kKeyDown, kShiftHeld, [](DocumentState& d, Gestures&, Result&) { ExtendDown(d); }},
    {kKeyF10, kShiftHeld, [](DocumentState& d, Gestures&, Result&) { DuplicateCaretLine(d); }},

    {kKeyBackspace, kCtrlHeld, [](DocumentState& d, Gestures&, Result&) { DeleteWordBackward(d); }},
    {kKeySpace, kCtrlHeld,
     [](DocumentState& d, Gestures&, Result& r) {
         // Comment states and nesting depths of every line are rebuilt before the window is asked
         // to analyse the source.
         RescanComments(d, 0, d.LastLine);
         ComputeNestDepth(d, 0, d.LastLine);
         r.AnalyseSource = true;
     }},
    {kKeyEnd, kCtrlHeld, [](DocumentState& d, Gestures&, Result&) { CaretToLastLine(d); }},
    {kKeyHome, kCtrlHeld, [](DocumentState& d, Gestures&, Result&) { CaretToFirstLine(d); }},
    {kKeyLeft, kCtrlHeld, [](DocumentState& d, Gestures&, Result&) { WordOrIndent(d, false); }},
    {kKeyRight, kCtrlHeld, [](DocumentState& d, Gestures&, Result&) { WordOrIndent(d, true); }},
    {kKeyDown, kCtrlHeld, [](DocumentState&, Gestures& g, Result&) { g.CompletionRequested = true; }},
    {kKeyDelete, kCtrlHeld, [](DocumentState& d, Gestures&, Result&) { DeleteWordForward(d); }},
    {kKeyT, kCtrlHeld, [](DocumentState& d, Gestures&, Result&) { DeleteWordForward(d); }},
    {kKeyK, kCtrlHeld, [](DocumentState& d, Gestures&, Result&) { KillToLineEnd(d); }},
    {kKeyN, kCtrlHeld, [](DocumentState& d, Gestures&, Result&) { InsertBlankLine(d); }},
    {kKeyY, kCtrlHeld, [](DocumentState& d, Gestures&, Result&) { DeleteCaretLine(d); }},
};

// Linear search; the first row with exactly this key and these modifiers wins, or null.
const KeyTableRow* RowOf(int key, unsigned mods) {
    for (const KeyTableRow& row : kKeyTable)
        if (row.Key == key && row.Mods == mods) return &row;
    return nullptr;
}

// The edit effects are judged on the line before the bytes go in, from the first byte typed and
// the line's comment state. The caret then moves by the byte count, 2 for a double-byte pair, and
// any held lead byte is cleared.
void InsertTyped(DocumentState& doc, std::string_view bytes) {
    const int line = doc.CaretLine();
    const EditEffects effects =
        EffectsOfInserting(LineText(doc, line), doc.Caret.Col, static_cast<unsigned char>(bytes[0]),
                           doc.LineCommentState[static_cast<size_t>(line)]);
    InsertBytes(doc, line, doc.Caret.Col, bytes);
    doc.Caret.Col += static_cast<int>(bytes.size());
    FinishUndo(doc);
    PendingLeadByte().Held = false;
    ApplyEditEffects(doc, line, effects);
    PaintCaretRow(doc);
}

}  // namespace

// One function-local static, so a held lead byte is shared by every document that calls
// HandleChar.
PendingLead& PendingLeadByte() {
    static PendingLead pending;
    return pending;
}

std::span<const KeyTableRow> KeyTable() { return kKeyTable; }

// Modifiers, caret and view moves, Escape, F2 and F3 never edit; Insert and C edit unless Ctrl
// alone is held, which copies; every other key, a key unknown here too, counts as editing.
bool KeyMayEditText(int key, unsigned mods) {
    switch (key) {
        case kKeyShift: case kKeyControl: case kKeyAlt: case kKeyEscape:
        case kKeyPageUp: case kKeyPageDown: case kKeyEnd: case kKeyHome:
        case kKeyLeft: case kKeyUp: case kKeyRight: case kKeyDown:
        case kKeyF2: case kKeyF3:
            return false;
        case kKeyInsert:
        case 'C':
            return mods != kCtrlHeld;  // copy
        default:
            return true;
    }
}

// The refusal check uses the modifiers as reported, before a modifier key's own bit is added. A
// key is refused only when it has a row and may edit; a key without a row goes on, and what it
// types is left to TypeText.
KeyDownResult HandleKeyDown(DocumentState& doc, TextPaneGestures& gestures, int key,
                            unsigned shift) {
    KeyDownResult result;
    if (!TakesEdits(doc) && RowOf(key, shift & (kShiftHeld | kCtrlHeld | kAltHeld)) &&
        KeyMayEditText(key, shift & (kShiftHeld | kCtrlHeld | kAltHeld))) {
        result.Refused = true;
        return result;
    }
    // A modifier key's own press counts as held, whatever the desktop reports with it: a
    // Shift press reported bare would otherwise replace the selection it is about to extend.
    if (key == kKeyShift) shift |= kShiftHeld;
    if (key == kKeyControl) shift |= kCtrlHeld;
    if (key == kKeyAlt) shift |= kAltHeld;
    const unsigned mods = shift & (kShiftHeld | kCtrlHeld | kAltHeld);
    // Any key without modifiers ends Ctrl's suppression of typed characters.
    if (mods == kNoModifier) gestures.SuppressKeyPress = false;
    // A key without a row leaves the text and the selection alone: the characters it types,
    // if any, replace the selection (TypeText).
    if (const KeyTableRow* row = RowOf(key, mods)) {
        row->Run(doc, gestures, result);
        // Find again returns at once, skipping the collapse and FollowCaret.
        if (result.FindAgain) return result;
        if (mods == kNoModifier) CollapseToCaret(doc);
    } else if ((mods == kNoModifier || mods == kShiftHeld) && !doc.HasSelection()) {
        // Nothing selected: the empty selection only follows the caret, so that Shift with an
        // arrow extends from where the caret is.
        CollapseToCaret(doc);
    }
    // Only Ctrl alone starts the suppression: the character event of Ctrl+K then types no k, while
    // Ctrl+Shift does not set it.
    if (mods == kCtrlHeld) gestures.SuppressKeyPress = true;
    FollowCaret(doc);
    return result;
}

// Bytes arrive one at a time: a lead byte is held and inserted together with the trail byte after
// it; for 0x82 then 0xA0 the pair goes in and the caret moves 2. Control bytes other than TAB
// insert nothing, yet the screen column and the aimed column are still updated.
void HandleChar(DocumentState& doc, const TextPaneGestures& gestures, unsigned char x) {
    if (gestures.SuppressKeyPress) return;
    ClampCaretCol(doc);
    PendingLead& pending = PendingLeadByte();
    if (pending.Held && !IsTrailByte(x)) {
        // A lead byte without its trail byte would swallow the next character.
        pending.Held = false;
    }
    if (pending.Held) {
        const char pair[2] = {static_cast<char>(pending.Byte), static_cast<char>(x)};
        InsertTyped(doc, std::string_view(pair, 2));
    } else if (IsLeadByte(x)) {
        pending.Byte = x;
        pending.Held = true;
    } else if (x == '\t' || x >= 0x20) {
        const char one = static_cast<char>(x);
        InsertTyped(doc, std::string_view(&one, 1));
    }
    UpdateCaretScreenCol(doc);
    doc.Caret.DesiredScreenCol = doc.Caret.ScreenCol;
    DrawCaret(doc);
}

// Keys other than Up and Down bring a caret past the end back: with a line of 5 bytes and the
// caret at 9, Left gives 5 and any other key 6. The aimed column is reset, so Up and Down keep
// aiming at the column they started from.
CompletionRequest HandleKeyUp(DocumentState& doc, TextPaneGestures& gestures, int key) {
    CompletionRequest request;
    if (key != kKeyUp && key != kKeyDown) {
        const int length = CaretLineLength(doc);
        if (doc.Caret.Col > length + 1) {
            doc.Caret.Col = key == kKeyLeft ? std::max(1, length) : length + 1;
            PaintCaretRow(doc);
        }
        // A line that moved under the caret may put it inside a double-byte character.
        if (OnTrailByte(LineText(doc, doc.CaretLine()), doc.Caret.Col)) {
            --doc.Caret.Col;
            PaintCaretRow(doc);
        }
        UpdateCaretScreenCol(doc);
        doc.Caret.DesiredScreenCol = doc.Caret.ScreenCol;
    }
    FollowCaret(doc);
    // DragScrolling set by Shift with Page Up or Page Down ends with the key's release.
    if (key == kKeyPageUp || key == kKeyPageDown) gestures.DragScrolling = false;
    if (key == kKeyControl) gestures.SuppressKeyPress = false;
    // The pop-up is placed at the word's first cell in pixels, on the row below the caret: screen
    // column 12, word length 3, LeftCol 0 and CharWidth 8 give X 72; caret row 4 with LineHeight
    // 16 gives Y 80. Both flags are cleared so the next key types.
    if (gestures.CompletionRequested) {
        const WordFragment w = WordBeforeCaret(doc);
        UpdateCaretScreenCol(doc);
        request.Open = true;
        request.Word = w.Text;
        request.FirstCol = w.FirstCol;
        request.Length = w.Length;
        request.X = (doc.Caret.ScreenCol - w.Length - doc.LeftCol) * doc.CharWidth;
        request.Y = (doc.Caret.Row + 1) * doc.LineHeight;
        gestures.CompletionRequested = false;
        gestures.SuppressKeyPress = false;
    }
    return request;
}

// An empty choice only clears the gestures. Otherwise the bytes from the clamped first column up
// to the caret are replaced; when ReplaceBytes reports false nothing further changes.
void ApplyCompletion(DocumentState& doc, TextPaneGestures& gestures,
                     const CompletionRequest& request, std::string_view chosen) {
    gestures.CompletionRequested = false;
    gestures.SuppressKeyPress = false;
    if (chosen.empty()) return;
    ClampCaretCol(doc);
    const int line = doc.CaretLine();
    const int first = std::clamp(request.FirstCol, 1, doc.Caret.Col);
    // The completion is undone on its own: the word typed before it stays.
    SealUndoStep(doc);
    if (!ReplaceBytes(doc, line, first, static_cast<size_t>(doc.Caret.Col - first), chosen)) return;
    doc.Caret.Col = first + static_cast<int>(chosen.size());
    // A line selection made before the pop-up opened ends here: its rows lose their look.
    const int selectedFrom = std::min(doc.Selection.Start.Line, doc.Selection.End.Line);
    const int selectedTo = std::max(doc.Selection.Start.Line, doc.Selection.End.Line);
    doc.Selection.Start.Line = doc.Selection.End.Line = line;
    doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
    FinishUndo(doc);
    // Sealed again so text typed after the completion becomes an undo step of its own.
    SealUndoStep(doc);
    // Rows of the former selection are repainted from the first one on screen, stopping past the
    // bottom row; the caret's line is left to PaintCaretRow.
    for (int l = std::max(selectedFrom, doc.TopLine); l <= selectedTo; ++l) {
        const int row = l - doc.TopLine;
        if (row > doc.VisibleRows) break;
        if (l != line) PaintShownRow(doc, row);
    }
    PaintCaretRow(doc);
}

namespace {

// The CP932 bytes of typed text, or false when a character has none. The Delete key's
// text (0x7F) is a key, not a character.
bool TypedBytes(std::string_view utf8, std::string& bytes) {
    // replaced counts characters without a CP932 form; any of them makes the whole text refused.
    int replaced = 0;
    bytes = platform::Utf8ToCp932(utf8, &replaced);
    std::erase(bytes, '\x7F');
    return replaced == 0;
}

}  // namespace

// Returns false only when the document takes no edits or a character has no CP932 form; text that
// types nothing still returns true. The selection is replaced and collapsed before the bytes go
// one by one through HandleChar.
bool TypeText(DocumentState& doc, const TextPaneGestures& gestures, std::string_view utf8) {
    if (!TakesEdits(doc)) return false;
    std::string bytes;
    if (!TypedBytes(utf8, bytes)) return false;
    // Only text that types replaces the selection: CR, BS or ESC of a key without its own
    // row type nothing, and neither does any key while Ctrl's suppression lasts.
    const bool types = std::ranges::any_of(bytes, [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b == '\t' || b >= 0x20;
    });
    if (!types || gestures.SuppressKeyPress) return true;
    ReplaceSelectionByTyping(doc);
    CollapseToCaret(doc);
    for (const char b : bytes) HandleChar(doc, gestures, static_cast<unsigned char>(b));
    return true;
}

// Committed input text takes the same path as typed text.
bool CommitInputText(DocumentState& doc, const TextPaneGestures& gestures, std::string_view utf8) {
    return TypeText(doc, gestures, utf8);
}

// On the last line the caret stays, repainting its row as selected when extending. Caret.Row runs
// from 0 to VisibleRows; on the bottom row the view scrolls one line and ScrollViewTo keeps the
// caret's row and cell.
void CaretDown(DocumentState& doc, bool extend) {
    if (doc.CaretLine() >= doc.LastLine) {
        if (extend) PaintSelectedRow(doc, doc.Caret.Row);
        return;
    }
    if (doc.Caret.Row < doc.VisibleRows) {
        PaintCaretRow(doc);
        ++doc.Caret.Row;
        KeepCaretCell(doc);
        if (!extend) {
            PaintCaretRow(doc);
        } else if (doc.Selection.Start.Line < doc.Selection.End.Line) {
            PaintSelectedRow(doc, doc.Caret.Row - 1);
        } else {
            PaintRow(doc, doc.Caret.Row - 1);
            if (doc.Selection.Start.Line == doc.Selection.End.Line) {
                PaintRow(doc, doc.Caret.Row);
            } else {
                PaintSelectedRow(doc, doc.Caret.Row);
            }
        }
        DrawCaret(doc);
    } else {
        if (extend) {
            PaintSelectedRow(doc, doc.VisibleRows);
        } else {
            PaintCaretRow(doc);
        }
        ScrollViewTo(doc, doc.TopLine + 1);
    }
}

// On row 0 the view scrolls up one line when it can; at the document's top only an extending move
// repaints row 0 as selected.
void CaretUp(DocumentState& doc, bool extend) {
    if (doc.Caret.Row == 0) {
        if (doc.TopLine > 0) {
            ScrollViewTo(doc, doc.TopLine - 1);
        } else if (extend) {
            PaintSelectedRow(doc, 0);
        }
        return;
    }
    if (!extend) PaintCaretRow(doc);
    --doc.Caret.Row;
    KeepCaretCell(doc);
    if (!extend) {
        PaintCaretRow(doc);
    } else if (doc.Selection.End.Line < doc.Selection.Start.Line) {
        PaintSelectedRow(doc, doc.Caret.Row);
        if (doc.Selection.End.Line + 1 < doc.Selection.Start.Line) {
            PaintSelectedRow(doc, doc.Caret.Row + 1);
        } else {
            PaintRow(doc, doc.Caret.Row + 1);
        }
    } else {
        PaintRow(doc, doc.Caret.Row + 1);
        PaintRow(doc, doc.Caret.Row);
    }
    DrawCaret(doc);
}

// The caret steps over a trail byte, so it never stands inside a pair: with "a" and a pair at
// columns 2 and 3, column 2 goes to 4. At the end without extend it wraps to column 1 of the next
// row, but not from the bottom row or the last line, and no view scroll happens.
void CaretRight(DocumentState& doc, bool extend) {
    ClampForHorizontalMove(doc);
    const int n = CaretLineLength(doc);
    if (doc.Caret.Col <= n) {
        ++doc.Caret.Col;
        if (OnTrailByte(LineText(doc, doc.CaretLine()), doc.Caret.Col)) ++doc.Caret.Col;
        if (extend) doc.Selection.End.Col = doc.Caret.Col;
        PaintCaretRow(doc);
        DrawCaret(doc);
    } else if (extend) {
        // Already after the last byte: the selection cannot grow further right.
        doc.Selection.End.Col = doc.Caret.Col;
        PaintCaretRow(doc);
        DrawCaret(doc);
    } else if (doc.Caret.Row < doc.VisibleRows && doc.CaretLine() != doc.LastLine) {
        doc.Caret.Col = 1;
        PaintCaretRow(doc);
        ++doc.Caret.Row;
    }
}

// With extend the caret never wraps; at column 1 it only sets the selection's end. Without extend
// at column 1 it goes after the last byte of the row above, and on row 0 nothing moves.
void CaretLeft(DocumentState& doc, bool extend) {
    ClampForHorizontalMove(doc);
    if (doc.Caret.Col != 1 || extend) {
        if (doc.Caret.Col > 1) {
            --doc.Caret.Col;
            if (OnTrailByte(LineText(doc, doc.CaretLine()), doc.Caret.Col)) --doc.Caret.Col;
        }
        if (extend) doc.Selection.End.Col = doc.Caret.Col;
        PaintCaretRow(doc);
        DrawCaret(doc);
    } else if (doc.Caret.Row > 0) {
        PaintCaretRow(doc);
        --doc.Caret.Row;
        doc.Caret.Col = CaretLineLength(doc) + 1;
        PaintCaretRow(doc);
    }
}

// The first loop crosses the word under the caret, the second the gap after it: in "ab cd" (n 5)
// from column 1 the first stops at 3, the second at 4, the start of "cd". Reaching column n means
// after the last byte, and from there the caret wraps to the next row as CaretRight does.
void WordRight(DocumentState& doc) {
    ClampForHorizontalMove(doc);
    const int n = CaretLineLength(doc);
    const WordBytes word(LineText(doc, doc.CaretLine()));
    if (doc.Caret.Col <= n) {
        const bool w = word.At(doc.Caret.Col);
        if (doc.Caret.Col == n) doc.Caret.Col = n + 1;
        if (w) {
            do {
                if (doc.Caret.Col >= n) break;
                ++doc.Caret.Col;
            } while (word.At(doc.Caret.Col));
            if (doc.Caret.Col == n) doc.Caret.Col = n + 1;
        }
        do {
            if (doc.Caret.Col >= n) break;
            ++doc.Caret.Col;
        } while (!word.At(doc.Caret.Col));
    }
    if (doc.Caret.Col > n && doc.Caret.Row < doc.VisibleRows && doc.CaretLine() != doc.LastLine) {
        doc.Caret.Col = 1;
        PaintCaretRow(doc);
        ++doc.Caret.Row;
    }
    doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
    PaintCaretRow(doc);
    DrawCaret(doc);
}

// The first loop skips back over non-word bytes, the second over the word, stepping forward once
// if it stopped on a non-word byte: in "ab cd" column 6 gives 4 and column 4 gives 1. At column 2
// or less the caret goes after the last byte of the row above when row 0 is not reached.
void WordLeft(DocumentState& doc) {
    ClampForHorizontalMove(doc);
    if (doc.Caret.Col > 2) {
        const WordBytes word(LineText(doc, doc.CaretLine()));
        --doc.Caret.Col;
        while (!word.At(doc.Caret.Col) && doc.Caret.Col > 1) --doc.Caret.Col;
        bool onNonWord = false;
        while (doc.Caret.Col > 1) {
            --doc.Caret.Col;
            if (!word.At(doc.Caret.Col)) {
                onNonWord = true;
                break;
            }
        }
        if (onNonWord) ++doc.Caret.Col;
    } else if (doc.Caret.Row > 0) {
        PaintCaretRow(doc);
        --doc.Caret.Row;
        doc.Caret.Col = CaretLineLength(doc) + 1;
    }
    doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
    PaintCaretRow(doc);
    DrawCaret(doc);
}

// Nothing selected means no repaint; otherwise the selection collapses onto the caret and the
// whole pane is repainted for the highlight.
void DropSelection(DocumentState& doc) {
    if (!doc.HasSelection()) return;
    doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
    doc.Selection.Start.Line = doc.Selection.End.Line = doc.CaretLine();
    RepaintAll(doc);
}

// v is the number of whole cells the pane shows. With v 80 and LeftCol 0, screen column 85 sets
// LeftCol to 15; with LeftCol 20, screen column 5 sets it to 0. A caret within the view, its right
// edge included, scrolls nothing.
void FollowCaret(DocumentState& doc) {
    if (!doc.View || doc.CharWidth <= 0) return;
    UpdateCaretScreenCol(doc);
    const int v = doc.View->TextPaneWidth() / doc.CharWidth;
    if (doc.Caret.ScreenCol > doc.LeftCol + v) {
        doc.LeftCol = doc.Caret.ScreenCol - v + kKeyFollowMargin;
    } else if (doc.Caret.ScreenCol < doc.LeftCol) {
        doc.LeftCol = std::max(0, doc.Caret.ScreenCol - kKeyFollowMargin);
    } else {
        return;
    }
    doc.View->SetColumnScrollPosition(doc.LeftCol);
}

}  // namespace torvic
