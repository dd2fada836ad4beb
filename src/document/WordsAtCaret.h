// The word at or before the caret, the name of a call under it, and the colour class of a
// word from the document's name tables.
#pragma once

#include <string>
#include <string_view>

#include "document/DocumentState.h"

namespace torvic {

struct WordFragment {
    std::string Text;
    int Length = 0;
    int FirstCol = 1;
};
WordFragment WordBeforeCaret(const DocumentState& doc);
void SelectWordAtCaret(DocumentState& doc);

struct CallName {
    std::string Text;
    bool IsCall = false;
};
CallName CallNameAtCaret(DocumentState& doc);

// Colour classes of a word.
inline constexpr int kWordPlain = 111;
inline constexpr int kWordReserved = 666;
inline constexpr int kWordMacroOrNumber = 999;
inline constexpr int kWordType = 1010;
inline constexpr int kWordExtern = 1111;
int ClassifyWord(const DocumentState& doc, std::string_view word);

}  // namespace torvic
