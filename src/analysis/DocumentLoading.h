// Loading a document: the model reads and splits its file, the analysis pass follows; and
// reading a file again after another program changed it.
#pragma once

#include <string>
#include <string_view>

#include "document/DocumentState.h"

namespace torvic {

// Fills a new document from the file at path and analyses it; false when nothing could be
// read. A UTF-8 file asks whether it is converted to CP932 or kept as it is for reading only.
bool LoadDocument(DocumentState& doc, const std::string& path);
// The same from bytes already read. `moreAfterLimit` tells that the file went on past the
// read limit.
void LoadDocumentBytes(DocumentState& doc, std::string_view bytes, bool moreAfterLimit);

// Reads doc.FilePath again into the document in place of its text, as one undo step (undo
// brings back the text it had, modified), and drops its selection; the caret stays on its
// line where the file still has it. A change too large for the undo ring forgets the undo
// history instead. False when the file cannot be read: that is tried before the document
// changes.
bool ReloadDocument(DocumentState& doc);

}  // namespace torvic
