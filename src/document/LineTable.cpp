// The line table: its length and its growth, lines inserted, deleted and split, and a byte
// put in at the caret.
#include "document/LineTable.h"

#include <algorithm>
#include <utility>

#include "document/CaretAndScroll.h"
#include "platform/DialogService.h"

namespace torvic {

namespace {

// Lengthens `v` to `size` slots (new ones empty). The room grows by doubling, for typing line
// after line, but never past `limit`: a full document holds no slack.
template <class T>
void GrowTo(std::vector<T>& v, size_t size, size_t limit) {
    // A vector that is already long enough is left as it is, so the line table and its arrays
    // never shrink here.
    if (v.size() >= size) return;
    // For example, capacity 8 and size 9 reserve max(9, min(10001, 16)) = 16; at capacity 8000 and
    // size 8001 the doubling is capped at the limit of kMaxLines + kSpareLineSlots, 10001.
    if (v.capacity() < size) v.reserve(std::max(size, std::min(limit, v.capacity() * 2)));
    v.resize(size);
}

}  // namespace

void SetLastLine(DocumentState& doc, int lastLine) {
    doc.LastLine = lastLine;
    // A LastLine of 4 needs slots 0..4 plus one spare, 6 in all; a negative LastLine still gets
    // one line and its spare.
    const auto slots = static_cast<size_t>(std::max(lastLine, 0) + 1 + kSpareLineSlots);
    constexpr auto kLimit = static_cast<size_t>(kMaxLines + kSpareLineSlots);
    GrowTo(doc.Lines, slots, kLimit);
    GrowTo(doc.LineCommentState, slots, kLimit);
    GrowTo(doc.LineChanged, slots, kLimit);
    GrowTo(doc.LineNestDepth, slots, kLimit);
}

bool AddLine(DocumentState& doc) {
    // Keeps LastLine at most kMaxLines - 1, so a document holds at most kMaxLines lines; when full
    // the table is unchanged and the user is told.
    if (doc.LastLine < kMaxLines - 1) {
        SetLastLine(doc, doc.LastLine + 1);
        UpdateLineScrollRange(doc);
        return true;
    }
    DialogsOf(doc).ShowError("行数がいっぱいです");
    return false;
}

// The shift overwrites slot LastLine, so LastLine must already count the new line, as AddLine
// makes it, leaving that slot as the empty one to fill. The per-line flags at `index` are not
// reset: the new line starts with the values of the line that was there.
void InsertLineAt(DocumentState& doc, int index, std::string text) {
    const auto from = static_cast<size_t>(index);
    const auto last = static_cast<size_t>(doc.LastLine);
    std::move_backward(doc.Lines.begin() + from, doc.Lines.begin() + last,
                       doc.Lines.begin() + last + 1);
    std::copy_backward(doc.LineChanged.begin() + from, doc.LineChanged.begin() + last,
                       doc.LineChanged.begin() + last + 1);
    std::copy_backward(doc.LineNestDepth.begin() + from, doc.LineNestDepth.begin() + last,
                       doc.LineNestDepth.begin() + last + 1);
    std::copy_backward(doc.LineCommentState.begin() + from, doc.LineCommentState.begin() + last,
                       doc.LineCommentState.begin() + last + 1);
    doc.Lines[from] = std::move(text);
}

void DeleteLine(DocumentState& doc, int index) {
    const auto at = static_cast<size_t>(index);
    const auto last = static_cast<size_t>(doc.LastLine);
    // Deleting the last line moves nothing; only its slot is cleared below.
    if (at < last) {
        std::move(doc.Lines.begin() + at + 1, doc.Lines.begin() + last + 1, doc.Lines.begin() + at);
        std::copy(doc.LineChanged.begin() + at + 1, doc.LineChanged.begin() + last + 1,
                  doc.LineChanged.begin() + at);
        std::copy(doc.LineNestDepth.begin() + at + 1, doc.LineNestDepth.begin() + last + 1,
                  doc.LineNestDepth.begin() + at);
        std::copy(doc.LineCommentState.begin() + at + 1, doc.LineCommentState.begin() + last + 1,
                  doc.LineCommentState.begin() + at);
    }
    doc.Lines[last].clear();
    doc.LastLine = std::max(0, doc.LastLine - 1);
    doc.Modified = true;
    doc.NeedsRescan = true;
}

void SplitLineAtCaret(DocumentState& doc) {
    const int line = doc.CaretLine();
    std::string& text = doc.Lines[static_cast<size_t>(line)];
    // Caret.Col is 1-based and clamped to the line end: "abcdef" with Col 3 cuts at 2, leaving
    // "ab" and moving "cdef" to the next line; a column past the end moves an empty tail.
    const size_t cut = std::min(text.size(), static_cast<size_t>(std::max(0, doc.Caret.Col - 1)));
    std::string tail = text.substr(cut);
    text.resize(cut);
    InsertLineAt(doc, line + 1, std::move(tail));
    // The caret goes down a row while that row is on screen; otherwise the view scrolls one line
    // so the caret stays on the bottom row.
    if (doc.Caret.Row < doc.VisibleRows) {
        ++doc.Caret.Row;
    } else {
        ++doc.TopLine;
    }
    doc.Caret.Col = 1;
    doc.Caret.ScreenCol = 0;
}

void InsertRawByteAtCaret(DocumentState& doc, unsigned char b) {
    // A line holds no break bytes: a line feed only ever enters the text by splitting the line.
    if (b == '\n') return;
    const auto line = static_cast<size_t>(doc.CaretLine());
    std::string& text = doc.Lines[line];
    // A caret past the end of the line appends at the end, so no gap is filled.
    const size_t at = std::min(text.size(), static_cast<size_t>(std::max(0, doc.Caret.Col - 1)));
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>(b));
    doc.LineChanged[line] = 1;
    ++doc.Caret.Col;
}

}  // namespace torvic
