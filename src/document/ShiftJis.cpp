// Reading a line's bytes as Shift-JIS characters.
#include "document/ShiftJis.h"

namespace torvic {

ByteRole RoleOfByte(std::string_view line, size_t i) {
    size_t p = 0;
    while (p < line.size()) {
        const bool lead = IsLeadByte(static_cast<unsigned char>(line[p])) && p + 1 < line.size();
        if (p == i) return lead ? ByteRole::Lead : ByteRole::Single;
        if (lead && p + 1 == i) return ByteRole::Trail;
        p += lead ? 2 : 1;
    }
    return ByteRole::Single;
}

}  // namespace torvic
