// Finding a search string in one line of Shift-JIS text: optional letter-case folding,
// whole-word matching, and the chain of non-overlapping matches of a line.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace torvic {

// Lowers the ASCII capitals of single-byte characters. Both bytes of a double-byte character
// stay as they are (the trail byte of "ア", 0x83 0x41, is not a capital A), so byte lengths
// and columns are kept.
std::string AnsiLowerCase(std::string_view text);

// A search string prepared for matching lines with fixed options. Matches never start on the
// trail byte of a double-byte character. With whole-word matching an occurrence counts only
// when neither the byte before it nor the byte after it is a word byte (ASCII letter, digit,
// "_"); bytes of double-byte characters and bytes from 0x80 up are not word bytes. A rejected
// occurrence is skipped and the next one to its right is tried, overlapping ones included.
class LineMatcher {
public:
    LineMatcher(std::string_view pattern, bool caseSensitive, bool wholeWord);

    // 1-based column of the first match in the line, 0 when there is none. An empty search
    // string matches nowhere.
    int FirstColumn(std::string_view line) {
        // Most lines of a long walk do not even hold the first byte; they end here.
        if (line.size() < pattern_.size() || pattern_.empty() ||
            (!HoldsByte(line, first_) &&
             (firstOther_ == first_ || !HoldsByte(line, firstOther_)))) {
            return 0;
        }
        return FirstColumnOfCandidate(line);
    }

    // The columns of all matches of the line, ascending. After each match the search goes on
    // in the rest of the line behind it, as a text of its own: matches never overlap, and the
    // first byte of the rest counts as having no byte before it for the whole-word test.
    // Returns how many were appended to `columns` (which is cleared first).
    int ScanColumns(std::string_view line, std::vector<int>& columns);
    // The same from 0-based index `start` on, which begins a text of its own for the
    // whole-word test while character starts stay those of the whole line.
    int ScanColumnsFrom(std::string_view line, size_t start, std::vector<int>& columns);

private:
    static bool HoldsByte(std::string_view line, char b) {
        return std::memchr(line.data(), b, line.size()) != nullptr;
    }
    int FirstColumnOfCandidate(std::string_view line);
    // Index of the first match starting at or after `start`, or npos. `start` begins a text
    // of its own for the whole-word test; character boundaries are those of the whole line,
    // followed by cursor_ and previous_, which only move forwards.
    size_t NextMatch(size_t start);
    bool AtCharacterStart(size_t p);
    // Whether the search string lies at p (its first byte is known to match there).
    bool EqualsAt(size_t p) const;
    bool IsWholeWordAt(size_t p, size_t start) const;
    void Prepare(std::string_view line);

    std::string pattern_;  // lowered when the case is ignored
    bool caseSensitive_;
    bool wholeWord_;
    bool endsInLeadByte_ = false;  // the last byte is a lead byte that starts a character
    char first_ = 0;               // the bytes a match can start with
    char firstOther_ = 0;

    std::string_view line_;
    size_t cursor_ = 0;    // a character start of the line
    size_t previous_ = 0;  // the character start before cursor_ (== cursor_ at 0)
};

// The first whole-word match of pattern in line (1-based column), 0 when none.
int FindWholeWord(std::string_view line, std::string_view pattern, bool caseSensitive);

}  // namespace torvic
