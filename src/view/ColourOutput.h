// A whole document's coloured lines as text for a terminal or a script: torvic-cli colour.
#pragma once

#include <string>

#include "document/DocumentState.h"

namespace torvic {

enum class ColourOutputForm {
    Ansi,          // UTF-8 text with 24-bit ANSI colours, the pane's colours and bold runs
    MarkersCp932,  // each line's ColouredLine bytes exactly
    MarkersUtf8,   // the same with the line bytes converted to UTF-8, markers kept
};

// Reads a source file as the editor opens it, for torvic-cli: type from the name, FileDir for
// its included files, loading with its analysis, and the tab width the window applies. False
// when the file could not be read.
bool LoadDocumentForOutput(DocumentState& doc, const std::string& path);

// For a document read only in part (the file has more lines than are read), the message that
// names the file and the limit, so that a script does not take the output for the whole
// file; empty for a whole document.
std::string CutInputMessage(const DocumentState& doc);

// Every line of the document, each followed by one LF.
std::string ColourOutput(DocumentState& doc, ColourOutputForm form);

}  // namespace torvic
