// A line's code without its comments and double-byte characters, and ASCII text found among
// a line's whole characters.
#include "document/CleanLine.h"

namespace torvic {

size_t FindAscii(std::string_view text, std::string_view ascii, size_t from) {
    if (ascii.empty()) return from <= text.size() ? from : std::string_view::npos;
    // Walk from the line's start: only there is it known which bytes are trail bytes.
    for (size_t i = 0; i < text.size();) {
        if (i >= from && text.compare(i, ascii.size(), ascii) == 0) return i;
        i += IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    }
    return std::string_view::npos;
}

bool ContainsAscii(std::string_view text, std::string_view ascii) {
    return FindAscii(text, ascii) != std::string_view::npos;
}

std::string CleanLine(std::string_view text, bool startsInComment, bool replaceLiterals) {
    std::string out;
    out.reserve(text.size());
    WalkCleanLine(text, startsInComment, replaceLiterals, [&out](char c) { out.push_back(c); });
    return out;
}

}  // namespace torvic
