// The reserved-word and preprocessor word lists, built once and shared.
#include "document/WordLists.h"

namespace torvic {

namespace {
// Listed in the order they are added; the duplicates ("for", "const") are kept on purpose,
// the lists only ever answer "is it there".
WordLists BuildWordLists() {
    WordLists lists;
    lists.ReservedWordsC = SortedWordList({"{",        "}",        "if",     "else",     "for",
                                           "switch",   "case",     "default", "while",   "do",
                                           "for",      "break",    "return", "continue", "char",
                                           "short",    "long",     "int",    "void",     "unsigned",
                                           "signed",   "auto",     "static", "const",    "extern",
                                           "float",    "double",   "const",  "typedef",  "struct",
                                           "union",    "enum",     "register", "volatile", "goto",
                                           "sizeof"});
    lists.ReservedWordsCpp = SortedWordList(
        {"asm",      "const_cast", "explicit",  "reinterpret_cast", "template",     "bool",
         "false",    "mutable",    "this",      "using",            "delete",       "new",
         "namespace", "throw",     "virtual",   "true",             "catch",        "friend",
         "operator", "try",        "dynamic_cast", "private",       "wchar_t",      "class",
         "protected", "static_cast", "typeid",  "inline",           "public",       "typename"});
    lists.PreprocessorWords = SortedWordList({"include", "define", "undef", "if", "ifdef", "ifndef",
                                              "else", "elif", "endif", "error", "line", "pragma"});
    return lists;
}
}  // namespace

const WordLists& SharedWordLists() {
    static const WordLists lists = BuildWordLists();
    return lists;
}

}  // namespace torvic
