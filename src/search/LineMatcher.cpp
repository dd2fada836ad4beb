// Finding a search string in one line of Shift-JIS text: letter case and whole words.
#include "search/LineMatcher.h"

#include <cstring>

#include "document/ShiftJis.h"

namespace torvic {

std::string AnsiLowerCase(std::string_view text) {
    std::string out(text);
    const size_t n = out.size();
    size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(out[i]);
        if (IsLeadByte(b) && i + 1 < n) {
            i += 2;
            continue;
        }
        if (b >= 'A' && b <= 'Z') out[i] = static_cast<char>(b + ('a' - 'A'));
        ++i;
    }
    return out;
}

LineMatcher::LineMatcher(std::string_view pattern, bool caseSensitive, bool wholeWord)
    : pattern_(caseSensitive ? std::string(pattern) : AnsiLowerCase(pattern)),
      caseSensitive_(caseSensitive),
      wholeWord_(wholeWord) {
    const size_t n = pattern_.size();
    size_t i = 0;
    while (i < n) {
        const bool lead = IsLeadByte(static_cast<unsigned char>(pattern_[i]));
        if (lead && i + 1 < n) {
            i += 2;
        } else {
            endsInLeadByte_ = lead;
            ++i;
        }
    }
    if (n > 0) {
        first_ = pattern_[0];
        // A lowered first letter also starts a match as a capital in the line.
        firstOther_ = !caseSensitive && first_ >= 'a' && first_ <= 'z'
                          ? static_cast<char>(first_ - ('a' - 'A'))
                          : first_;
    }
}

void LineMatcher::Prepare(std::string_view line) {
    line_ = line;
    cursor_ = 0;
    previous_ = 0;
}

bool LineMatcher::AtCharacterStart(size_t p) {
    const size_t size = line_.size();
    while (cursor_ < p) {
        previous_ = cursor_;
        const bool lead = IsLeadByte(static_cast<unsigned char>(line_[cursor_]));
        cursor_ += lead && cursor_ + 1 < size ? 2 : 1;
    }
    return cursor_ == p;
}

bool LineMatcher::EqualsAt(size_t p) const {
    const size_t n = pattern_.size();
    const char* const at = line_.data() + p;
    if (caseSensitive_) return std::memcmp(at + 1, pattern_.data() + 1, n - 1) == 0;
    // p starts a character, so the line's characters from p on line up with the search
    // string's: a byte is lowered only where it is not the trail byte of a character.
    bool trail = false;
    for (size_t j = 0; j < n; ++j) {
        const auto raw = static_cast<unsigned char>(at[j]);
        unsigned char b = raw;
        if (!trail && b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b + ('a' - 'A'));
        if (b != static_cast<unsigned char>(pattern_[j])) return false;
        trail = !trail && IsLeadByte(raw);
    }
    return true;
}

bool LineMatcher::IsWholeWordAt(size_t p, size_t start) const {
    // previous_ is the start of the character before p, so a gap of two means the byte
    // before p is a trail byte.
    if (p > start && p - previous_ == 1 && IsIdentByte(static_cast<unsigned char>(line_[p - 1]))) {
        return false;
    }
    const size_t after = p + pattern_.size();
    if (after < line_.size() && !endsInLeadByte_ &&
        IsIdentByte(static_cast<unsigned char>(line_[after]))) {
        return false;
    }
    return true;
}

size_t LineMatcher::NextMatch(size_t start) {
    const size_t n = pattern_.size();
    const size_t size = line_.size();
    if (n == 0 || size < n) return std::string_view::npos;
    const char* const text = line_.data();
    const size_t lastStart = size - n;  // the last index a match can start at
    auto next = [&](char c, size_t from) {
        if (from > lastStart) return std::string_view::npos;
        const void* hit = std::memchr(text + from, c, lastStart + 1 - from);
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - text)
                   : std::string_view::npos;
    };
    const bool twoFirsts = firstOther_ != first_;
    size_t nextFirst = next(first_, start);
    size_t nextOther = twoFirsts ? next(firstOther_, start) : std::string_view::npos;
    for (;;) {
        const size_t p = std::min(nextFirst, nextOther);
        if (p == std::string_view::npos) return p;
        if (EqualsAt(p) && AtCharacterStart(p) && (!wholeWord_ || IsWholeWordAt(p, start))) {
            return p;
        }
        if (p == nextFirst) nextFirst = next(first_, p + 1);
        if (p == nextOther) nextOther = next(firstOther_, p + 1);
    }
}

int LineMatcher::FirstColumnOfCandidate(std::string_view line) {
    Prepare(line);
    const size_t p = NextMatch(0);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

int LineMatcher::ScanColumns(std::string_view line, std::vector<int>& columns) {
    return ScanColumnsFrom(line, 0, columns);
}

int LineMatcher::ScanColumnsFrom(std::string_view line, size_t start, std::vector<int>& columns) {
    columns.clear();
    Prepare(line);
    if (start >= line.size()) return 0;
    for (;;) {
        const size_t p = NextMatch(start);
        if (p == std::string_view::npos) break;
        columns.push_back(static_cast<int>(p) + 1);
        start = p + pattern_.size();
        if (start >= line.size()) break;
    }
    return static_cast<int>(columns.size());
}

int FindWholeWord(std::string_view line, std::string_view pattern, bool caseSensitive) {
    return LineMatcher(pattern, caseSensitive, true).FirstColumn(line);
}

}  // namespace torvic
