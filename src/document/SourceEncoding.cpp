// Telling a UTF-8 source from a Shift-JIS one: the platform's UTF-8 validity scan and a CP932
// plausibility scan, each one pass that stops at the first byte that decides.
#include "document/SourceEncoding.h"

#include <cstddef>

#include "document/ShiftJis.h"
#include "platform/Encoding.h"

namespace torvic {

namespace {

// Lead bytes of the double-byte rows CP932 assigns characters to; the rest (0x85, 0x86,
// 0xEB, 0xEC, 0xEF and the user-defined 0xF0..0xF9) hold nothing a text would carry.
bool IsAssignedCp932Lead(unsigned char b) {
    return (b >= 0x81 && b <= 0x84) || (b >= 0x87 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEA) ||
           b == 0xED || b == 0xEE || (b >= 0xFA && b <= 0xFC);
}

bool IsHalfWidthKatakana(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }

}  // namespace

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
    return platform::IsUtf8WithMultibyte(bytes) && !IsPlausibleCp932(bytes);
}

}  // namespace torvic
