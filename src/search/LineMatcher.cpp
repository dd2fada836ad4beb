#include "search/LineMatcher.h"

#include <cstring>

#include "document/Editstr.h"

namespace torvic {

namespace {

void LowerInto(std::string_view text, std::string& out) {
    out.assign(text.data(), text.size());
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
}

}  // namespace

std::string AnsiLowerCase(std::string_view text) {
    std::string out;
    LowerInto(text, out);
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
}

void LineMatcher::Prepare(std::string_view line) {
    line_ = line;
    if (caseSensitive_) {
        hay_ = line;
    } else {
        LowerInto(line, folded_);
        hay_ = folded_;
    }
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
    const size_t size = hay_.size();
    if (n == 0 || size < n) return std::string_view::npos;
    const char* const hay = hay_.data();
    const char first = pattern_[0];
    const char* const rest = pattern_.data() + 1;
    size_t p = start;
    while (p + n <= size) {
        const void* hit = std::memchr(hay + p, first, size - n + 1 - p);
        if (hit == nullptr) break;
        p = static_cast<size_t>(static_cast<const char*>(hit) - hay);
        if (std::memcmp(hay + p + 1, rest, n - 1) == 0 && AtCharacterStart(p) &&
            (!wholeWord_ || IsWholeWordAt(p, start))) {
            return p;
        }
        ++p;
    }
    return std::string_view::npos;
}

int LineMatcher::FirstColumn(std::string_view line) {
    Prepare(line);
    const size_t p = NextMatch(0);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

int LineMatcher::ScanColumns(std::string_view line, std::vector<int>& columns) {
    return ScanColumnsFrom(line, 0, columns);
}

int LineMatcher::ScanColumnsFrom(std::string_view line, size_t start,
                                 std::vector<int>& columns) {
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
