// What an edit changes beyond its own bytes: the comment states and brace depths a typed or
// deleted byte reaches, and their rescans.
#include "view/EditEffects.h"

#include <algorithm>

#include "document/BraceDepths.h"
#include "document/CommentStates.h"
#include "document/ShiftJis.h"
#include "view/CaretPlacement.h"
#include "view/TextPanePainter.h"

namespace torvic {

void RescanLines(DocumentState& doc, int from, int to) {
    RescanComments(doc, std::clamp(from, 0, doc.LastLine), std::clamp(to, 0, doc.LastLine));
}

void RefreshLineStructure(DocumentState& doc, int from, int to) {
    RescanLines(doc, from, to);
    ComputeNestDepth(doc, std::clamp(from, 0, doc.LastLine), std::clamp(to, 0, doc.LastLine));
}

namespace {

// 1-based column of the line's first "//" outside double-byte characters, or 0.
int FirstLineComment(std::string_view line) {
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (IsLeadByte(b)) {
            ++i;
        } else if (b == '/' && line[i + 1] == '/') {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

bool IsMarkPair(unsigned char a, unsigned char b) {
    return (a == '/' && b == '*') || (a == '*' && b == '/') || (a == '/' && b == '/');
}

bool HoldsCommentMark(std::string_view line) {
    return line.find("/*") != std::string_view::npos || line.find("*/") != std::string_view::npos ||
           line.find("//") != std::string_view::npos;
}

int BraceShift(unsigned char x, int state, int open, int close) {
    if (state == 1) return 0;
    if (x == '{') return open;
    if (x == '}') return close;
    return 0;
}

}  // namespace

namespace {

// What `x` at column `col` does to the line's comment marks and brace depth as it goes in or
// out between `prev` and `next` (then `nextNext`); `hasBoth` when both neighbours exist.
EditEffects EffectsAround(std::string_view line, int col, unsigned char x, unsigned char prev,
                          unsigned char next, unsigned char nextNext, bool hasBoth,
                          int depthShift) {
    EditEffects e;
    if (x == '*') {
        e.CommentMarks = next == '/' || prev == '/';
    } else if (x == '/') {
        // Only a slash looks for the line's "//": typing elsewhere never walks the line.
        const int lineComment = FirstLineComment(line);
        e.CommentMarks = next == '*' || (next == '/' && nextNext == '*') || prev == '*' ||
                         (lineComment > 0 && lineComment >= col - 1);
    } else if (x == '"' || x == '\'') {
        // A quote can turn a comment mark later on the line into string text, or back.
        e.CommentMarks = HoldsCommentMark(line);
    } else {
        e.DepthShift = depthShift;
        if (e.DepthShift == 0 && hasBoth) e.CommentMarks = IsMarkPair(prev, next);
    }
    return e;
}

}  // namespace

EditEffects EffectsOfInserting(std::string_view line, int col, unsigned char x, int state) {
    // The byte goes in before the one now at `col`.
    const bool hasBoth = col > 1 && col <= static_cast<int>(line.size());
    return EffectsAround(line, col, x, ByteAtCol(line, col - 1), ByteAtCol(line, col),
                         ByteAtCol(line, col + 1), hasBoth, BraceShift(x, state, +1, -1));
}

EditEffects EffectsOfDeleting(std::string_view line, int col, int state) {
    // The byte at `col` goes out.
    const bool hasBoth = col > 1 && col < static_cast<int>(line.size());
    return EffectsAround(line, col, ByteAtCol(line, col), ByteAtCol(line, col - 1),
                         ByteAtCol(line, col + 1), ByteAtCol(line, col + 2), hasBoth,
                         BraceShift(ByteAtCol(line, col), state, -1, +1));
}

bool MarksMeet(std::string_view line, int col) {
    return col > 1 && IsMarkPair(ByteAtCol(line, col - 1), ByteAtCol(line, col));
}

void ApplyEditEffects(DocumentState& doc, int line, const EditEffects& effects) {
    if (effects.DepthShift != 0) ShiftNestDepth(doc, line, effects.DepthShift);
    if (effects.CommentMarks) RescanLines(doc, line, line + 1);
    if (effects.Any()) RepaintAll(doc);
}

}  // namespace torvic
