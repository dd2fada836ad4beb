// Reading a line's bytes as Shift-JIS characters.
#include "document/ShiftJis.h"

namespace torvic {

ByteRole RoleOfByte(std::string_view line, size_t i) {
    if (i >= line.size()) return ByteRole::Single;
    // A byte that cannot lead ends a character, so a character starts after the nearest one
    // before i; from there every byte leads a pair. Only that stretch is read, not the line
    // from its start.
    size_t start = i;
    while (start > 0 && IsLeadByte(static_cast<unsigned char>(line[start - 1]))) --start;
    if ((i - start) % 2 == 1) return ByteRole::Trail;
    return IsLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size() ? ByteRole::Lead
                                                                                  : ByteRole::Single;
}

}  // namespace torvic
