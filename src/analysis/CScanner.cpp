// The source scanner: cleaned lines, brace depths, the function list and the analysis pass,
// and the jump to a function's header line or the selection of its body.
#include "analysis/CScanner.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "analysis/IncludeCache.h"
#include "analysis/SymbolTables.h"
#include "document/DocumentView.h"
#include "document/LineTable.h"
#include "platform/DialogService.h"
#include "platform/Encoding.h"

namespace torvic {

namespace {

// Walks a line as CleanLine does and hands every kept byte to `keep`.
template <typename Keep>
void WalkCleanLine(std::string_view s, bool inComment, bool replaceLiterals, Keep&& keep) {
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (IsLeadByte(b)) {
            i += 2;
            continue;
        }
        if (inComment) {
            if (b == '*' && i + 1 < n && s[i + 1] == '/') {
                inComment = false;
                i += 2;
            } else {
                ++i;
            }
            continue;
        }
        if (b == '/' && i + 1 < n && s[i + 1] == '/') return;
        if (b == '/' && i + 1 < n && s[i + 1] == '*') {
            inComment = true;
            i += 2;
            continue;
        }
        if (b == '*' && i + 1 < n && s[i + 1] == '/') {
            i += 2;
            continue;
        }
        if ((b == '"' || b == '\'') && replaceLiterals) {
            ++i;
            while (i < n) {
                const auto c = static_cast<unsigned char>(s[i]);
                if (c == '\\' || IsLeadByte(c)) {
                    i += 2;
                } else {
                    ++i;
                    if (c == b) break;
                }
            }
            keep(b == '"' ? '6' : '7');
            keep('8');
            continue;
        }
        keep(static_cast<char>(b));
        ++i;
    }
}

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

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// ASCII letters folded, double-byte characters kept as they are.
std::string FoldedKey(std::string_view s) {
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto b = static_cast<unsigned char>(out[i]);
        if (IsLeadByte(b)) {
            ++i;
        } else if (b >= 'A' && b <= 'Z') {
            out[i] = static_cast<char>(b - 'A' + 'a');
        }
    }
    return out;
}

bool Contains(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

}  // namespace

size_t FindAscii(std::string_view text, std::string_view ascii, size_t from) {
    if (ascii.empty()) return from <= text.size() ? from : std::string_view::npos;
    // Walk from the line's start: only there is it known which bytes are trail bytes.
    for (size_t i = 0; i < text.size();) {
        if (i >= from && text.compare(i, ascii.size(), ascii) == 0) return i;
        i += IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    }
    return std::string_view::npos;
}

bool ContainsAscii(std::string_view text, std::string_view ascii) {
    return FindAscii(text, ascii) != std::string_view::npos;
}

ParenthesisedName FindParenthesisedName(std::string_view text, size_t open) {
    auto skipBlanks = [&text](size_t i) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        return i;
    };
    if (open >= text.size() || text[open] != '(') return {};
    const size_t begin = skipBlanks(open + 1);
    size_t end = begin;
    while (end < text.size() && IsIdentByte(static_cast<unsigned char>(text[end]))) ++end;
    if (end == begin || (text[begin] >= '0' && text[begin] <= '9')) return {};
    const size_t close = skipBlanks(end);
    if (close >= text.size() || text[close] != ')') return {};
    const size_t arguments = skipBlanks(close + 1);
    if (arguments >= text.size() || text[arguments] != '(') return {};
    return {text.substr(begin, end - begin), arguments};
}

std::string CleanLine(std::string_view text, bool startsInComment, bool replaceLiterals) {
    std::string out;
    out.reserve(text.size());
    WalkCleanLine(text, startsInComment, replaceLiterals, [&out](char c) { out.push_back(c); });
    return out;
}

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

bool IsFunctionHeader(const DocumentState& doc, std::string_view text) {
    if (text.find_first_of(";#=-+/|\"'") != std::string_view::npos) return false;
    text = TrimBlanks(text);
    const size_t p = text.find('(');
    if (p == std::string_view::npos || p == 0) return false;
    const std::string_view before = text.substr(0, p);
    if (before.find_first_of(",})") != std::string_view::npos) return false;
    if (Contains(before, ':') && before.find("::") == std::string_view::npos) return false;

    size_t end = p;
    while (end > 0 && IsBlank(before[end - 1])) --end;
    size_t begin = end;
    while (begin > 0 && !IsBlank(before[begin - 1]) && before[begin - 1] != ':') --begin;
    if (begin == end) return false;
    std::string name(before.substr(begin, end - begin));
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (ClassifyWord(doc, name) != kWordPlain) return false;

    const std::string_view rest = text.substr(p);
    const size_t close = rest.find(')');
    if (close != std::string_view::npos && close + 1 < rest.size() &&
        Contains(rest.substr(close + 1), ',')) {
        return false;
    }
    return true;
}

void BuildFunctionList(DocumentState& doc) {
    doc.FuncList.clear();
    std::unordered_set<std::string> seen;
    for (int i = 0; i <= doc.LastLine; ++i) {
        const auto at = static_cast<size_t>(i);
        const std::uint8_t state = doc.LineCommentState[at];
        const int depth = doc.LineNestDepth[at];
        if (state == 1 || depth > 1) continue;
        const std::string& line = doc.Lines[at];
        std::string_view candidate = line;
        if (depth == 1) {
            const size_t brace = FindAscii(line, "{");
            if (brace == std::string::npos) continue;
            candidate = candidate.substr(0, brace);
        }
        if (candidate.empty()) continue;
        if (!IsFunctionHeader(doc, CleanLine(candidate, state != 0, false))) continue;
        if (seen.insert(FoldedKey(line)).second) {
            doc.FuncList.push_back(line);
        } else {
            doc.FuncList.push_back("\\" + line);
        }
    }
    doc.FuncListTop =
        std::clamp(doc.FuncListTop, 0, std::max(0, static_cast<int>(doc.FuncList.size()) - 1));
}

void AnalyseSource(DocumentState& doc) {
    CollectIncludes(doc);
    if (!doc.NeedsRescan) return;
    BuildFunctionList(doc);

    // The tables are made afresh: a placeholder first, then the document's own names, then
    // those of each included file in the order of the include lines.
    SymbolTableBuilder tables;
    tables.Macro("000");
    tables.Type("000");
    tables.Extern("000");
    const LineTable own = DocumentLines(doc);
    ScanMacroNames(tables, own);
    ScanTypeNames(tables, own);
    ScanExternNames(tables, own);

    for (const std::string& name : doc.IncludeFiles) {
        if (doc.SharedIncludes) {
            const IncludedNames* names = doc.SharedIncludes->NamesOf(IncludePath(doc, name));
            if (names) AddIncludedNames(tables, *names);
            continue;
        }
        if (!ReadIncludeFile(doc, name)) continue;
        const LineTable header = HeaderTable(doc);
        ScanMacroNames(tables, header);
        ScanTypeNames(tables, header);
        ScanExternNames(tables, header);
    }
    tables.StoreInto(doc);

    if (doc.View) {
        doc.View->RepaintFunctionList();
        doc.View->RepaintText();
    }
    doc.NeedsRescan = false;
}

void RecomputeAll(DocumentState& doc) {
    RescanComments(doc, 0, doc.LastLine);
    ComputeNestDepth(doc, 0, doc.LastLine);
    AnalyseSource(doc);
}

std::string ExportFunctionList(const DocumentState& doc) {
    std::string out;
    for (const std::string& entry : doc.FuncList) {
        const size_t close = entry.find(')');
        if (close == std::string::npos) {
            out += entry;
        } else {
            out.append(entry, 0, close + 1);
            out += ';';
            out.append(entry, close + 1);
        }
        out += "\r\n";
    }
    return out;
}

bool FindHeaderLine(DocumentState& doc) {
    int found = -1;
    for (int i = std::max(0, doc.SearchLine); i <= doc.LastLine; ++i) {
        const auto at = static_cast<size_t>(i);
        if (doc.LineCommentState[at] != 1 && doc.Lines[at] == doc.SearchText) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        doc.SearchLine = doc.LastLine;
        return false;
    }
    doc.SearchLine = found;
    if (found >= doc.TopLine && doc.LastLine < doc.TopLine + doc.VisibleRows) {
        doc.CaretRow = found - doc.TopLine;
    } else if (found > doc.LastLine - doc.VisibleRows) {
        doc.TopLine = std::max(0, doc.LastLine - doc.VisibleRows);
        doc.CaretRow = found - doc.TopLine;
    } else {
        // Row 5 (the line's own row near the top), or the bottom row of a pane that has
        // fewer rows.
        doc.CaretRow = std::min({found, 5, doc.VisibleRows});
        doc.TopLine = found - doc.CaretRow;
    }
    doc.CaretCol = 1;
    doc.SelStartLine = doc.SelEndLine = found;
    doc.SelStartCol = doc.SelEndCol = 1;
    SyncTopLine(doc);
    if (doc.View) doc.View->UpdateCaretDisplay();
    return true;
}

bool JumpToFunction(DocumentState& doc, int entry, bool rebuildOnFailure) {
    if (entry < 0 || entry >= static_cast<int>(doc.FuncList.size())) return false;
    const std::string savedSearchText = doc.SearchText;
    doc.SearchText = doc.FuncList[static_cast<size_t>(entry)];
    doc.SearchLine = 0;
    if (!doc.SearchText.empty() && doc.SearchText[0] == '\\') {
        doc.SearchText.erase(0, 1);
        // A duplicate entry stands for the next line with the same text.
        if (FindHeaderLine(doc)) ++doc.SearchLine;
    }
    const bool found = FindHeaderLine(doc);
    if (!found && rebuildOnFailure) {
        const std::string shown = doc.SearchText;
        RecomputeAll(doc);
        if (doc.View) doc.View->RepaintFunctionList();
        DialogsOf(doc).ShowMessage(
            platform::Cp932ToUtf8(shown) +
                " は、見つかりません リストを更新しました、もう一度お願いします。",
            "検索");
    }
    doc.SearchText = savedSearchText;
    return found;
}

bool SelectFunctionBody(DocumentState& doc, int entry) {
    if (!JumpToFunction(doc, entry)) return false;
    const int header = doc.CaretLine();
    auto depthOf = [&doc](int line) {
        return static_cast<int>(doc.LineNestDepth[static_cast<size_t>(line)]);
    };
    auto hasOpenBrace = [&doc](int line) {
        return ContainsAscii(doc.Lines[static_cast<size_t>(line)], "{");
    };

    const int d = depthOf(header) - (hasOpenBrace(header) ? 1 : 0);
    int e = d;
    if (entry + 1 < static_cast<int>(doc.FuncList.size())) {
        const std::string& next = doc.FuncList[static_cast<size_t>(entry + 1)];
        for (int i = header; i < doc.LastLine; ++i) {
            if (doc.Lines[static_cast<size_t>(i)] == next) {
                e = depthOf(i) - (hasOpenBrace(i) ? 1 : 0);
                break;
            }
        }
    }

    int start = 0;
    for (int k = header - 1; k > 0; --k) {
        if (depthOf(k) > d) {
            start = std::min(k + 2, header);
            break;
        }
    }

    int line = std::max(0, header - 1);
    while (line < doc.LastLine && depthOf(line) <= d) ++line;
    while (line < doc.LastLine && depthOf(line) != e) ++line;

    doc.SelStartLine = start;
    doc.SelEndLine = line + 1;
    doc.SelStartCol = doc.SelEndCol = 1;
    return true;
}

}  // namespace torvic
