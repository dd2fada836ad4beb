// The line-oriented C scanner: cleaned lines, brace depths, function headers, the function
// list and the analysis pass that also refills the symbol tables.
#pragma once

#include <string>
#include <string_view>

#include "document/DocumentState.h"

namespace torvic {

// The pane's first row, 68 bytes.
inline constexpr std::string_view kFunctionListHeader =
    "  >>> \x8a\xd6\x90\x94\x88\xea\x97\x97 <<<                                                  ";

// A line without comments and double-byte characters. With replaceLiterals a string literal
// reads "68" and a character literal "78", so later tests see a number.
std::string CleanLine(std::string_view text, bool startsInComment, bool replaceLiterals);

// The first place, at or after `from`, of ASCII text (or any text of whole characters) in a
// line read character by character: the trail byte of a double-byte character (ボ ends in
// "{", ソ and 表 in a backslash, ポ in "|", ア in "A") never matches. npos when there is none.
size_t FindAscii(std::string_view text, std::string_view ascii, size_t from = 0);
bool ContainsAscii(std::string_view text, std::string_view ascii);

// A header written "T *(name) (args)", the parentheses keeping a macro of that name from
// expanding: `open` is the first "(" of the text. The name and the position of the argument
// list's "(", or an empty name when the text has no such form there.
struct ParenthesisedName {
    std::string_view Name;
    size_t ArgumentsOpen = std::string_view::npos;
};
ParenthesisedName FindParenthesisedName(std::string_view text, size_t open);

// Brace depth at the end of each line of first..last (first = 0: the whole document), then
// carried on to the lines after as far as the change reaches. C and C++ documents only.
void ComputeNestDepth(DocumentState& doc, int first, int last);
// One brace typed or deleted on a line: d (+1 or -1) for that line and every later one.
void ShiftNestDepth(DocumentState& doc, int line, int d);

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
