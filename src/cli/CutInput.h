// A file read only up to the line limit, told to the script that ran the command: the output
// stands for part of the file, so the command must not end as if it were done.
#pragma once

#include "document/DocumentState.h"

namespace cli {

// True, after a message on the standard error stream naming the file and the limit, when the
// document holds only the first part of its file.
bool ReportCutInput(const torvic::DocumentState& doc, const char* command);

}  // namespace cli
