// The brace depth at the end of each line of a C or C++ document, counted on the cleaned
// text, and carried on to the later lines as far as a change reaches.
#include "document/BraceDepths.h"

#include <algorithm>
#include <cstring>

#include "document/CleanLine.h"

namespace torvic {

namespace {

// A quick filter on the raw bytes: a trail byte that reads as a brace only costs the
// cleaning that counts the real ones.
bool HasBrace(const std::string& line) {
    return std::memchr(line.data(), '{', line.size()) || std::memchr(line.data(), '}', line.size());
}

// Depth change of one line, counted on its cleaned text.
int BraceBalance(const DocumentState& doc, int line) {
    const auto at = static_cast<size_t>(line);
    const std::uint8_t state = doc.LineCommentState[at];
    const std::string& text = doc.Lines[at];
    if (state == 1 || !HasBrace(text)) return 0;
    int d = 0;
    WalkCleanLine(text, state != 0, true, [&d](char c) {
        if (c == '{') ++d;
        if (c == '}') --d;
    });
    return d;
}

bool KeepsDepths(const DocumentState& doc) {
    return doc.FileType == kTypeC || doc.FileType == kTypeCpp;
}

}  // namespace

void ComputeNestDepth(DocumentState& doc, int first, int last) {
    if (!KeepsDepths(doc)) return;
    auto store = [&doc](int line, int depth) {
        doc.LineNestDepth[static_cast<size_t>(line)] = static_cast<std::int8_t>(depth);
    };
    if (first <= 0) {
        int depth = 0;
        for (int i = 0; i <= doc.LastLine; ++i) {
            depth = static_cast<std::int8_t>(depth + BraceBalance(doc, i));
            store(i, depth);
        }
        return;
    }
    const int start = first - 1;
    if (start > doc.LastLine) return;
    int depth = start == 0 ? 0 : doc.LineNestDepth[static_cast<size_t>(start - 1)];
    const int end = std::min(doc.LastLine, std::max(last, start));
    for (int i = start; i <= end; ++i) {
        depth = static_cast<std::int8_t>(depth + BraceBalance(doc, i));
        store(i, depth);
    }
    const int next = end + 1;
    if (next > doc.LastLine) return;
    const int computed = static_cast<std::int8_t>(depth + BraceBalance(doc, next));
    const int difference = computed - doc.LineNestDepth[static_cast<size_t>(next)];
    if (difference == 0) return;
    for (int i = next; i <= doc.LastLine; ++i)
        store(i, doc.LineNestDepth[static_cast<size_t>(i)] + difference);
}

void ShiftNestDepth(DocumentState& doc, int line, int d) {
    if (!KeepsDepths(doc) || line < 0) return;
    for (int i = line; i <= doc.LastLine; ++i) {
        doc.LineNestDepth[static_cast<size_t>(i)] =
            static_cast<std::int8_t>(doc.LineNestDepth[static_cast<size_t>(i)] + d);
    }
}

}  // namespace torvic
