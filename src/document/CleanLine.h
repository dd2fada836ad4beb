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

// Walks a line as CleanLine does and hands every kept byte to `keep`.
template <typename Keep>
void WalkCleanLine(std::string_view s, bool inComment, bool replaceLiterals, Keep&& keep) {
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
            keep(b == '"' ? '6' : '7');
            keep('8');
            continue;
        }
        keep(static_cast<char>(b));
        ++i;
    }
}

}  // namespace torvic
