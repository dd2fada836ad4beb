// The line-oriented C scanner: function headers, the function list, the analysis pass that
// also refills the symbol tables, and the jumps to a function's header or body.
#pragma once

#include <string>
#include <string_view>

#include "document/DocumentState.h"

namespace torvic {

// The pane's first row, 68 bytes.
inline constexpr std::string_view kFunctionListHeader =
    "  >>> \x8a\xd6\x90\x94\x88\xea\x97\x97 <<<                                                  ";

// A header written "T *(name) (args)", the parentheses keeping a macro of that name from
// expanding: `open` is the first "(" of the text. The name and the position of the argument
// list's "(", or an empty name when the text has no such form there.
struct ParenthesisedName {
    std::string_view Name;
    size_t ArgumentsOpen = std::string_view::npos;
};
ParenthesisedName FindParenthesisedName(std::string_view text, size_t open);

// The analysis brought up to date with the text: comment states and brace depths afresh
// when the text changed since, then the analysis pass, and the text repainted.
void RefreshAnalysis(DocumentState& doc);

bool IsFunctionHeader(const DocumentState& doc, std::string_view cleaned);
void BuildFunctionList(DocumentState& doc);
// The analysis pass: includes, function list and symbol tables (only while NeedsRescan).
void AnalyseSource(DocumentState& doc);
// RefreshAnalysis' full form, run by Ctrl+Space and a failed jump: comment states and
// depths of every line, then the analysis pass.
void RecomputeAll(DocumentState& doc);

// The function list as it goes to the clipboard: ";" after each entry's first ")", CR LF
// after each entry. CP932 bytes.
std::string ExportFunctionList(const DocumentState& doc);

// From SearchLine, the first line equal to SearchText (lines wholly inside a comment do not
// count). Found: SearchLine is that line, which is placed on screen with the caret at its
// column 1 and no selection. Not found: SearchLine = LastLine, nothing else changes.
bool FindHeaderLine(DocumentState& doc);
// Puts the caret on the header line of FuncList[entry] (the second line with that text for a
// duplicate entry); SearchText is kept. With rebuildOnFailure a missing header rebuilds the
// analysis and says so.
bool JumpToFunction(DocumentState& doc, int entry, bool rebuildOnFailure = true);
// Jumps to the function and selects it in whole lines, from the line after the previous
// function's closing brace to its own closing brace.
bool SelectFunctionBody(DocumentState& doc, int entry);

}  // namespace torvic
