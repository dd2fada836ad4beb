// A line's code without its comments and double-byte characters, and ASCII text found among
// a line's whole characters.
#include "document/CleanLine.h"

#include <cstring>

namespace torvic {

size_t FindAscii(std::string_view text, std::string_view ascii, size_t from) {
    if (ascii.empty()) return from <= text.size() ? from : std::string_view::npos;
    // The bytes are searched first; only a match is checked to start a character, walking
    // from the line's start, the only place where it is known which bytes are trail bytes.
    size_t i = 0;
    for (size_t match = text.find(ascii, from); match != std::string_view::npos;
         match = text.find(ascii, i)) {
        while (i < match) i += IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
        if (i == match) return match;
    }
    return std::string_view::npos;
}

bool ContainsAscii(std::string_view text, std::string_view ascii) {
    return FindAscii(text, ascii) != std::string_view::npos;
}

std::string CleanLine(std::string_view text, bool startsInComment, bool replaceLiterals) {
    // Every literal but a line's last takes at least two bytes for the two it leaves, so the
    // cleaned text is at most one byte longer than the line: it is written in place, without
    // a capacity check per byte.
    std::string out(text.size() + 1, '\0');
    char* const begin = out.data();
    char* at = begin;
    WalkCleanLineRuns(text, startsInComment, replaceLiterals, [&at](const char* run, size_t size) {
        std::memcpy(at, run, size);
        at += size;
    });
    out.resize(static_cast<size_t>(at - begin));
    return out;
}

}  // namespace torvic
