// The message for a file cut at the line limit, shared by every torvic-cli command.
#include "cli/CutInput.h"

#include <cstdio>
#include <string>

#include "view/ColourOutput.h"

namespace cli {

bool ReportCutInput(const torvic::DocumentState& doc, const char* command) {
    const std::string message = torvic::CutInputMessage(doc);
    if (message.empty()) return false;
    std::fprintf(stderr, "torvic-cli %s: %s\n", command, message.c_str());
    return true;
}

}  // namespace cli
