// The C analysis that loading and RefreshAnalysis run after the comment scan: the brace
// nesting-depth pass and the function-list build. The analysis subsystem installs them;
// while a hook is empty that step is skipped (depths stay 0, the function list stays empty).
#pragma once

#include <functional>

namespace torvic {

struct DocumentState;

struct SourceAnalysisHooks {
    std::function<void(DocumentState&, int from, int to)> ComputeNestDepth;
    std::function<void(DocumentState&)> BuildFunctionList;
};

SourceAnalysisHooks& SourceAnalysis();

}  // namespace torvic
