// Which lines start, end or lie inside a block comment (a state per line), rescanned after a
// change as far as it reaches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/DocumentState.h"

namespace torvic {

void RescanComments(DocumentState& doc, int from, int to);
void RescanHeaderComments(DocumentState& doc, int from, int to);
// The comment states of lines 0..lastLine computed afresh, for readers that must not trust
// the states an edit may have left stale and must not change the document's own.
std::vector<std::uint8_t> FreshCommentStates(const std::vector<std::string>& lines, int lastLine);

}  // namespace torvic
