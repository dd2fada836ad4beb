// Line operations on a document: Shift-JIS byte classes, the line table primitives, caret
// and scroll arithmetic, comment states and word classification.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/DocumentState.h"

namespace torvic {

inline bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
inline bool IsTrailByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}
inline bool IsIdentByte(unsigned char b) {
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_';
}

// What the byte at 0-based index i of a line is, reading double-byte characters from the
// start of the line.
enum class ByteRole { Single, Lead, Trail };
ByteRole RoleOfByte(std::string_view line, size_t i);

// Sets LastLine and makes the line table and its per-line arrays long enough for it (new
// slots are empty); they never shrink here. Every growth of LastLine goes through it.
void SetLastLine(DocumentState& doc, int lastLine);
bool AddLine(DocumentState& doc);
void InsertLineAt(DocumentState& doc, int index, std::string text);
void DeleteLine(DocumentState& doc, int index);
void SplitLineAtCaret(DocumentState& doc);
void InsertRawByteAtCaret(DocumentState& doc, unsigned char b);

void UpdateLineScrollRange(DocumentState& doc);
void SyncTopLine(DocumentState& doc);
void GoToLine(DocumentState& doc, int line);
// Positions taken on the text as it was (an undo record, a saved return position) brought
// inside the document as it is now: the caret line at most the last line and shown, the
// view within its range, the caret column inside its line on a character's first byte, the
// selection lines inside the document.
void KeepPositionsInside(DocumentState& doc);
// Its first part: the caret stays on its line (clamped into the document) and the view moves
// within its range until that line is shown.
void KeepCaretLineShown(DocumentState& doc);
void CollapseSelection(DocumentState& doc);
void RefreshAnalysis(DocumentState& doc);

void RescanComments(DocumentState& doc, int from, int to);
void RescanHeaderComments(DocumentState& doc, int from, int to);
// The comment states of lines 0..lastLine computed afresh, for readers that must not trust
// the states an edit may have left stale and must not change the document's own.
std::vector<std::uint8_t> FreshCommentStates(const std::vector<std::string>& lines, int lastLine);

struct WordFragment {
    std::string Text;
    int Length = 0;
    int FirstCol = 1;
};
WordFragment WordBeforeCaret(const DocumentState& doc);
void SelectWordAtCaret(DocumentState& doc);

struct CallName {
    std::string Text;
    bool IsCall = false;
};
CallName CallNameAtCaret(DocumentState& doc);

// Colour classes of a word.
inline constexpr int kWordPlain = 111;
inline constexpr int kWordReserved = 666;
inline constexpr int kWordMacroOrNumber = 999;
inline constexpr int kWordType = 1010;
inline constexpr int kWordExtern = 1111;
int ClassifyWord(const DocumentState& doc, std::string_view word);

}  // namespace torvic
