// Shift-JIS (code page 932) and UTF-8, for the edges where the desktop needs Unicode:
// glyphs, the clipboard, input-method text and texts shown in widgets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Whether `b` opens a double-byte CP932 character.
inline bool IsCp932Lead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The length of the valid UTF-8 sequence at s[i], 0 when none starts there (overlong forms,
// surrogates and code points past U+10FFFF start none).
size_t Utf8SequenceAt(std::string_view s, size_t i);

bool IsValidUtf8(std::string_view s);

// Whether `s` is valid UTF-8 holding at least one multi-byte character: text a UTF-8 program
// wrote. ASCII alone reads the same in both encodings and is not counted.
bool IsUtf8WithMultibyte(std::string_view s);

// Converts CP932 bytes to UTF-8. A character with no Unicode form becomes U+FFFD (one per
// character, a double-byte character taking its two bytes), so nothing is dropped silently.
std::string Cp932ToUtf8(std::string_view cp932);

// Converts UTF-8 text to CP932. A character with no CP932 form (or a malformed UTF-8
// sequence) becomes "?"; `replaced`, if given, receives how many were replaced.
std::string Utf8ToCp932(std::string_view utf8, int* replaced = nullptr);

// CP932 bytes of one Unicode character, or empty when it has none.
std::string CodePointToCp932(char32_t cp);

}  // namespace platform
