// Filter 1 of the compile run: the copy of a ".cs" or ".as" document with every comment in
// /* */ form, optionally without its double-byte text, for compilers that know no other form.
#pragma once

#include <string>
#include <string_view>

#include "document/DocumentState.h"

namespace torvic {

// The text without its double-byte characters (a lead byte and the byte after it) and
// without any other byte of 0x80 and above.
std::string StripHighBytes(std::string_view text);

// Line `line` of the document with its comments rewritten as /* */ comments; with `strip` the
// comments lose their bytes of 0x80 and above. Code, quotes included, is copied unchanged.
std::string ConvertCommentLine(const DocumentState& doc, int line, bool strip);

// Where filter 1 writes the copy of a document at `path`: "x.cs" gives "x.c", "x.as" gives
// "x.asm"; "" for every other name (".cs.bak", ".csv", ".CS"). Only the file name after the
// last "/" is looked at.
std::string FilterOutputPath(std::string_view path);

// The bytes filter 1 writes for the document: every converted line, the lines separated by
// the document's line ends, the last one left out when it is empty.
std::string FilteredDocumentBytes(const DocumentState& doc, bool strip);

enum class FilterResult {
    NotConverted,  // not a ".cs" or ".as" document
    Written,
    Failed,  // the copy could not be written
    Cut,     // the document was cut at the line limit when read: no copy is written
};

// Writes the converted copy of the document beside it, replacing an older copy whole or not
// at all. The document is not changed. A copy of a document that was cut when read would
// hand the compiler a truncated source, so none is written. On failure `outputPath` and
// `reason` say what could not be written and why.
FilterResult FilterDocumentComments(const DocumentState& doc, bool strip, std::string& outputPath,
                                    std::string& reason);

}  // namespace torvic
