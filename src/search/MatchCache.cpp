// The cached matches of one line, so repeated finds on it take the next column.
#include "search/MatchCache.h"

#include <algorithm>

#include "document/ShiftJis.h"
#include "search/LineMatcher.h"

namespace torvic {

namespace {

int ScanInto(DocumentState& doc, LineMatcher& matcher, int line) {
    const std::string& text = doc.Lines[static_cast<size_t>(line)];
    const int count = matcher.ScanColumns(text, doc.MatchColumns);
    doc.MatchCacheLine = line;
    doc.MatchCacheText = text;
    doc.MatchCachePattern = doc.SearchText;
    doc.MatchCacheCaseSensitive = doc.SearchCaseSensitive;
    doc.MatchCacheWholeWord = doc.SearchWholeWord;
    doc.MatchCacheFrom = 1;
    return count;
}

bool ValidLine(const DocumentState& doc, int line) { return line >= 0 && line <= doc.LastLine; }

}  // namespace

bool MatchCacheHolds(const DocumentState& doc, int line) {
    return doc.MatchCacheLine == line && ValidLine(doc, line) &&
           doc.MatchCacheText == doc.Lines[static_cast<size_t>(line)] &&
           doc.MatchCachePattern == doc.SearchText &&
           doc.MatchCacheCaseSensitive == doc.SearchCaseSensitive &&
           doc.MatchCacheWholeWord == doc.SearchWholeWord;
}

void ClearMatchCache(DocumentState& doc) {
    doc.MatchCacheLine = -1;
    doc.MatchColumns.clear();
    doc.MatchCacheText.clear();
    doc.MatchCacheFrom = 1;
}

int ScanLineMatches(DocumentState& doc, int line) {
    if (!ValidLine(doc, line)) return 0;
    LineMatcher matcher(doc.SearchText, doc.SearchCaseSensitive, doc.SearchWholeWord);
    return ScanInto(doc, matcher, line);
}

int FindInLineForward(DocumentState& doc, LineMatcher& matcher, int line, int fromCol) {
    if (!ValidLine(doc, line)) return 0;
    if (doc.MatchCacheLine != line || !MatchCacheHolds(doc, line) || fromCol < doc.MatchCacheFrom) {
        // Most lines of a walk hold no match at all; they are not worth caching.
        if (matcher.FirstColumn(doc.Lines[static_cast<size_t>(line)]) == 0) return 0;
        ScanInto(doc, matcher, line);
    }
    const auto it = std::lower_bound(doc.MatchColumns.begin(), doc.MatchColumns.end(), fromCol);
    return it == doc.MatchColumns.end() ? 0 : *it;
}

int FindInLineBackward(DocumentState& doc, LineMatcher& matcher, int line, int beforeCol) {
    if (!ValidLine(doc, line)) return 0;
    if (doc.MatchCacheLine != line || !MatchCacheHolds(doc, line) || doc.MatchCacheFrom != 1) {
        if (matcher.FirstColumn(doc.Lines[static_cast<size_t>(line)]) == 0) return 0;
        ScanInto(doc, matcher, line);
    }
    const auto it = std::lower_bound(doc.MatchColumns.begin(), doc.MatchColumns.end(), beforeCol);
    return it == doc.MatchColumns.begin() ? 0 : *(it - 1);
}

int FindInLineForward(DocumentState& doc, int line, int fromCol) {
    LineMatcher matcher(doc.SearchText, doc.SearchCaseSensitive, doc.SearchWholeWord);
    return FindInLineForward(doc, matcher, line, fromCol);
}

int FindInLineBackward(DocumentState& doc, int line, int beforeCol) {
    LineMatcher matcher(doc.SearchText, doc.SearchCaseSensitive, doc.SearchWholeWord);
    return FindInLineBackward(doc, matcher, line, beforeCol);
}

void ShiftMatchCache(DocumentState& doc, int delta) {
    const int line = doc.CaretLine();
    if (doc.MatchCacheLine != line || !ValidLine(doc, line)) {
        ClearMatchCache(doc);
        return;
    }
    // The replaced match ended at oldEnd in the old text; the matches from there on were
    // found in the rest of the line, which the replacement left as it was.
    const std::string& text = doc.Lines[static_cast<size_t>(line)];
    const int oldEnd = doc.Caret.Col - delta;
    const auto restStart = static_cast<size_t>(std::max(0, doc.Caret.Col - 1));
    const auto oldRestStart = static_cast<size_t>(std::max(0, oldEnd - 1));
    // Unless the replacement joined a lead byte with the rest's first byte, or parted them:
    // then the rest's characters start elsewhere, and it is scanned again.
    const bool sameCharacters = (RoleOfByte(doc.MatchCacheText, oldRestStart) == ByteRole::Trail) ==
                                (RoleOfByte(text, restStart) == ByteRole::Trail);
    if (sameCharacters) {
        std::vector<int> kept;
        for (int c : doc.MatchColumns) {
            if (c >= oldEnd) kept.push_back(c + delta);
        }
        doc.MatchColumns = std::move(kept);
    } else {
        LineMatcher matcher(doc.SearchText, doc.SearchCaseSensitive, doc.SearchWholeWord);
        matcher.ScanColumnsFrom(text, restStart, doc.MatchColumns);
    }
    doc.MatchCacheText = text;
    doc.MatchCacheFrom = doc.Caret.Col;
}

}  // namespace torvic
