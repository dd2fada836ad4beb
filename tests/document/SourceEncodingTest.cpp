// Which files open with the UTF-8 question: UTF-8 with multi-byte characters that does not
// read as believable Shift-JIS.
#include <gtest/gtest.h>

#include <string>

#include "document/SourceEncoding.h"

using torvic::IsUtf8Source;

TEST(SourceEncoding, WhichFilesAreUtf8) {
    struct Case {
        const char* name;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"empty", "", false},
        {"pure ASCII", "int main(void) { return 0; }\n", false},
        // UTF-8 Japanese read as CP932: broken pairs or half-width katakana beside kanji.
        {"Japanese comment", "// \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\n", true},
        {"Japanese reading as kanji and katakana", "\xE6\x97\xA5\xE6\x9C\xAC", true},
        {"Japanese at the end of the file", "x; // \xE3\x81\x82", true},
        {"full-width parentheses (no CP932 row 0xEF)", "\xEF\xBC\x88\xEF\xBC\x89", true},
        {"typographic quotes", "/* \xE2\x80\x9Cx\xE2\x80\x9D */\n", true},
        {"byte order mark", "\xEF\xBB\xBFint x;\n", true},
        {"emoji", "// \xF0\x9F\x98\x80\n", true},
        // Shift-JIS.
        {"Shift-JIS Japanese", "// \x93\xFA\x96\x7B\x8C\xEA\r\n", false},
        {"Shift-JIS with trail bytes 0x5C and 0x41", "\"\x83\x5C\x83\x41\"\r\n", false},
        {"Shift-JIS katakana pair that is valid UTF-8 (U+00FD)", "// \xC3\xBD\r\n", false},
        {"Shift-JIS valid as UTF-8 in places only", "// \xC3\xBD \x82\xA0\r\n", false},
        // Malformed UTF-8 is Shift-JIS (or broken) text, never a UTF-8 file.
        {"overlong form", "\xC0\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"character cut at the end", "\xE3\x81", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        // The limit of the rule: Latin letters in UTF-8 read as half-width katakana pairs,
        // which Shift-JIS text can hold, so such a file opens without the question.
        {"Latin letters only", "/* caf\xC3\xA9 */\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsUtf8Source(c.bytes), c.utf8) << c.name;
}
