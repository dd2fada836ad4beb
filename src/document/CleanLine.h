// A line's code without its comments and double-byte characters, and ASCII text found among
// a line's whole characters.
#pragma once

#include <string>
#include <string_view>

#include "document/ShiftJis.h"

namespace torvic {

// A line without comments and double-byte characters. With replaceLiterals a string literal
// reads "68" and a character literal "78", so later tests see a number.
std::string CleanLine(std::string_view text, bool startsInComment, bool replaceLiterals);

// The first place, at or after `from`, of ASCII text (or any text of whole characters) in a
// line read character by character: the trail byte of a double-byte character (ボ ends in
// "{", ソ and 表 in a backslash, ポ in "|", ア in "A") never matches. npos when there is none.
size_t FindAscii(std::string_view text, std::string_view ascii, size_t from = 0);
bool ContainsAscii(std::string_view text, std::string_view ascii);

// True for a byte that CleanLine keeps as it is wherever it stands outside a comment: no
// lead byte, no comment mark and no quote.
inline bool IsPlainCodeByte(unsigned char b) {
    return b != '/' && b != '*' && b != '"' && b != '\'' && !IsLeadByte(b);
}

// Walks a line as CleanLine does and hands every run of kept bytes to `keepRun(data, size)`.
template <typename KeepRun>
void WalkCleanLineRuns(std::string_view s, bool inComment, bool replaceLiterals,
                       KeepRun&& keepRun) {
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (IsLeadByte(b)) {
            i += 2;
            continue;
        }
        if (inComment) {
            if (b == '*' && i + 1 < n && s[i + 1] == '/') {
                inComment = false;
                i += 2;
            } else {
                ++i;
            }
            continue;
        }
        if (b == '/' && i + 1 < n && s[i + 1] == '/') return;
        if (b == '/' && i + 1 < n && s[i + 1] == '*') {
            inComment = true;
            i += 2;
            continue;
        }
        if (b == '*' && i + 1 < n && s[i + 1] == '/') {
            i += 2;
            continue;
        }
        if ((b == '"' || b == '\'') && replaceLiterals) {
            ++i;
            while (i < n) {
                const auto c = static_cast<unsigned char>(s[i]);
                if (c == '\\' || IsLeadByte(c)) {
                    i += 2;
                } else {
                    ++i;
                    if (c == b) break;
                }
            }
            keepRun(b == '"' ? "68" : "78", size_t{2});
            continue;
        }
        // This byte is kept, and so is the run of plain bytes after it.
        size_t end = i + 1;
        while (end < n && IsPlainCodeByte(static_cast<unsigned char>(s[end]))) ++end;
        keepRun(s.data() + i, end - i);
        i = end;
    }
}

// Walks a line as CleanLine does and hands every kept byte to `keep`.
template <typename Keep>
void WalkCleanLine(std::string_view s, bool inComment, bool replaceLiterals, Keep&& keep) {
    WalkCleanLineRuns(s, inComment, replaceLiterals, [&keep](const char* run, size_t size) {
        for (size_t k = 0; k < size; ++k) keep(run[k]);
    });
}

}  // namespace torvic
