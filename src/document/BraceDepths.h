// The brace depth at the end of each line of a C or C++ document, kept up to date as braces
// are typed and deleted.
#pragma once

#include "document/DocumentState.h"

namespace torvic {

// Brace depth at the end of each line of first..last (first = 0: the whole document), then
// carried on to the lines after as far as the change reaches. C and C++ documents only.
void ComputeNestDepth(DocumentState& doc, int first, int last);
// One brace typed or deleted on a line: d (+1 or -1) for that line and every later one.
void ShiftNestDepth(DocumentState& doc, int line, int d);

}  // namespace torvic
