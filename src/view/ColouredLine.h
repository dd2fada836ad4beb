// Turning a document line into a ColouredLine: the line's bytes with a two-byte class marker
// (0x01 and a class byte) in front of every run that has its own colour. Painting, printing
// and the navigator's row painter all read this form.
#pragma once

#include <string>
#include <string_view>

#include "document/DocumentState.h"

namespace torvic {

inline constexpr char kMarkerByte = 0x01;

enum ColourClass : unsigned char {
    kClassPlain = 2,      // identifiers; sets the background back to the pane colour
    kClassSelected = 3,   // the selected part of the caret row, black on yellow
    kClassAddress = 4,    // "&" and "*" read as address-of and indirection
    kClassLiteral = 5,    // strings and characters; "." and ":" in C
    kClassComment = 6,    // comments, and every line of a TXT document
    kClassReserved = 7,   // reserved words and the outermost braces, bold
    kClassOperator = 8,   // operators and punctuation
    kClassDirective = 9,  // "#" starting a directive and the directive word
    kClassMacro = 10,     // macro names and numbers, bold
    kClassType = 11,      // type names and inner braces, bold
    kClassExtern = 12,    // external names
    kClassKanji = 13,     // double-byte text outside literals, red behind it with KanjiCheck
};

inline constexpr unsigned char kFirstClass = kClassPlain;
inline constexpr unsigned char kLastClass = kClassKanji;

// The ColouredLine of line `line`. With `markSelection`, a selection within that one line
// is marked as class 3.
std::string BuildColouredLine(DocumentState& doc, int line, bool markSelection);

// The same as far as a painter needs it: the bytes before byte `shownEnd` (0-based) and
// the rest only until it holds `operatorRuns` operator runs (class 8 markers), or more when
// the line has fewer. A long line costs what is shown of it.
std::string BuildColouredLinePart(DocumentState& doc, int line, bool markSelection,
                                  size_t shownEnd, int operatorRuns);

// The part of a line's ColouredLine a painter of cells firstCell .. endCell - 1 needs, and
// where it starts. A long line is coloured from the restart point (a literal, a comment or
// a brace) nearest before the first cell shown, found by earlier colourings of the same
// bytes, so that it costs what is shown of it; other lines are coloured from their start.
struct ColouredPart {
    std::string Coloured;
    size_t FirstByte = 0;        // the line byte Coloured starts at (0-based)
    int CellsBefore = 0;         // cells of the bytes before FirstByte
    int OperatorRunsBefore = 0;  // class 8 markers the line holds before FirstByte
};
ColouredPart BuildShownColouredLine(DocumentState& doc, int line, bool markSelection,
                                    int firstCell, int endCell, int operatorRuns);

// Cells of the bytes of line `line` before byte `byte` (0-based): a TAB to its stop, every
// other byte one. With `wholePairs` a double-byte character counts whole (two cells) even
// when `byte` is its second byte, as the painter lays it out.
int CellsBeforeByte(DocumentState& doc, int line, size_t byte, bool wholePairs);

// The tokenisers: append the coloured form of `line` from column `startCol` (1-based) on.
void ColourCLine(DocumentState& doc, int line, int startCol, std::string& out);
void ColourAsmLine(DocumentState& doc, int line, int startCol, std::string& out);

// The coloured form of a text that is not one of the document's lines (a function-list
// entry): the C tokeniser from brace depth 0, without comment state.
std::string ColourText(DocumentState& doc, std::string_view text);

// Marks line bytes a..b (1-based, inclusive) of a ColouredLine as the selection. A line
// shorter than a or b is left as it is.
std::string MarkSelectionInLine(std::string_view coloured, int a, int b);

// The class 8 (operator) markers of a ColouredLine: the row painter merges the operators of
// a busy row into its plain runs.
int CountOperatorRuns(std::string_view coloured);

// The line's bytes again, markers taken out.
std::string StripMarkers(std::string_view coloured);

}  // namespace torvic
