// What the line jump dialog's number field accepts.
#pragma once

#include <string>
#include <string_view>

namespace torvic {

inline constexpr size_t kLineFieldDigits = 4;

// The field's text after typing: only the digits, at most four of them.
std::string FilterLineDigits(std::string_view typed);
// The line number the field gives: an empty field counts as 0.
int LineNumberOfField(std::string_view field);

}  // namespace torvic
