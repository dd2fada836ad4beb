// Provisional: stand-ins for the brace-depth pass so the editing code links before the C
// analysis lands. They leave the depths as they are; the analysis subsystem's own
// ComputeNestDepth and ShiftNestDepth replace this file.
#include "analysis/Editfunc.h"

namespace torvic {

void ComputeNestDepth(DocumentState&, int, int) {}
void ShiftNestDepth(DocumentState&, int, int) {}

}  // namespace torvic
