// The edits of a document's text: the only writers of its lines after loading. Each records
// the undo its step needs, keeps double-byte characters whole and sets the change flags.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "document/DocumentState.h"

namespace torvic {

// Whether every lead byte in `bytes` has its second byte after it (a trail byte).
bool IsWholeText(std::string_view bytes);

// Puts `bytes` before 1-based column `col` of `line` (past the end: at the end). A column
// inside a double-byte character means the character's start. Records the line's old text
// ('E') first. Bytes that would leave a broken character in the line (a lead byte without a
// trail byte after it) are refused: false, nothing changes. A lead byte that ends `bytes`
// and meets a trail byte in the line makes a character with it.
bool InsertBytes(DocumentState& doc, int line, int col, std::string_view bytes);
// Removes `count` bytes from column `col` of `line`, widened to whole double-byte characters
// and kept inside the line, after recording the line's old text ('E'). An empty range still
// counts as a change of the line, as the commands that select nothing expect.
void EraseBytes(DocumentState& doc, int line, int col, size_t count);
// Replaces `count` bytes at column `col` with `bytes`, under one record ('E'); the range is
// widened as EraseBytes widens it, and bytes that would break a character are refused.
bool ReplaceBytes(DocumentState& doc, int line, int col, size_t count, std::string_view bytes);
// Gives `line` the text `text` (whole characters), after recording its old text ('E').
void ReplaceLine(DocumentState& doc, int line, std::string text);

// Inserts `text` as line `at`; AddLine has made room for it. Recorded as an inserted line
// ('I'), so undo removes it again.
void InsertLine(DocumentState& doc, int at, std::string text);
// Inserts a copy of `line` above it ('I'); the line below, the original, is the one marked.
void DuplicateLine(DocumentState& doc, int line);
// Removes `line` ('D'). The only line of a document cannot go: it is emptied instead,
// recorded as a change, so that undo gives its text back without leaving an extra line.
void RemoveLine(DocumentState& doc, int line);

// Splits `line` before column `col` (whole characters): the line keeps the text before it,
// and a new line below it gets `indent` followed by the rest. The change of the line ('E')
// is recorded before the new line ('I'); AddLine has made room.
void SplitLine(DocumentState& doc, int line, int col, std::string_view indent);
// Splits the caret line at the caret within a command that has recorded that line's change
// already: only the new line is recorded ('I'). The caret goes to the start of the new line,
// the view following it down. AddLine has made room.
void SplitChangedLineAtCaret(DocumentState& doc);

// Which record a join makes first. Delete at a line's end records the line that goes first;
// Backspace at a line's start records the line it reaches first, so that the join folds into
// typing just made on that line.
enum class JoinRecords { RemovedLineFirst, KeptLineFirst };
// Line `line + 1` joins the end of `line`, losing as many of its leading TABs as `line` has
// bytes; both records ('E' for `line`, 'D' for the one below) are made in `order`.
void JoinLines(DocumentState& doc, int line, JoinRecords order);

// Block indentation: a TAB before a non-empty `line`, or its first byte taken away, after
// recording the line's old text ('E'). An empty line stays as it is, unrecorded.
void IndentLine(DocumentState& doc, int line);
void UnindentLine(DocumentState& doc, int line);

// The document differs from its file (its next save writes it) and its analysis is stale.
void MarkDocumentChanged(DocumentState& doc);
// The user chose to drop the document's changes: nothing asks to save them again.
void DropDocumentChanges(DocumentState& doc);

}  // namespace torvic
