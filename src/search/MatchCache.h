// The match list of one line per document: a line is scanned once for all its matches, and
// repeated finds on it (F3, the replace confirmations) take the next column from the list.
#pragma once

#include <climits>

#include "document/DocumentState.h"

namespace torvic {

class LineMatcher;

inline constexpr int kUnlimitedColumn = INT_MAX;

// Scans `line` for SearchText with the document's options into MatchColumns and makes it the
// cached line. Returns the number of matches.
int ScanLineMatches(DocumentState& doc, int line);

// First match column >= fromCol in `line`, or 0.
int FindInLineForward(DocumentState& doc, int line, int fromCol);
// Last match column < beforeCol in `line` (kUnlimitedColumn: the line's last match), or 0.
int FindInLineBackward(DocumentState& doc, int line, int beforeCol);

// After the selected match in the cached line was replaced and the caret stands right after
// the replacement: moves the columns of the following matches by delta (length of the
// replacement minus length of the search string) so they stay valid for the changed line.
void ShiftMatchCache(DocumentState& doc, int delta);

// Forgets the cached line.
void ClearMatchCache(DocumentState& doc);

// Whether MatchColumns still describes `line` as it is, with the current search.
bool MatchCacheHolds(const DocumentState& doc, int line);

// The same as the functions above with a matcher prepared by the caller for the document's
// current search (so a walk over many lines prepares the search string once).
int FindInLineForward(DocumentState& doc, LineMatcher& matcher, int line, int fromCol);
int FindInLineBackward(DocumentState& doc, LineMatcher& matcher, int line, int beforeCol);

}  // namespace torvic
