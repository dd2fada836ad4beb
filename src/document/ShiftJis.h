// Shift-JIS byte classes: lead and trail bytes, identifier bytes, and the role of a byte read
// from the start of its line.
#pragma once

#include <cstddef>
#include <string_view>

namespace torvic {

inline bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
inline bool IsTrailByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}
inline bool IsIdentByte(unsigned char b) {
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_';
}

// What the byte at 0-based index i of a line is, reading double-byte characters from the
// start of the line.
enum class ByteRole { Single, Lead, Trail };
ByteRole RoleOfByte(std::string_view line, size_t i);

}  // namespace torvic
