// What the line jump dialog's number field accepts: at most four digits.
#include "view/LineJumpInput.h"

namespace torvic {

std::string FilterLineDigits(std::string_view typed) {
    std::string digits;
    for (char c : typed) {
        if (c >= '0' && c <= '9' && digits.size() < kLineFieldDigits) digits += c;
    }
    return digits;
}

int LineNumberOfField(std::string_view field) {
    int n = 0;
    for (char c : FilterLineDigits(field)) n = n * 10 + (c - '0');
    return n;
}

}  // namespace torvic
