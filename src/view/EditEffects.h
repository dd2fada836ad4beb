// What an edit changes beyond its own bytes: the comment states and brace depths a typed or
// deleted byte reaches, and their rescans.
#pragma once

#include <string_view>

#include "document/DocumentState.h"

namespace torvic {

// Comment states (and with RefreshLineStructure brace depths too) of from..to, kept inside
// the document.
void RescanLines(DocumentState& doc, int from, int to);
void RefreshLineStructure(DocumentState& doc, int from, int to);
// What inserting or deleting one byte may change beyond its own line's text.
struct EditEffects {
    bool CommentMarks = false;  // comment states from this line on must be rescanned
    int DepthShift = 0;         // brace depth change of this and every later line
    bool Any() const { return CommentMarks || DepthShift != 0; }
};
// Inserting byte x before column `col` of `line` (comment state `state`).
EditEffects EffectsOfInserting(std::string_view line, int col, unsigned char x, int state);
// Deleting the single byte at column `col` of `line`.
EditEffects EffectsOfDeleting(std::string_view line, int col, int state);
// Whether the bytes on both sides of a removed run meet as a comment mark.
bool MarksMeet(std::string_view line, int col);
// Applies the effects of an edit of `line`: depth shift, comment rescan, whole repaint.
void ApplyEditEffects(DocumentState& doc, int line, const EditEffects& effects);

}  // namespace torvic
