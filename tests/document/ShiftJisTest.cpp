// Reading a line's bytes as Shift-JIS characters: the role of a byte read from nearby bytes
// agrees with reading the line from its start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/ShiftJis.h"

using namespace torvic;

namespace {

// The role of every byte, reading the characters one by one from the start of the line.
std::vector<ByteRole> RolesFromTheStart(std::string_view line) {
    std::vector<ByteRole> roles;
    for (size_t p = 0; p < line.size();) {
        if (IsLeadByte(static_cast<unsigned char>(line[p])) && p + 1 < line.size()) {
            roles.push_back(ByteRole::Lead);
            roles.push_back(ByteRole::Trail);
            p += 2;
        } else {
            roles.push_back(ByteRole::Single);
            ++p;
        }
    }
    return roles;
}

TEST(ShiftJis, RoleOfEveryByteAsReadFromTheLineStart) {
    const std::string lines[] = {
        "abc",
        "a\x82\xa0z",                  // a trail byte that cannot lead
        "\x93\xfa\x96\x7b",            // trail bytes that can lead
        "\x81\x81\x81\x81\x81",        // lead bytes all through, the last one alone
        "x\x95\x5c\x95\x5c\x88\xea!",  // 0x5C as a trail byte
        "\x81",                        // a lead byte at the end of the line
        "\xe0\xe0\xe0\xe0" "a\x81\x40",
        "",
    };
    for (const std::string& line : lines) {
        const std::vector<ByteRole> want = RolesFromTheStart(line);
        for (size_t i = 0; i < line.size(); ++i)
            EXPECT_EQ(RoleOfByte(line, i), want[i]) << "byte " << i << " of a line of " << line.size();
        EXPECT_EQ(RoleOfByte(line, line.size()), ByteRole::Single);
    }
}

}  // namespace
