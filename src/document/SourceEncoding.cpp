// Telling a UTF-8 source from a Shift-JIS one: a UTF-8 validity scan and a CP932
// plausibility scan, each one pass that stops at the first byte that decides.
#include "document/SourceEncoding.h"

#include <cstddef>

#include "document/ShiftJis.h"

namespace torvic {

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the UTF-8 character at `i` (a byte above 0x7F), 0 when it is malformed.
size_t Utf8CharLength(std::string_view s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;   // shorter forms of the same character
        if (b == 0xED) high = 0x9F;  // UTF-16 surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    if (s.size() - i < length) return 0;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < low || second > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
    }
    return length;
}

// Lead bytes of the double-byte rows CP932 assigns characters to; the rest (0x85, 0x86,
// 0xEB, 0xEC, 0xEF and the user-defined 0xF0..0xF9) hold nothing a text would carry.
bool IsAssignedCp932Lead(unsigned char b) {
    return (b >= 0x81 && b <= 0x84) || (b >= 0x87 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEA) ||
           b == 0xED || b == 0xEE || (b >= 0xFA && b <= 0xFC);
}

bool IsHalfWidthKatakana(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }

}  // namespace

bool IsUtf8WithMultiByte(std::string_view bytes) {
    bool multiByte = false;
    for (size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t length = Utf8CharLength(bytes, i);
        if (length == 0) return false;
        multiByte = true;
        i += length;
    }
    return multiByte;
}

bool IsPlausibleCp932(std::string_view bytes) {
    enum class Last { Single, Katakana, DoubleByte } last = Last::Single;
    for (size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            last = Last::Single;
            ++i;
        } else if (IsHalfWidthKatakana(b)) {
            if (last == Last::DoubleByte) return false;
            last = Last::Katakana;
            ++i;
        } else {
            if (!IsAssignedCp932Lead(b) || i + 1 == bytes.size() ||
                !IsTrailByte(static_cast<unsigned char>(bytes[i + 1])) || last == Last::Katakana) {
                return false;
            }
            last = Last::DoubleByte;
            i += 2;
        }
    }
    return true;
}

bool IsUtf8Source(std::string_view bytes) {
    return IsUtf8WithMultiByte(bytes) && !IsPlausibleCp932(bytes);
}

}  // namespace torvic
