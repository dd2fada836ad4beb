// The file check: every kind of finding at its line and column, the files that give none
// (Shift-JIS whose trail bytes are ASCII, one kind of line end), and the line and read limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/SourceCheck.h"

using namespace torvic;

namespace {

// "LINE:COLUMN WORD": where, and the first word of what.
std::vector<std::string> Found(std::string_view bytes) {
    std::vector<std::string> out;
    for (const SourceFinding& f : CheckSourceBytes(bytes)) {
        out.push_back(std::to_string(f.Line) + ":" + std::to_string(f.Column) + " " +
                      f.What.substr(0, f.What.find(' ')));
    }
    return out;
}

std::string Lines(int count, const char* end) {
    std::string s;
    for (int i = 1; i <= count; ++i) s += "x" + std::to_string(i) + end;
    return s;
}

TEST(CheckSourceBytes, Table) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string bytes;
        V expected;
    };
    const std::string kSoABo = "\x83\x5c\x83\x41\x83\x7b";  // ソアボ: ASCII trail bytes
    const std::vector<Case> cases = {
        {"Shift-JIS with CR LF", "a = \"" + kSoABo + "\";\r\nb\r\n", {}},
        {"all LF", "a\nb\n" + kSoABo + "\n", {}},
        {"all CR", "a\rb\r", {}},
        {"tab, form feed, half-width katakana", "\t\x0c\xb1\xdf", {}},
        {"control byte, DEL, 0xFD",
         "ok\r\na\x07"
         "b\x7f\xfd",
         V{"2:2 undisplayable", "2:4 undisplayable", "2:5 undisplayable"}},
        {"lead byte at the line's end", "ab\x83\r\nc", V{"1:3 lead"}},
        {"lead byte before no trail byte", "\x83\x20x\x81\x7f", V{"1:1 lead", "1:4 lead"}},
        {"lead byte at the file's end", "a\x9f", V{"1:2 lead"}},
        {"NUL, and a NUL after a lead byte", std::string("a\0b\x83\0", 5),
         V{"1:2 NUL", "1:4 lead", "1:5 NUL"}},
        {"end-of-file mark: no finding, columns stay the file's", "\x1a\x1a\x07",
         V{"1:3 undisplayable"}},
        {"a UTF-8 line is one finding", "int a;\r\n/* \xe3\x81\x82\xe2\x80\x99 */\r\n",
         V{"2:4 UTF-8"}},
        {"half-width katakana that are UTF-8 too (ﾃｽ) are Shift-JIS", "// \xc3\xbd\r\n", {}},
        {"lone LF and lone CR among CR LF", "a\r\nb\nc\rd\r\n", V{"2:2 lone", "3:2 lone"}},
        {"LF and CR without CR LF", "a\nb\r", V{"1:2 lone", "2:2 lone"}},
        {"findings of a line in column order", "\x07x\n\x83\r\n",
         V{"1:1 undisplayable", "1:3 lone", "2:1 lead"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Found(c.bytes), c.expected) << c.name;
}

TEST(CheckSourceBytes, LineAndReadLimits) {
    using V = std::vector<std::string>;
    // 9999 lines load whole, with or without a break after the last; only a line after
    // the 9999th break, even an empty one, is past the limit.
    const struct {
        std::string bytes;
        V expected;
    } lineCases[] = {
        {Lines(9998, "\r\n"), {}},
        {Lines(9998, "\r\n") + "last", {}},
        {Lines(9999, "\r\n"), {}},
        {Lines(9999, "\r"), {}},
        {Lines(9998, "\n") + "last", {}},
        {Lines(9999, "\r\n") + "last", V{"10000:1 past"}},
        {Lines(9999, "\r\n") + "\r\n", V{"10000:1 past"}},
        {Lines(10000, "\n"), V{"10000:1 past"}},
        {Lines(10001, "\n") + "\x07", V{"10000:1 past", "10002:1 undisplayable"}},
    };
    for (const auto& c : lineCases) {
        EXPECT_EQ(Found(c.bytes), c.expected) << std::count(c.bytes.begin(), c.bytes.end(), 'x');
    }
    // 9,998,000 bytes are read; the first byte after them is where loading stops.
    const std::string whole(9'998'000, 'x');
    EXPECT_EQ(Found(whole), V{});
    EXPECT_EQ(Found("ab\n" + whole), V{"2:9997998 past"});
}

}  // namespace
