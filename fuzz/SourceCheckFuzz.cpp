// Arbitrary bytes as a source file to check: findings come in line order at real places, and
// a file with none loads without a repair, a NUL or a cut.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "document/SourceCheck.h"
#include "document/SourceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<torvic::SourceFinding> findings = torvic::CheckSourceBytes(bytes);
    for (size_t k = 0; k < findings.size(); ++k) {
        const torvic::SourceFinding& f = findings[k];
        if (f.Line < 1 || f.Column < 1 || f.What.empty()) std::abort();
        if (k > 0 && (f.Line < findings[k - 1].Line ||
                      (f.Line == findings[k - 1].Line && f.Column < findings[k - 1].Column))) {
            std::abort();
        }
    }
    if (!findings.empty()) return 0;
    std::vector<std::string> lines(static_cast<size_t>(torvic::kMaxFileLines));
    const torvic::SplitLinesResult split =
        torvic::SplitIntoLines(bytes, lines, torvic::kMaxFileLines - 1,
                               torvic::NulBytes::BecomeSpaces, torvic::kReadBlockSize);
    if (split.Full || split.NulReplaced) std::abort();
    for (int i = 0; i <= split.LastLine; ++i) {
        if (!torvic::UndisplayableSpots(lines[static_cast<size_t>(i)]).empty()) std::abort();
    }
    return 0;
}
