// Following a call to the function's definition in any open document, and the ring of
// positions to come back to.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/OpenDocuments.h"

namespace torvic {

struct ReturnEntry {
    std::string WindowCaption;
    std::uint16_t TopLine = 0;
    std::uint16_t CaretRow = 0;
    std::uint16_t CaretCol = 0;
    std::uint8_t Valid = 0;
};

// The main window's ring of caller positions, shared by all documents. The newest entry
// overwrites the oldest once the ring is full.
class ReturnRing {
public:
    static constexpr int kReturnPositions = 100;

    void PushReturnPosition(const std::string& caption, int topLine, int caretRow, int caretCol);
    // The entry a return would use, or null when the ring has none.
    const ReturnEntry* NewestReturnPosition() const;
    // Marks the newest entry used and steps back to the one before it.
    void PopReturnPosition();

    const ReturnEntry& Entry(int index) const { return ReturnStack[static_cast<size_t>(index)]; }
    int Top() const { return ReturnTop; }

private:
    std::array<ReturnEntry, kReturnPositions> ReturnStack{};
    std::uint16_t ReturnTop = 0;
    std::uint16_t ReturnLimit = 0;
};

// The function name cut out of a function-list entry: the word before its first "(", or the
// name in parentheses of a header written "T *(name) (args)".
std::string FunctionNameOfEntry(std::string_view entry);

// Looks the name up in the document's function list and puts the caret on the header line
// of the first entry with that name (the second line of a header repeated word for word).
// With skipStatic, entries containing "static" are not candidates.
bool FindDefinitionInDocument(DocumentState& doc, std::string_view name, bool skipStatic);

// Ctrl+I: from the call at the caret of the active document to the definition, in the
// active document or another open one; the caller's position is pushed. True when it jumped.
bool FunctionInExecute(OpenDocuments& documents, ReturnRing& ring);
// Ctrl+U: back to the newest saved position. True when it went back.
bool FunctionOutExecute(OpenDocuments& documents, ReturnRing& ring);

}  // namespace torvic
