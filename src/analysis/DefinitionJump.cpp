// Ctrl+I and Ctrl+U: the definition of the call at the caret, looked up in the function
// lists of the open documents, and the ring of positions to come back to.
#include "analysis/DefinitionJump.h"

#include <string>
#include <vector>

#include "analysis/CScanner.h"
#include "document/CaretAndScroll.h"
#include "document/CleanLine.h"
#include "document/DocumentView.h"
#include "document/WordsAtCaret.h"

namespace torvic {

void ReturnRing::PushReturnPosition(const std::string& caption, int topLine, int caretRow,
                                    int caretCol) {
    ReturnTop = static_cast<std::uint16_t>((ReturnTop + 1) % kReturnPositions);
    ReturnLimit = static_cast<std::uint16_t>(ReturnTop + 1);
    ReturnEntry& e = ReturnStack[ReturnTop];
    e.WindowCaption = caption;
    e.TopLine = static_cast<std::uint16_t>(topLine);
    e.CaretRow = static_cast<std::uint16_t>(caretRow);
    e.CaretCol = static_cast<std::uint16_t>(caretCol);
    e.Valid = 1;
}

const ReturnEntry* ReturnRing::NewestReturnPosition() const {
    if (ReturnTop == ReturnLimit || !ReturnStack[ReturnTop].Valid) return nullptr;
    return &ReturnStack[ReturnTop];
}

void ReturnRing::PopReturnPosition() {
    ReturnStack[ReturnTop].Valid = 0;
    ReturnTop = static_cast<std::uint16_t>(ReturnTop == 0 ? kReturnPositions - 1 : ReturnTop - 1);
}

std::string FunctionNameOfEntry(std::string_view entry) {
    const size_t paren = entry.find('(');
    if (paren == std::string_view::npos) return {};
    if (const ParenthesisedName named = FindParenthesisedName(entry, paren); !named.Name.empty())
        return std::string(named.Name);
    size_t end = paren;
    while (end > 0 && (entry[end - 1] == ' ' || entry[end - 1] == '\t')) --end;
    size_t begin = end;
    while (begin > 0) {
        const char c = entry[begin - 1];
        if (c == ' ' || c == '\t' || c == '*' || c == ':' || c == '&') break;
        --begin;
    }
    // The separator stays at the name's start, except a "*".
    if (begin > 0 && entry[begin - 1] != '*') --begin;
    std::string_view name = entry.substr(begin, end - begin);
    // Tabs go too: a header written "int\tfoo(void)" must still be found for foo.
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    return std::string(name);
}

bool FindDefinitionInDocument(DocumentState& doc, std::string_view name, bool skipStatic) {
    const std::vector<std::string>& list = doc.FuncList;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string& entry = list[i];
        if (entry.find(name) == std::string::npos) continue;
        if (skipStatic && ContainsAscii(entry, "static")) continue;
        if (FunctionNameOfEntry(entry) != name) continue;
        // The first entry with the name is the definition; other headers of that name
        // (#ifdef alternatives, overloads) come after it. A header repeated word for word is
        // listed again as "\" + the same text, which stands for its second line: the jump
        // lands there.
        size_t target = i;
        if (entry[0] != '\\') {
            for (size_t j = i + 1; j < list.size(); ++j) {
                const std::string& later = list[j];
                if (later.size() == entry.size() + 1 && later[0] == '\\' &&
                    later.compare(1, std::string::npos, entry) == 0) {
                    target = j;
                    break;
                }
            }
        }
        return JumpToFunction(doc, static_cast<int>(target), false);
    }
    return false;
}

bool FunctionInExecute(OpenDocuments& documents, ReturnRing& ring) {
    if (documents.Count() == 0) return false;
    DocumentState& active = documents.At(0);
    const std::string caption = active.FilePath;
    const int topLine = active.TopLine, caretRow = active.Caret.Row, caretCol = active.Caret.Col;

    const CallName call = CallNameAtCaret(active);
    if (call.Text.empty()) return false;
    active.Selection.Start.Line = active.Selection.End.Line = active.CaretLine();
    if (!call.IsCall) return false;

    for (int k = 0; k < documents.Count(); ++k) {
        DocumentState& doc = documents.At(k);
        if (!FindDefinitionInDocument(doc, call.Text, k != 0)) continue;
        ring.PushReturnPosition(caption, topLine, caretRow, caretCol);
        if (k != 0) {
            // Searched again once active, with the same rule: a file-local function of that
            // file must not become the target now.
            documents.Activate(k);
            FindDefinitionInDocument(doc, call.Text, true);
        }
        return true;
    }
    return false;
}

bool FunctionOutExecute(OpenDocuments& documents, ReturnRing& ring) {
    if (documents.Count() == 0) return false;
    const ReturnEntry* entry = ring.NewestReturnPosition();
    if (!entry) return false;
    int window = -1;
    for (int k = 0; k < documents.Count() && window < 0; ++k) {
        if (documents.At(k).FilePath == entry->WindowCaption) window = k;
    }
    if (window < 0) return false;
    DocumentState& doc = documents.At(window);
    doc.TopLine = entry->TopLine;
    doc.Caret.Row = entry->CaretRow;
    doc.Caret.Col = entry->CaretCol;
    // The document may have shrunk or the line changed since the jump.
    KeepPositionsInside(doc);
    ring.PopReturnPosition();
    documents.Activate(window);
    if (window == 0) {
        doc.Selection.Start.Line = doc.Selection.End.Line = doc.CaretLine();
        doc.Selection.Start.Col = doc.Selection.End.Col = doc.Caret.Col;
        UpdateLineScrollRange(doc);
        SyncTopLine(doc);
    }
    return true;
}

}  // namespace torvic
