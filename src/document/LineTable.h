// The line table: its length and its growth up to the line limit, lines inserted, deleted and
// split, and a byte put in at the caret.
#pragma once

#include <string>

#include "document/DocumentState.h"

namespace torvic {

// Sets LastLine and makes the line table and its per-line arrays long enough for it (new
// slots are empty); they never shrink here. Every growth of LastLine goes through it.
void SetLastLine(DocumentState& doc, int lastLine);
bool AddLine(DocumentState& doc);
void InsertLineAt(DocumentState& doc, int index, std::string text);
void DeleteLine(DocumentState& doc, int index);
void SplitLineAtCaret(DocumentState& doc);
void InsertRawByteAtCaret(DocumentState& doc, unsigned char b);

}  // namespace torvic
