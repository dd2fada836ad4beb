// The reserved-word and preprocessor lists, built once and shared by painting, word
// classification and analysis.
#pragma once

#include "document/SortedWordList.h"

namespace torvic {

struct WordLists {
    SortedWordList ReservedWordsC;
    SortedWordList ReservedWordsCpp;
    SortedWordList PreprocessorWords;
};

const WordLists& SharedWordLists();

}  // namespace torvic
