// Finding a search string in one line: letter case, whole words and double-byte characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/LineMatcher.h"

using torvic::AnsiLowerCase;
using torvic::LineMatcher;

namespace {

// "ア" is 0x83 0x41: its trail byte looks like a capital A.
const std::string kA = "\x83\x41";
// Exercises LineMatcher on single lines of CP932 bytes. ScanColumns fills a vector with the
// 1-based start column of every non-overlapping match and returns the count; FirstColumn gives the
// first of them or 0. Double-byte characters are kept whole: no match starts on a trail byte, and
// case folding never touches a trail byte. For whole words, letters, digits and "_" block a match,
// but any byte of a double-byte character or a half-width katakana byte does not, even a trail
// byte that looks like "_" or a letter.
const std::string kKanji = "\x8a\xbf";  // a double-byte character with a plain trail byte
const std::string kHalfWidthKana = "\xb1";
const std::string kDa = "\x83\x5f";  // "ダ": its trail byte looks like "_"

// Columns holds the expected 1-based start columns; empty means no match.
struct MatchCase {
    const char* Name;
    std::string Line;
    std::string Pattern;
    bool CaseSensitive;
    bool WholeWord;
    std::vector<int> Columns;
};

// 250 single-byte matches all come back, so the list of columns is not capped.
TEST(LineMatcherTest, ColumnsOfAllMatchesOfALine) {
    const std::string manyA(250, 'a');
    std::vector<int> everyColumn;
    for (int c = 1; c <= 250; ++c) everyColumn.push_back(c);
    const MatchCase cases[] = {
        {"non-overlapping", "aaaa", "aa", true, false, {1, 3}},
        {"whole word after a word byte", "xab ab", "ab", true, true, {5}},
        {"underscore is a word byte", "_ab", "ab", true, true, {}},
        {"digit after is a word byte", "ab1 ab", "ab", true, true, {5}},
        {"rejected occurrences are skipped", "abab ab", "ab", true, true, {6}},
        {"double-byte neighbour before", kA + "ab", "ab", true, true, {3}},
        {"trail byte \"_\" before", kDa + "ab", "ab", true, true, {3}},
        {"double-byte neighbour after", "ab" + kKanji, "ab", true, true, {1}},
        {"half-width katakana neighbour",
         kHalfWidthKana + "ab" + kHalfWidthKana,
         "ab",
         true,
         true,
         {2}},
        {"rest after a match has no byte before it", "-a-a", "-a", true, true, {1, 3}},
        {"case ignored", "xab AB Ab", "AB", false, false, {2, 5, 8}},
        {"case kept", "xab AB Ab", "AB", true, false, {5}},
        {"no match starts on a trail byte", kA, "a", false, false, {}},
        {"no match starts on a trail byte, case kept", kA, "A", true, false, {}},
        {"a letter after a double-byte character", kA + "A", "a", false, false, {3}},
        {"trail byte is never lowered in the line", "\x83\x61", kA, false, false, {}},
        {"trail byte is never lowered in the pattern", kA, "\x83\x61", false, false, {}},
        {"double-byte pattern found", " " + kA + kA, kA, false, true, {2, 4}},
        {"lone lead byte at the end of the pattern", "\x83\x83\x41", "\x83", true, false, {1}},
        {"lone lead byte does not end a word", "a\x83\x41", "a\x83", true, true, {1}},
        {"empty pattern matches nowhere", "abc", "", true, false, {}},
        {"pattern longer than the line", "ab", "abc", true, false, {}},
        {"more than 98 matches", manyA, "a", true, false, everyColumn},
    };
    for (const MatchCase& c : cases) {
        LineMatcher m(c.Pattern, c.CaseSensitive, c.WholeWord);
        // Seeded with -1 so a leftover entry would show if ScanColumns appended instead of
        // replacing the contents.
        std::vector<int> columns{-1};
        const int count = m.ScanColumns(c.Line, columns);
        EXPECT_EQ(columns, c.Columns) << c.Name;
        EXPECT_EQ(count, static_cast<int>(c.Columns.size())) << c.Name;
        // FirstColumn must agree with the first scanned column, or give 0 when there is none.
        EXPECT_EQ(m.FirstColumn(c.Line), c.Columns.empty() ? 0 : c.Columns[0]) << c.Name;
    }
}

// The "ab" inside "xab" is passed over for the whole word at 5; the third argument is case
// sensitivity, and 0 means no whole word.
TEST(LineMatcherTest, FindWholeWordTakesTheFirstWholeWord) {
    EXPECT_EQ(torvic::FindWholeWord("xab ab", "ab", true), 5);
    EXPECT_EQ(torvic::FindWholeWord("xab AB", "ab", false), 5);
    EXPECT_EQ(torvic::FindWholeWord("xab", "ab", true), 0);
}

// Only ASCII capitals outside double-byte characters are lowered: in 0x83 "A" the "A" is a trail
// byte and stays.
TEST(LineMatcherTest, LowerCaseTouchesOnlySingleByteCapitals) {
    EXPECT_EQ(AnsiLowerCase("ABC xyz_09"), "abc xyz_09");
    EXPECT_EQ(AnsiLowerCase(kA + "A" + kKanji + "Z"), kA + "a" + kKanji + "z");
    // A lead byte at the very end has no trail byte to protect.
    EXPECT_EQ(AnsiLowerCase("A\x83"), "a\x83");
    EXPECT_EQ(AnsiLowerCase("\x83"
                            "A"),
              "\x83"
              "A");
}

}  // namespace
