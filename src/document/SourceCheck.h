// What loading a source file would change or cut, found from its bytes without loading it:
// bytes made blanks, UTF-8 lines, NULs, line ends a save would rewrite, lines past the limit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvic {

struct SourceFinding {
    int Line = 0;    // 1-based line of the file
    int Column = 0;  // 1-based byte column in that line
    std::string What;
};

// What a line of UTF-8 text is found as: a command that reads Shift-JIS only refuses a file
// with such a finding.
inline constexpr char kUtf8LineFinding[] = "UTF-8 text, not Shift-JIS";

// The findings of a file's bytes in line order. Every line is checked, those past the line
// limit too; the limits themselves give one finding each where loading would stop.
std::vector<SourceFinding> CheckSourceBytes(std::string_view bytes);

}  // namespace torvic
