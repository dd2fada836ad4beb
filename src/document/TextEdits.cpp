// The edits of a document's text: each records its undo, keeps double-byte characters whole
// and sets the change flags, so that no command can leave one of these steps out.
#include "document/TextEdits.h"

#include <algorithm>
#include <utility>

#include "document/LineTable.h"
#include "document/ShiftJis.h"
#include "document/Undo.h"

namespace torvic {

namespace {

std::string& TextOf(DocumentState& doc, int line) { return doc.Lines[static_cast<size_t>(line)]; }

// The line is marked as edited, the document as changed.
void MarkLineEdited(DocumentState& doc, int line) {
    doc.LineChanged[static_cast<size_t>(line)] = 1;
    MarkDocumentChanged(doc);
}

// 0-based byte range [from, from + count) of `text`, kept inside it and widened so that it
// neither starts on a trail byte nor ends after a lead byte.
struct ByteRange {
    size_t From;
    size_t Count;
};
ByteRange WholeRange(std::string_view text, int col, size_t count) {
    size_t from = std::min(text.size(), static_cast<size_t>(std::max(1, col) - 1));
    size_t end = from + std::min(count, text.size() - from);
    if (from < text.size() && RoleOfByte(text, from) == ByteRole::Trail) --from;
    if (count == 0) return {from, 0};
    if (end > from && RoleOfByte(text, end - 1) == ByteRole::Lead) ++end;
    return {from, end - from};
}

// Whether `bytes` followed by `rest` reads as whole characters: a lead byte that ends `bytes`
// takes the first byte of `rest` as its second byte, as it will in the line.
bool WholeWhenJoined(std::string_view bytes, std::string_view rest) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (!IsLeadByte(static_cast<unsigned char>(bytes[i]))) continue;
        if (i + 1 == bytes.size()) {
            return !rest.empty() && IsTrailByte(static_cast<unsigned char>(rest[0])) &&
                   IsWholeText(rest.substr(1));
        }
        if (!IsTrailByte(static_cast<unsigned char>(bytes[i + 1]))) return false;
        ++i;
    }
    return IsWholeText(rest);
}

}  // namespace

bool IsWholeText(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (!IsLeadByte(static_cast<unsigned char>(bytes[i]))) continue;
        if (i + 1 >= bytes.size() || !IsTrailByte(static_cast<unsigned char>(bytes[i + 1])))
            return false;
        ++i;
    }
    return true;
}

bool InsertBytes(DocumentState& doc, int line, int col, std::string_view bytes) {
    return ReplaceBytes(doc, line, col, 0, bytes);
}

void EraseBytes(DocumentState& doc, int line, int col, size_t count) {
    ReplaceBytes(doc, line, col, count, {});
}

bool ReplaceBytes(DocumentState& doc, int line, int col, size_t count, std::string_view bytes) {
    std::string& text = TextOf(doc, line);
    const ByteRange r = WholeRange(text, col, count);
    // A lead byte at the end of `bytes` may pair with the byte after them; the edit is refused
    // only where it would break a character of a line that was whole after that point.
    // Bytes without a lead byte (most typing) cannot break a character.
    const bool anyLead = std::any_of(bytes.begin(), bytes.end(),
                                     [](char c) { return IsLeadByte(static_cast<unsigned char>(c)); });
    const std::string_view rest = std::string_view(text).substr(r.From + r.Count);
    if (anyLead && !WholeWhenJoined(bytes, rest) && IsWholeText(rest)) return false;
    RecordUndo(doc, 'E', line);
    text.replace(r.From, r.Count, bytes);
    MarkLineEdited(doc, line);
    return true;
}

void ReplaceLine(DocumentState& doc, int line, std::string text) {
    RecordUndo(doc, 'E', line);
    TextOf(doc, line) = std::move(text);
    MarkLineEdited(doc, line);
}

void InsertLine(DocumentState& doc, int at, std::string text) {
    RecordUndo(doc, 'I', at);
    InsertLineAt(doc, at, std::move(text));
    MarkLineEdited(doc, at);
}

void DuplicateLine(DocumentState& doc, int line) {
    RecordUndo(doc, 'I', line);
    InsertLineAt(doc, line, TextOf(doc, line));
    MarkLineEdited(doc, line + 1);
}

void RemoveLine(DocumentState& doc, int line) {
    if (doc.LastLine == 0) {
        RecordUndo(doc, 'E', 0);
        TextOf(doc, 0).clear();
        MarkLineEdited(doc, 0);
    } else {
        RecordUndo(doc, 'D', line);
        DeleteLine(doc, line);
    }
}

void SplitLine(DocumentState& doc, int line, int col, std::string_view indent) {
    std::string& text = TextOf(doc, line);
    const size_t cut = WholeRange(text, col, 0).From;
    std::string tail(indent);
    tail.append(text, cut);
    RecordUndo(doc, 'E', line);
    text.resize(cut);
    MarkLineEdited(doc, line);
    RecordUndo(doc, 'I', line + 1);
    InsertLineAt(doc, line + 1, std::move(tail));
    MarkLineEdited(doc, line + 1);
}

void SplitChangedLineAtCaret(DocumentState& doc) {
    const int line = doc.CaretLine();
    const std::string& text = TextOf(doc, line);
    const auto at = static_cast<size_t>(std::max(0, doc.Caret.Col - 1));
    if (at < text.size() && RoleOfByte(text, at) == ByteRole::Trail) --doc.Caret.Col;
    RecordUndo(doc, 'I', line + 1);
    MarkLineEdited(doc, line);
    SplitLineAtCaret(doc);
    MarkLineEdited(doc, line + 1);
}

void JoinLines(DocumentState& doc, int line, JoinRecords order) {
    if (order == JoinRecords::RemovedLineFirst) {
        RecordUndo(doc, 'D', line + 1);
        RecordUndo(doc, 'E', line);
    } else {
        RecordUndo(doc, 'E', line);
        RecordUndo(doc, 'D', line + 1);
    }
    const std::string& next = TextOf(doc, line + 1);
    std::string& text = TextOf(doc, line);
    size_t tabs = 0;
    while (tabs < next.size() && tabs < text.size() && next[tabs] == '\t') ++tabs;
    text.append(next, tabs);
    MarkLineEdited(doc, line);
    DeleteLine(doc, line + 1);
}

void IndentLine(DocumentState& doc, int line) {
    if (TextOf(doc, line).empty()) return;
    RecordUndo(doc, 'E', line);
    TextOf(doc, line).insert(0, 1, '\t');
    MarkLineEdited(doc, line);
}

void UnindentLine(DocumentState& doc, int line) {
    if (TextOf(doc, line).empty()) return;
    RecordUndo(doc, 'E', line);
    std::string& text = TextOf(doc, line);
    // A first byte that leads a double-byte character takes its second byte along.
    text.erase(0, RoleOfByte(text, 0) == ByteRole::Lead ? 2 : 1);
    MarkLineEdited(doc, line);
}

void MarkDocumentChanged(DocumentState& doc) { doc.Modified = doc.NeedsRescan = true; }

void DropDocumentChanges(DocumentState& doc) { doc.Modified = false; }

}  // namespace torvic
