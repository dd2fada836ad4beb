// Line operations on a document: byte roles, the line table, caret and scroll arithmetic,
// comment states, the words at the caret and their colour classes.
#include "document/LineTable.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "analysis/CScanner.h"
#include "document/DocumentView.h"
#include "document/WordLists.h"
#include "platform/DialogService.h"

namespace torvic {

DocumentState::DocumentState()
    : Lines(1 + kSpareLineSlots),
      LineCommentState(1 + kSpareLineSlots, 0),
      LineChanged(1 + kSpareLineSlots, 0),
      LineNestDepth(1 + kSpareLineSlots, 0) {}

platform::DialogService& DialogsOf(DocumentState& doc) {
    return platform::DialogsOrConsole(doc.Dialogs);
}

ByteRole RoleOfByte(std::string_view line, size_t i) {
    size_t p = 0;
    while (p < line.size()) {
        const bool lead = IsLeadByte(static_cast<unsigned char>(line[p])) && p + 1 < line.size();
        if (p == i) return lead ? ByteRole::Lead : ByteRole::Single;
        if (lead && p + 1 == i) return ByteRole::Trail;
        p += lead ? 2 : 1;
    }
    return ByteRole::Single;
}

namespace {

// Lengthens `v` to `size` slots (new ones empty). The room grows by doubling, for typing line
// after line, but never past `limit`: a full document holds no slack.
template <class T>
void GrowTo(std::vector<T>& v, size_t size, size_t limit) {
    if (v.size() >= size) return;
    if (v.capacity() < size) v.reserve(std::max(size, std::min(limit, v.capacity() * 2)));
    v.resize(size);
}

}  // namespace

void SetLastLine(DocumentState& doc, int lastLine) {
    doc.LastLine = lastLine;
    const auto slots = static_cast<size_t>(std::max(lastLine, 0) + 1 + kSpareLineSlots);
    constexpr auto kLimit = static_cast<size_t>(kMaxLines + kSpareLineSlots);
    GrowTo(doc.Lines, slots, kLimit);
    GrowTo(doc.LineCommentState, slots, kLimit);
    GrowTo(doc.LineChanged, slots, kLimit);
    GrowTo(doc.LineNestDepth, slots, kLimit);
}

bool AddLine(DocumentState& doc) {
    if (doc.LastLine < kMaxLines - 1) {
        SetLastLine(doc, doc.LastLine + 1);
        UpdateLineScrollRange(doc);
        return true;
    }
    DialogsOf(doc).ShowError("行数がいっぱいです");
    return false;
}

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
    const size_t cut = std::min(text.size(), static_cast<size_t>(std::max(0, doc.CaretCol - 1)));
    std::string tail = text.substr(cut);
    text.resize(cut);
    InsertLineAt(doc, line + 1, std::move(tail));
    if (doc.CaretRow < doc.VisibleRows) {
        ++doc.CaretRow;
    } else {
        ++doc.TopLine;
    }
    doc.CaretCol = 1;
    doc.CaretScreenCol = 0;
}

void InsertRawByteAtCaret(DocumentState& doc, unsigned char b) {
    if (b == '\n') return;
    const auto line = static_cast<size_t>(doc.CaretLine());
    std::string& text = doc.Lines[line];
    const size_t at = std::min(text.size(), static_cast<size_t>(std::max(0, doc.CaretCol - 1)));
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>(b));
    doc.LineChanged[line] = 1;
    ++doc.CaretCol;
}

void UpdateLineScrollRange(DocumentState& doc) {
    if (!doc.View) return;
    if (doc.LastLine < doc.VisibleRows) {
        doc.View->SetLineScrollRange(1, 2);
    } else {
        doc.View->SetLineScrollRange(doc.LastLine, doc.VisibleRows);
    }
}

void SyncTopLine(DocumentState& doc) {
    if (!doc.View) return;
    if (doc.View->LineScrollPosition() != doc.TopLine) {
        doc.View->SetLineScrollPosition(doc.TopLine);
    } else {
        doc.View->RepaintText();
        doc.View->UpdateCaretDisplay();
    }
}

void GoToLine(DocumentState& doc, int n) {
    if (n > doc.LastLine) n = doc.LastLine;
    if (n < 0) {
        if (doc.View) doc.View->UpdateCaretDisplay();
        return;
    }
    if (n >= doc.TopLine && doc.LastLine < doc.TopLine + doc.VisibleRows) {
        doc.CaretRow = n - doc.TopLine;
    } else {
        const int d = doc.LastLine - doc.VisibleRows;
        if (n > d) {
            doc.TopLine = std::max(0, d);
            doc.CaretRow = n - doc.TopLine;
        } else {
            const int r = n < doc.VisibleRows ? n : doc.VisibleRows / 2;
            doc.CaretRow = r;
            doc.TopLine = n - r;
        }
    }
    doc.CaretCol = 1;
    doc.SelStartCol = 1;
    doc.SelEndCol = 1;
    doc.SelStartLine = doc.SelEndLine = doc.CaretLine();
    SyncTopLine(doc);
    if (doc.View) doc.View->UpdateCaretDisplay();
}

void KeepCaretLineShown(DocumentState& doc) {
    const int caretLine = std::clamp(doc.TopLine + doc.CaretRow, 0, doc.LastLine);
    doc.TopLine = std::clamp(doc.TopLine, 0, std::max(0, doc.LastLine - doc.VisibleRows));
    doc.TopLine = std::clamp(doc.TopLine, std::max(0, caretLine - doc.VisibleRows), caretLine);
    doc.CaretRow = caretLine - doc.TopLine;
}

void KeepPositionsInside(DocumentState& doc) {
    KeepCaretLineShown(doc);
    const std::string& caretText = doc.Lines[static_cast<size_t>(doc.CaretLine())];
    doc.CaretCol = std::clamp(doc.CaretCol, 1, static_cast<int>(caretText.size()) + 1);
    if (static_cast<size_t>(doc.CaretCol) <= caretText.size() &&
        RoleOfByte(caretText, static_cast<size_t>(doc.CaretCol - 1)) == ByteRole::Trail) {
        --doc.CaretCol;
    }
    doc.SelStartLine = std::clamp(doc.SelStartLine, 0, doc.LastLine);
    doc.SelEndLine = std::clamp(doc.SelEndLine, 0, doc.LastLine);
    doc.SelStartCol = std::max(1, doc.SelStartCol);
    doc.SelEndCol = std::max(1, doc.SelEndCol);
}

void CollapseSelection(DocumentState& doc) {
    doc.SelStartLine = doc.SelEndLine = doc.CaretLine();
    doc.SelStartCol = doc.SelEndCol = doc.CaretCol;
    SyncTopLine(doc);
}

void RefreshAnalysis(DocumentState& doc) {
    if (doc.NeedsRescan) {
        RescanComments(doc, 0, doc.LastLine);
        ComputeNestDepth(doc, 0, doc.LastLine);
    }
    AnalyseSource(doc);
    doc.NeedsRescan = false;
    if (doc.View) doc.View->RepaintText();
}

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
    GrowTo(doc.HeaderCommentState, doc.HeaderLines.size(), doc.HeaderLines.size());
    RescanCommentTable(doc.HeaderLines, doc.HeaderCommentState, doc.HeaderLastLine, from, to);
}

WordFragment WordBeforeCaret(const DocumentState& doc) {
    const std::string& line = doc.Lines[static_cast<size_t>(doc.CaretLine())];
    WordFragment none{std::string(), 0, doc.CaretCol};
    if (doc.CaretCol < 2 || static_cast<size_t>(doc.CaretCol - 1) > line.size()) return none;
    auto isWordByte = [](unsigned char b) { return IsIdentByte(b) || b == '#'; };
    size_t end = static_cast<size_t>(doc.CaretCol - 1);  // 0-based index after the fragment
    if (RoleOfByte(line, end - 1) != ByteRole::Single ||
        !isWordByte(static_cast<unsigned char>(line[end - 1]))) {
        return none;
    }
    size_t begin = end - 1;
    while (begin > 0 && isWordByte(static_cast<unsigned char>(line[begin - 1])) &&
           RoleOfByte(line, begin - 1) == ByteRole::Single) {
        --begin;
    }
    return {line.substr(begin, end - begin), static_cast<int>(end - begin),
            static_cast<int>(begin) + 1};
}

void SelectWordAtCaret(DocumentState& doc) {
    const std::string& line = doc.Lines[static_cast<size_t>(doc.CaretLine())];
    if (doc.CaretCol < 1 || static_cast<size_t>(doc.CaretCol) > line.size()) return;
    const auto at = static_cast<size_t>(doc.CaretCol - 1);
    if (RoleOfByte(line, at) != ByteRole::Single) return;
    auto wordAt = [&](size_t i) {
        return IsIdentByte(static_cast<unsigned char>(line[i])) &&
               RoleOfByte(line, i) == ByteRole::Single;
    };
    if (wordAt(at)) {
        size_t begin = at;
        while (begin > 0 && wordAt(begin - 1)) --begin;
        size_t end = at;
        while (end < line.size() && wordAt(end)) ++end;
        doc.SelStartCol = static_cast<int>(begin) + 1;
        doc.SelEndCol = static_cast<int>(end) + 1;
        doc.CaretCol = doc.SelEndCol;
        return;
    }
    size_t last = at;
    while (last > 0 && !wordAt(last - 1)) --last;
    if (last == 0) return;
    const size_t end = last;  // one past the run's last byte
    size_t begin = end - 1;
    while (begin > 0 && wordAt(begin - 1)) --begin;
    doc.SelStartCol = static_cast<int>(begin) + 1;
    doc.SelEndCol = static_cast<int>(end) + 1;
    doc.CaretCol = static_cast<int>(end);
}

CallName CallNameAtCaret(DocumentState& doc) {
    if (doc.HasSelection()) return {};
    SelectWordAtCaret(doc);
    if (doc.SelStartCol == doc.SelEndCol) return {};
    const std::string& line = doc.Lines[static_cast<size_t>(doc.CaretLine())];
    const auto begin = static_cast<size_t>(std::min(doc.SelStartCol, doc.SelEndCol) - 1);
    const auto end = static_cast<size_t>(std::max(doc.SelStartCol, doc.SelEndCol) - 1);
    CallName result{line.substr(begin, end - begin), false};
    size_t p = end;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    result.IsCall = p < line.size() && line[p] == '(';
    return result;
}

int ClassifyWord(const DocumentState& doc, std::string_view w) {
    if (w.empty()) return kWordPlain;
    const auto first = static_cast<unsigned char>(w[0]);
    if (first < '0' || first > '9') {
        if (first >= 0x60) {
            const WordLists& lists = SharedWordLists();
            if (lists.ReservedWordsC.ContainsCaseBlind(w) ||
                (doc.FileType == kTypeCpp && lists.ReservedWordsCpp.ContainsCaseBlind(w))) {
                return kWordReserved;
            }
        }
        if (doc.MacroNames.ContainsExactNearFind(w)) return kWordMacroOrNumber;
        if (doc.TypeNames.ContainsExactNearFind(w)) return kWordType;
        if (doc.ExternNames.ContainsExactNearFind(w)) return kWordExtern;
        return kWordPlain;
    }
    if (!doc.NumberHighlight) return kWordPlain;
    const bool hex = w.size() >= 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X');
    if (w.size() > 1 && !hex) {
        for (size_t i = 1; i < w.size(); ++i) {
            const char c = w[i];
            const bool ok = (c >= '0' && c <= '9') || c == 'e' || c == 'E' || c == 'f' ||
                            c == 'F' || c == 'l' || c == 'L' || c == 'u' || c == 'U';
            if (!ok) return kWordPlain;
        }
    }
    return kWordMacroOrNumber;
}

}  // namespace torvic
