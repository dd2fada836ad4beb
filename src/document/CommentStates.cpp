// Which lines start, end or lie inside a block comment, rescanned after a change as far as it
// reaches.
#include "document/CommentStates.h"

#include <algorithm>
#include <climits>

#include "document/ShiftJis.h"

namespace torvic {

namespace {

// Where the comment marks of one line lie; -1 when there is none.
struct LineMarks {
    int FirstClose = -1;
    int FirstOpen = -1;
};

// Scans one line starting inside or outside a block comment; returns whether it ends inside.
// The last byte of a line never starts a two-byte mark, and a lead byte always takes the
// byte after it, so a trail byte 0x2A, 0x2F or 0x5C is never read as part of a mark.
bool ScanCommentLine(std::string_view s, bool inside, LineMarks& marks) {
    const size_t n = s.size();
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    auto close = [&](size_t i) {
        if (marks.FirstClose < 0) marks.FirstClose = static_cast<int>(i);
    };
    size_t q = 0;
    while (q + 1 < n) {
        const unsigned char b = byte(q);
        if (IsLeadByte(b)) {
            q += 2;
            continue;
        }
        if (inside) {
            if (b == '*' && s[q + 1] == '/') {
                close(q);
                inside = false;
                q += 2;
            } else {
                ++q;
            }
            continue;
        }
        if (b == '"' || b == '\'') {
            ++q;
            while (q < n) {
                const unsigned char c = byte(q);
                if (c == '\\' || IsLeadByte(c)) {
                    q += 2;
                } else if (c == b) {
                    ++q;
                    break;
                } else {
                    ++q;
                }
            }
        } else if (b == '*' && s[q + 1] == '/') {
            close(q);
            q += 2;
        } else if (b == '/' && s[q + 1] == '/') {
            break;
        } else if (b == '/' && s[q + 1] == '*') {
            if (marks.FirstOpen < 0) marks.FirstOpen = static_cast<int>(q);
            size_t j = q + 2;
            bool found = false;
            while (j + 1 < n) {
                if (IsLeadByte(byte(j))) {
                    j += 2;
                } else if (s[j] == '*' && s[j + 1] == '/') {
                    found = true;
                    break;
                } else {
                    ++j;
                }
            }
            if (!found) return true;
            close(j);
            q = j + 2;
        } else {
            ++q;
        }
    }
    return inside;
}

// True when the line holds no byte that could begin or end a comment or a literal from that
// state: its scan would change nothing, whatever double-byte characters it holds.
bool HoldsNoCommentBytes(std::string_view s, bool inside) {
    if (inside) return s.find('*') == std::string_view::npos;
    for (const char c : s) {
        if (c == '/' || c == '*' || c == '"' || c == '\'') return false;
    }
    return true;
}

void RescanCommentTable(const std::vector<std::string>& lines, std::vector<std::uint8_t>& state,
                        int lastLine, int from, int to) {
    if (lastLine < 0) return;
    int s = from - 1;
    if (from <= 0) {
        state[0] = 0;
        s = 0;
    }
    s = std::min(s, lastLine);
    while (s > 0 && state[static_cast<size_t>(s)] > 1) --s;
    bool inside = s > 0 && state[static_cast<size_t>(s)] == 1;
    const int stopAfter = std::min(lastLine, to) + 1;
    for (int i = s; i < lastLine; ++i) {
        const auto at = static_cast<size_t>(i);
        const bool startedInside = inside;
        LineMarks marks;
        if (!HoldsNoCommentBytes(lines[at], inside))
            inside = ScanCommentLine(lines[at], inside, marks);
        const std::uint8_t computed = inside ? 1 : 0;
        if (s > 0 && i > stopAfter && state[at + 1] == computed) {
            if (!inside && state[at] == 1) state[at] = 2;
            return;
        }
        state[at + 1] = computed;
        std::uint8_t mark = startedInside ? 1 : 0;
        if (startedInside && marks.FirstClose >= 0) {
            mark = 2;
        } else if (!startedInside && marks.FirstClose >= 0 &&
                   marks.FirstClose < (marks.FirstOpen < 0 ? INT_MAX : marks.FirstOpen)) {
            mark = 3;
        }
        state[at] = mark;
    }
}

}  // namespace

void RescanComments(DocumentState& doc, int from, int to) {
    RescanCommentTable(doc.Lines, doc.LineCommentState, doc.LastLine, from, to);
}

std::vector<std::uint8_t> FreshCommentStates(const std::vector<std::string>& lines, int lastLine) {
    std::vector<std::uint8_t> state(static_cast<size_t>(std::max(lastLine, 0)) + 1, 0);
    RescanCommentTable(lines, state, lastLine, 0, lastLine);
    return state;
}

void RescanHeaderComments(DocumentState& doc, int from, int to) {
    if (doc.HeaderCommentState.size() < doc.HeaderLines.size())
        doc.HeaderCommentState.resize(doc.HeaderLines.size());
    RescanCommentTable(doc.HeaderLines, doc.HeaderCommentState, doc.HeaderLastLine, from, to);
}

}  // namespace torvic
