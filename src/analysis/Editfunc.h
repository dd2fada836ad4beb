// Brace nesting depths kept current by the editing code.
#pragma once

#include "document/DocumentState.h"

namespace torvic {

// Recomputes `LineNestDepth` from line `from` (0: the whole document) through `to`, and
// carries a changed depth on to the lines below.
void ComputeNestDepth(DocumentState& doc, int from, int to);
// Adds `delta` to the depth of `line` and of every line below it.
void ShiftNestDepth(DocumentState& doc, int line, int delta);

}  // namespace torvic
