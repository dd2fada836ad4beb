// Word classes, the word lists, and the document type from a file name.
#include <gtest/gtest.h>

#include "document/SourceFile.h"
#include "document/WordLists.h"
#include "document/WordsAtCaret.h"

using namespace torvic;

namespace {

// Every case runs on one C document whose symbol lists hold MAX and max as macros, Point as a type
// and g_count as an extern. Each word falls in exactly one expected class: reserved, macro or
// number, type, extern or plain.
TEST(ClassifyWord, ReservedWordsAndSymbols) {
    DocumentState doc;
    doc.FileType = kTypeC;
    // Both spellings are added, yet "Max" stays plain. A case-blind find reaches them, but the
    // word must still match one of them exactly.
    doc.MacroNames.Add("MAX");
    doc.MacroNames.Add("max");
    doc.TypeNames.Add("Point");
    doc.ExternNames.Add("g_count");
    struct Case {
        const char* word;
        int want;
    } cases[] = {
        {"if", kWordReserved},      {"wHILE", kWordReserved},   // any case once the first letter is small
        {"If", kWordPlain},         {"WHILE", kWordPlain},      // an upper-case first letter is never reserved
        {"{", kWordReserved},       {"class", kWordPlain},      // C++ words only in C++ documents
        {"MAX", kWordMacroOrNumber}, {"max", kWordMacroOrNumber},
        {"Max", kWordPlain},        // case-blind find, exact spelling required
        {"Point", kWordType},       {"g_count", kWordExtern},   {"other", kWordPlain},
        {"_x", kWordPlain},         {"#define", kWordPlain},
    };
    for (const Case& c : cases) EXPECT_EQ(ClassifyWord(doc, c.word), c.want) << c.word;

    // On the same document switched to C++, "class" becomes reserved. "nAMESPACE" shows that the
    // small-first-letter rule covers the C++ words too.
    doc.FileType = kTypeCpp;
    EXPECT_EQ(ClassifyWord(doc, "class"), kWordReserved);
    EXPECT_EQ(ClassifyWord(doc, "nAMESPACE"), kWordReserved);
}

// The class in "on" is expected with NumberHighlight set, the one in "off" without it; with the
// flag off every number is plain. "0XZZ" and "0xZZ" count as numbers from their prefix alone,
// though their digits are not hex. "12ab" and "7z", with letters after decimal digits, and "3.14",
// with a point, stay plain even when highlighted.
TEST(ClassifyWord, Numbers) {
    struct Case {
        const char* word;
        int on, off;
    } cases[] = {
        {"0", kWordMacroOrNumber, kWordPlain},     {"123", kWordMacroOrNumber, kWordPlain},
        {"10UL", kWordMacroOrNumber, kWordPlain},  {"1e5", kWordMacroOrNumber, kWordPlain},
        {"0x1F", kWordMacroOrNumber, kWordPlain},  {"0XZZ", kWordMacroOrNumber, kWordPlain},
        {"0xZZ", kWordMacroOrNumber, kWordPlain},  {"12ab", kWordPlain, kWordPlain},
        {"3.14", kWordPlain, kWordPlain},          {"7z", kWordPlain, kWordPlain},
    };
    DocumentState doc;
    for (const Case& c : cases) {
        // The flag is set and cleared per word on one document, so each word is seen under both
        // settings with nothing else changed.
        doc.NumberHighlight = true;
        EXPECT_EQ(ClassifyWord(doc, c.word), c.on) << c.word;
        doc.NumberHighlight = false;
        EXPECT_EQ(ClassifyWord(doc, c.word), c.off) << c.word;
    }
}

TEST(ClassifyWord, SymbolDuplicatesWithinThreeEntriesOfTheFirstMatch) {
    DocumentState doc;
    // All four spellings are added, yet only "aBc" and "Abc" come back as macros; "abc" is plain
    // although it is in the list.
    for (const char* w : {"aBc", "ABC", "Abc", "abc"}) doc.MacroNames.Add(w);
    // Four spellings equal ignoring case: only the first three from the find are looked at.
    EXPECT_EQ(ClassifyWord(doc, "aBc"), kWordMacroOrNumber);
    EXPECT_EQ(ClassifyWord(doc, "Abc"), kWordMacroOrNumber);
    EXPECT_EQ(ClassifyWord(doc, "abc"), kWordPlain);
}

TEST(WordLists, SortedAndComplete) {
    const WordLists& lists = SharedWordLists();
    // These are entry counts, not counts of distinct words, since the C list keeps its duplicates.
    EXPECT_EQ(lists.ReservedWordsC.Count(), 36);  // duplicates stay
    EXPECT_EQ(lists.ReservedWordsCpp.Count(), 30);
    EXPECT_EQ(lists.PreprocessorWords.Count(), 12);
    // The preprocessor list answers for the bare word "ifndef", with no "#".
    EXPECT_TRUE(lists.PreprocessorWords.ContainsCaseBlind("ifndef"));
    const auto& words = lists.ReservedWordsC.Words();
    // Only neighbours are compared, which is enough to prove a case-blind ascending order. The
    // result may be zero because the duplicate entries sit side by side.
    for (size_t i = 1; i < words.size(); ++i) EXPECT_LE(CompareCaseBlind(words[i - 1], words[i]), 0);
}

// " MAIN.C " is C, so blanks around the name are dropped and the extension is compared case-blind.
// "a.cs.txt" is C because ".cs" anywhere in the name counts, while "a.c.txt", "a.cc" and "a.ccc"
// are text. "prog.asm.bak" is assembler. Only the last part of a path is judged: "/x.asm/readme"
// is text.
TEST(ClassifyFileName, ByName) {
    struct Case {
        const char* path;
        int want;
    } cases[] = {
        {"a.txt", kTypeTxt},        {"a.C", kTypeC},            {"x.cs", kTypeC},
        {"prog.asm.bak", kTypeAsm}, {"a.c.txt", kTypeTxt},      {"a.h", kTypeHeader},
        {"m.mac", kTypeAsm},        {"out.lst", kTypeAsm},      {"a.cpp", kTypeCpp},
        {"a.hpp", kTypeCpp},        {"index.html", kTypeCpp},   {"index.htm", kTypeCpp},
        {"boot.as", kTypeAsm},      {"start.s", kTypeAsm},      {"Makefile", kTypeTxt},
        {" MAIN.C ", kTypeC},       {"a.cs.txt", kTypeC},       // ".cs" is "contains"
        {"/home/u/.config/p/main.c", kTypeC},  // directories above do not count
        {"/src/.cache/x.h", kTypeHeader},      {"/x.asm/readme", kTypeTxt},
        {"a.ccc", kTypeTxt},        {"a.cc", kTypeTxt},
    };
    for (const Case& c : cases) EXPECT_EQ(ClassifyFileName(c.path), c.want) << c.path;
}

}  // namespace
