// The line matcher and the match cache against a plain search written out here: every byte
// position tried in turn, character starts and letter case worked out from the line's start.
// Input: flags byte (bit 0 case kept, bit 1 whole word, bits 2-4 replacement length), search
// string length, the search string, the replacement, then the line. Replacing every match
// through the confirmation steps is checked against replacing them one by one here.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentState.h"
#include "document/ShiftJis.h"
#include "document/TextEdits.h"
#include "search/FindEngine.h"
#include "search/LineMatcher.h"
#include "search/MatchCache.h"
#include "search/ReplaceEngine.h"

namespace {

enum class Role { Single, Lead, Trail };

std::vector<Role> Roles(const std::string& s) {
    std::vector<Role> roles(s.size(), Role::Single);
    for (size_t i = 0; i < s.size(); ++i) {
        if (torvic::IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) {
            roles[i] = Role::Lead;
            roles[i + 1] = Role::Trail;
            ++i;
        }
    }
    return roles;
}

std::string Lowered(const std::string& s) {
    const std::vector<Role> roles = Roles(s);
    std::string out = s;
    for (size_t i = 0; i < s.size(); ++i) {
        if (roles[i] == Role::Single && s[i] >= 'A' && s[i] <= 'Z')
            out[i] = static_cast<char>(s[i] + 32);
    }
    return out;
}

// One line prepared for the plain search: character roles and the lowered text.
struct ReferenceLine {
    ReferenceLine(const std::string& l, const std::string& pattern, bool caseSensitive,
                  bool wholeWord)
        : line(l),
          hay(caseSensitive ? l : Lowered(l)),
          pat(caseSensitive ? pattern : Lowered(pattern)),
          roles(Roles(l)),
          word(wholeWord) {}

    bool WordByte(size_t j) const {
        return roles[j] != Role::Trail && torvic::IsIdentByte(static_cast<unsigned char>(line[j]));
    }

    // The first match at or after `start`, which begins a text of its own for the word test.
    size_t First(size_t start) const {
        const size_t n = pat.size();
        if (n == 0) return std::string::npos;
        for (size_t i = start; i + n <= line.size(); ++i) {
            if (roles[i] == Role::Trail || hay.compare(i, n, pat) != 0) continue;
            if (word) {
                if (i > start && WordByte(i - 1)) continue;
                if (i + n < line.size() && WordByte(i + n)) continue;
            }
            return i;
        }
        return std::string::npos;
    }

    const std::string& line;
    std::string hay, pat;
    std::vector<Role> roles;
    bool word;
};

std::vector<int> ReferenceColumns(const std::string& line, const std::string& pattern,
                                  bool caseSensitive, bool wholeWord) {
    const ReferenceLine ref(line, pattern, caseSensitive, wholeWord);
    std::vector<int> out;
    size_t start = 0;
    while (start < line.size()) {
        const size_t found = ref.First(start);
        if (found == std::string::npos) break;
        out.push_back(static_cast<int>(found) + 1);
        start = found + pattern.size();
    }
    return out;
}

// Each match in turn replaced, the search going on right after the replacement.
std::string ReferenceReplaceAll(std::string line, const std::string& pattern,
                                const std::string& replacement, bool caseSensitive,
                                bool wholeWord) {
    std::string typed;
    for (char ch : replacement) {
        if (ch == '\t' || static_cast<unsigned char>(ch) > 31) typed += ch;
    }
    size_t start = 0;
    while (start < line.size()) {
        const size_t found = ReferenceLine(line, pattern, caseSensitive, wholeWord).First(start);
        if (found == std::string::npos) break;
        // Text that would leave a double-byte character broken in a line that was whole
        // after the match does not go in; the match is still taken out.
        const std::string rest = line.substr(found + pattern.size());
        const bool anyLead = std::any_of(typed.begin(), typed.end(), [](char c) {
            return torvic::IsLeadByte(static_cast<unsigned char>(c));
        });
        const bool refused =
            anyLead && !torvic::IsWholeText(typed + rest) && torvic::IsWholeText(rest);
        const std::string& put = refused ? std::string() : typed;
        line.replace(found, pattern.size(), put);
        start = found + put.size();
    }
    return line;
}

class LineEditing : public torvic::ReplaceEditing {
public:
    void DeleteSelectionForInsert(torvic::DocumentState& doc) override {
        const int a = std::min(doc.Selection.Start.Col, doc.Selection.End.Col);
        const int b = std::max(doc.Selection.Start.Col, doc.Selection.End.Col);
        doc.Lines[0].erase(static_cast<size_t>(a - 1), static_cast<size_t>(b - a));
        doc.Caret.Col = doc.Selection.Start.Col = doc.Selection.End.Col = a;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const bool caseSensitive = data[0] & 1;
    const bool wholeWord = data[0] & 2;
    const size_t n = std::min<size_t>(data[1] % 8, size - 2);
    const std::string pattern(reinterpret_cast<const char*>(data + 2), n);
    const size_t r = std::min<size_t>((data[0] >> 2) % 8, size - 2 - n);
    std::string replacement(reinterpret_cast<const char*>(data + 2 + n), r);
    // A line break in the replacement would leave the one-line comparison.
    std::erase(replacement, '\r');
    const std::string line(reinterpret_cast<const char*>(data + 2 + n + r), size - 2 - n - r);

    const std::vector<int> expected = ReferenceColumns(line, pattern, caseSensitive, wholeWord);
    torvic::LineMatcher matcher(pattern, caseSensitive, wholeWord);
    std::vector<int> columns;
    matcher.ScanColumns(line, columns);
    if (columns != expected) std::abort();
    if (matcher.FirstColumn(line) != (expected.empty() ? 0 : expected[0])) std::abort();

    // The same answers through the document's match cache, from every column.
    static auto doc = std::make_unique<torvic::DocumentState>();
    torvic::ClearMatchCache(*doc);
    doc->Lines[0] = line;
    doc->SearchText = pattern;
    doc->SearchCaseSensitive = caseSensitive;
    doc->SearchWholeWord = wholeWord;
    for (int col = 1; col <= static_cast<int>(line.size()) + 2; ++col) {
        const auto next = std::lower_bound(expected.begin(), expected.end(), col);
        if (torvic::FindInLineForward(*doc, 0, col) != (next == expected.end() ? 0 : *next)) {
            std::abort();
        }
        if (torvic::FindInLineBackward(*doc, 0, col) !=
            (next == expected.begin() ? 0 : *(next - 1))) {
            std::abort();
        }
    }

    // Replacing every match through the confirmation steps.
    torvic::ClearMatchCache(*doc);
    doc->Lines[0] = line;
    doc->LastLine = 0;
    doc->ReplaceText = replacement;
    doc->SearchLine = 0;
    static LineEditing editing;
    int found = torvic::FindForward(*doc, torvic::SearchStart::FromEdge);
    for (size_t steps = 0; found == 1; ++steps) {
        if (steps > line.size() + 1) std::abort();
        found = torvic::ConfirmStep(*doc, 1, editing);
    }
    if (doc->Lines[0] !=
        ReferenceReplaceAll(line, pattern, replacement, caseSensitive, wholeWord)) {
        std::abort();
    }
    return 0;
}
