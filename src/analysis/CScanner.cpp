// The source scanner: cleaned lines, brace depths, the function list and the analysis pass,
// and the jump to a function's header line or the selection of its body.
#include "analysis/CScanner.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "analysis/IncludeCache.h"
#include "analysis/SymbolTables.h"
#include "document/BraceDepths.h"
#include "document/CaretAndScroll.h"
#include "document/CleanLine.h"
#include "document/CommentStates.h"
#include "document/DocumentView.h"
#include "document/ShiftJis.h"
#include "document/WordsAtCaret.h"
#include "platform/DialogService.h"
#include "platform/Encoding.h"

namespace torvic {

namespace {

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
        // Skipping the byte after a lead byte keeps trail bytes in the 'A'..'Z' range unchanged:
        // in ア (0x83 0x41) the 0x41 is not turned into 'a'.
        if (IsLeadByte(b)) {
            ++i;
        } else if (b >= 'A' && b <= 'Z') {
            out[i] = static_cast<char>(b - 'A' + 'a');
        }
    }
    return out;
}

bool Contains(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

// A reserved word (in any case) or a number is no function's name. The macro, type and
// external names are left aside: loading makes the list before any of them is known, and a
// document's list must not change with the analyses it has been through since.
bool NamesNoFunction(const DocumentState& doc, const std::string& lowered) {
    const int word = ClassifyWord(doc, lowered);
    // A name that starts with a digit is kept only when ClassifyWord calls it kWordPlain. Any
    // other name is rejected only when it is kWordReserved.
    if (lowered[0] >= '0' && lowered[0] <= '9') return word != kWordPlain;
    return word == kWordReserved;
}

}  // namespace

// Recognises "(name) (" starting at the '(' at `open`, with blanks allowed between the parts. It
// returns the name, as a view into `text`, and the position of the argument list's '('. For
// "lua_State *(luaL_newstate) (void)" that is "luaL_newstate" and the '(' before "void". Any other
// shape, or a name that starts with a digit, gives an empty result.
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

bool IsFunctionHeader(const DocumentState& doc, std::string_view text) {
    // These bytes mark the line as a statement, a preprocessor line, an expression, a leftover
    // comment or a string, so it is not a header.
    if (text.find_first_of(";#=-+/|\"'") != std::string_view::npos) return false;
    text = TrimBlanks(text);
    const size_t p = text.find('(');
    if (p == std::string_view::npos || p == 0) return false;
    const std::string_view before = text.substr(0, p);
    if (before.find_first_of(",})") != std::string_view::npos) return false;
    // A single colon, as in a label or a case, rules the line out. A "::" qualifier does not.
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
    if (NamesNoFunction(doc, name)) return false;

    const std::string_view rest = text.substr(p);
    const size_t close = rest.find(')');
    // A comma after the first ')' means a list of several declarators, as in "a(1), b(2)".
    if (close != std::string_view::npos && close + 1 < rest.size() &&
        Contains(rest.substr(close + 1), ',')) {
        return false;
    }
    return true;
}

// Reads LineCommentState and LineNestDepth, so both must be current for every line up to LastLine.
// Each entry stores the whole raw line. A repeated line, compared with ASCII case ignored, is
// stored again with a leading backslash, which JumpToFunction strips.
void BuildFunctionList(DocumentState& doc) {
    doc.FuncList.clear();
    std::unordered_set<std::string> seen;
    for (int i = 0; i <= doc.LastLine; ++i) {
        const auto at = static_cast<size_t>(i);
        const std::uint8_t state = doc.LineCommentState[at];
        const int depth = doc.LineNestDepth[at];
        // Lines with comment state 1, and lines inside a body deeper than one level, are never
        // headers. Any other non-zero state is passed on to CleanLine.
        if (state == 1 || depth > 1) continue;
        const std::string& line = doc.Lines[at];
        std::string_view candidate = line;
        // At depth 1 only a line that opens the brace itself can count, as in "int g(void) {".
        // Only the text before that brace is tested.
        if (depth == 1) {
            const size_t brace = FindAscii(line, "{");
            if (brace == std::string::npos) continue;
            candidate = candidate.substr(0, brace);
        }
        // Cleaning never makes a "(", and a header has one.
        if (candidate.find('(') == std::string_view::npos) continue;
        if (!IsFunctionHeader(doc, CleanLine(candidate, state != 0, false))) continue;
        if (seen.insert(FoldedKey(line)).second) {
            doc.FuncList.push_back(line);
        } else {
            doc.FuncList.push_back("\\" + line);
        }
    }
    // Keeps the scroll position inside the new list, or at 0 when the list is empty.
    doc.FuncListTop =
        std::clamp(doc.FuncListTop, 0, std::max(0, static_cast<int>(doc.FuncList.size()) - 1));
}

void AnalyseSource(DocumentState& doc) {
    CollectIncludes(doc);
    // Includes are collected on every call. The function list and the symbol tables are rebuilt
    // only while NeedsRescan is set.
    if (!doc.NeedsRescan) return;
    BuildFunctionList(doc);

    // The tables are made afresh: a placeholder first, then the document's own names, then
    // those of each included file in the order of the include lines.
    SymbolTableBuilder tables;
    // Each table is replaced as a whole by StoreInto, so names from earlier analyses never carry
    // over.
    tables.Macro("000");
    tables.Type("000");
    tables.Extern("000");
    const LineTable own = DocumentLines(doc);
    ScanMacroNames(tables, own);
    ScanTypeNames(tables, own);
    ScanExternNames(tables, own);

    for (const std::string& name : doc.IncludeFiles) {
        // With a shared cache, names come from it by include path, and a path the cache does not
        // know adds nothing. Without one, each file is read first, because HeaderTable works on
        // what ReadIncludeFile loaded.
        if (doc.SharedIncludes) {
            const IncludedNames* names = doc.SharedIncludes->NamesOf(IncludePath(doc, name));
            if (names) MergeIncludedNames(tables, *names);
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

void RefreshAnalysis(DocumentState& doc) {
    if (doc.NeedsRescan) {
        // The function list reads these per-line values, so they are recomputed before
        // AnalyseSource while NeedsRescan is still set.
        RescanComments(doc, 0, doc.LastLine);
        ComputeNestDepth(doc, 0, doc.LastLine);
    }
    AnalyseSource(doc);
    doc.NeedsRescan = false;
    if (doc.View) doc.View->RepaintText();
}


void RecomputeAll(DocumentState& doc) {
    RescanComments(doc, 0, doc.LastLine);
    ComputeNestDepth(doc, 0, doc.LastLine);
    // Comment states and depths are always redone here, but AnalyseSource rebuilds the list and
    // the tables only if NeedsRescan is set.
    AnalyseSource(doc);
}

// Turns each entry into a prototype by putting ';' after its first ')'. "int sum(int n)" becomes
// "int sum(int n);". "lua_State *(luaL_newstate) (void) {" becomes "lua_State *(luaL_newstate)
// (void); {". An entry with no ')' is copied unchanged, and a leading backslash is kept.
std::string ExportFunctionList(const DocumentState& doc) {
    std::string out;
    for (const std::string& entry : doc.FuncList) {
        size_t close = entry.find(')');
        // "T *(name) (args)": the prototype ends after the argument list, not the name's ")".
        if (const size_t open = entry.find('('); open != std::string::npos) {
            if (const ParenthesisedName named = FindParenthesisedName(entry, open); !named.Name.empty())
                close = entry.find(')', named.ArgumentsOpen);
        }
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
        // The match must be exact, byte for byte, and a line with comment state 1 is never taken.
        if (doc.LineCommentState[at] != 1 && doc.Lines[at] == doc.SearchText) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        // A failed search moves SearchLine to LastLine, so a search that starts from it can find
        // at most the last line.
        doc.SearchLine = doc.LastLine;
        return false;
    }
    doc.SearchLine = found;
    // The view is kept if the line is on or below the top and everything from the top to LastLine
    // fits in the pane. Otherwise a line within VisibleRows of the end pins the top at LastLine -
    // VisibleRows. For LastLine 100, VisibleRows 30 and found 80, that gives top 70 and row 10.
    if (found >= doc.TopLine && doc.LastLine < doc.TopLine + doc.VisibleRows) {
        doc.Caret.Row = found - doc.TopLine;
    } else if (found > doc.LastLine - doc.VisibleRows) {
        doc.TopLine = std::max(0, doc.LastLine - doc.VisibleRows);
        doc.Caret.Row = found - doc.TopLine;
    } else {
        // Row 5 (the line's own row near the top), or the bottom row of a pane that has
        // fewer rows.
        doc.Caret.Row = std::min({found, 5, doc.VisibleRows});
        // For found 40 with 30 rows and LastLine 100, the row is 5 and the top is 35.
        doc.TopLine = found - doc.Caret.Row;
    }
    doc.Caret.Col = 1;
    doc.Selection.Start.Line = doc.Selection.End.Line = found;
    doc.Selection.Start.Col = doc.Selection.End.Col = 1;
    SyncTopLine(doc);
    if (doc.View) doc.View->UpdateCaretDisplay();
    return true;
}

// SearchText is borrowed for the lookup and restored on every path after the range check. An entry
// out of range returns false and changes nothing.
bool JumpToFunction(DocumentState& doc, int entry, bool rebuildOnFailure) {
    if (entry < 0 || entry >= static_cast<int>(doc.FuncList.size())) return false;
    const std::string savedSearchText = doc.SearchText;
    doc.SearchText = doc.FuncList[static_cast<size_t>(entry)];
    doc.SearchLine = 0;
    // The first search, if it succeeds, sets SearchLine to the first copy of the line. Stepping
    // one past it makes the next search find a later copy.
    if (!doc.SearchText.empty() && doc.SearchText[0] == '\\') {
        doc.SearchText.erase(0, 1);
        // A duplicate entry stands for the next line with the same text.
        if (FindHeaderLine(doc)) ++doc.SearchLine;
    }
    const bool found = FindHeaderLine(doc);
    // On failure the whole analysis is redone and the user is told the list was refreshed. The
    // caller gets false either way.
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

    // d is the depth outside the function, one below the header's depth when the header holds its
    // own "{". e is the same measure taken at the next entry's header line, or d when this is the
    // last entry.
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

    // First walk into the body (depth above d), then on until the depth equals e again. Both walks
    // stop at LastLine.
    int line = std::max(0, header - 1);
    while (line < doc.LastLine && depthOf(line) <= d) ++line;
    while (line < doc.LastLine && depthOf(line) != e) ++line;

    doc.Selection.Start.Line = start;
    doc.Selection.End.Line = line + 1;
    doc.Selection.Start.Col = doc.Selection.End.Col = 1;
    return true;
}

}  // namespace torvic
