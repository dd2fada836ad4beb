// The word at or before the caret, the name of a call, and the colour class of a word.
#include "document/WordsAtCaret.h"

#include <algorithm>

#include "document/ShiftJis.h"
#include "document/WordLists.h"

namespace torvic {

// Takes the run of single-byte identifier bytes or '#' that ends just before the caret. An empty
// fragment (length 0, first column the caret's) comes back when the caret is at column 1, lies
// past the line's end, or follows no such byte. Example: line "  #incl" with the caret at column 8
// gives end 7, walks begin back to 2, and returns "#incl", 5, column 3.
WordFragment WordBeforeCaret(const DocumentState& doc) {
    const std::string& line = doc.Lines[static_cast<size_t>(doc.CaretLine())];
    WordFragment none{std::string(), 0, doc.Caret.Col};
    if (doc.Caret.Col < 2 || static_cast<size_t>(doc.Caret.Col - 1) > line.size()) return none;
    auto isWordByte = [](unsigned char b) { return IsIdentByte(b) || b == '#'; };
    size_t end = static_cast<size_t>(doc.Caret.Col - 1);  // 0-based index after the fragment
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

// Sets only the selection's columns. If the byte under the caret is a word byte, the whole run
// around it is selected and the caret goes to its end. Otherwise the nearest run before the caret
// is selected.
void SelectWordAtCaret(DocumentState& doc) {
    const std::string& line = doc.Lines[static_cast<size_t>(doc.CaretLine())];
    // A caret after the line's last byte has no byte under it, so nothing changes.
    if (doc.Caret.Col < 1 || static_cast<size_t>(doc.Caret.Col) > line.size()) return;
    const auto at = static_cast<size_t>(doc.Caret.Col - 1);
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
        doc.Selection.Start.Col = static_cast<int>(begin) + 1;
        doc.Selection.End.Col = static_cast<int>(end) + 1;
        doc.Caret.Col = doc.Selection.End.Col;
        return;
    }
    // Example: in "ab  (" with the caret at column 5, last stops at 2, begin walks to 0, and the
    // selection is columns 1 to 3. The caret lands at column 2, on the run's last byte rather than
    // after it.
    size_t last = at;
    while (last > 0 && !wordAt(last - 1)) --last;
    if (last == 0) return;
    const size_t end = last;  // one past the run's last byte
    size_t begin = end - 1;
    while (begin > 0 && wordAt(begin - 1)) --begin;
    doc.Selection.Start.Col = static_cast<int>(begin) + 1;
    doc.Selection.End.Col = static_cast<int>(end) + 1;
    doc.Caret.Col = static_cast<int>(end);
}

// Changes the selection and caret as a side effect. It reports the word and whether '(' follows it
// after spaces or TABs.
CallName CallNameAtCaret(DocumentState& doc) {
    if (doc.HasSelection()) return {};
    SelectWordAtCaret(doc);
    if (doc.Selection.Start.Col == doc.Selection.End.Col) return {};
    const std::string& line = doc.Lines[static_cast<size_t>(doc.CaretLine())];
    const auto begin = static_cast<size_t>(std::min(doc.Selection.Start.Col, doc.Selection.End.Col) - 1);
    const auto end = static_cast<size_t>(std::max(doc.Selection.Start.Col, doc.Selection.End.Col) - 1);
    CallName result{line.substr(begin, end - begin), false};
    // end is the 0-based index just past the word.
    size_t p = end;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    result.IsCall = p < line.size() && line[p] == '(';
    return result;
}

int ClassifyWord(const DocumentState& doc, std::string_view w) {
    if (w.empty()) return kWordPlain;
    const auto first = static_cast<unsigned char>(w[0]);
    // Only a first byte of 0x60 or above is looked up among the reserved words. The C++ list
    // counts only in C++ files. The name tables are then checked in order, so a name that is both
    // a macro and a type colours as a macro.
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
    // A hex word is taken without checking its digits. Otherwise every byte after the first must
    // be a digit or one of e, f, l, u in either case, so "10UL" counts as a number and "1.5" is
    // plain.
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
