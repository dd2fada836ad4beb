// Conversion between Shift-JIS and UTF-8.
#include <gtest/gtest.h>

#include "platform/Encoding.h"

using namespace platform;

namespace {

// Checks the CP932 and UTF-8 converters against each other. Each pair in the table must convert
// both ways with no replacements. Bytes that do not decode become one U+FFFD each, and characters
// with no CP932 form become "?" and are counted through the out-parameter. CodePointToCp932 gives
// an empty string for a code point it cannot encode.
TEST(Encoding, RoundTripsJapaneseText) {
    struct Case {
        std::string cp932;
        std::string utf8;
    } cases[] = {
        {"abc", "abc"},
        {"\x93\xfa\x96\x7b\x8c\xea", "日本語"},
        {"\x95\x5c", "表"},  // trail byte 0x5C
        {"\xb1\xb2", "ｱｲ"},  // half-width katakana
        {"\x81\x40", "　"},  // full-width blank
        {"\x81\x60", "～"},
        {"\\~", "\\~"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8);
        // Starting at -1 shows that Utf8ToCp932 writes the count even when nothing was replaced.
        int replaced = -1;
        EXPECT_EQ(Utf8ToCp932(c.utf8, &replaced), c.cp932);
        EXPECT_EQ(replaced, 0);
    }
}

TEST(Encoding, UnconvertibleCharactersAreReplacedVisibly) {
    // A lead byte with an invalid trail and an unmapped pair each become one U+FFFD.
    EXPECT_EQ(Cp932ToUtf8("a\x82\x20" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(Cp932ToUtf8("\x85\x40x"), "\xEF\xBF\xBDx");
    // A lead byte cut off by the end of the input also becomes one U+FFFD.
    EXPECT_EQ(Cp932ToUtf8("x\x82"), "x\xEF\xBF\xBD");

    int replaced = 0;
    EXPECT_EQ(Utf8ToCp932("a😀b€c", &replaced), "a?b?c");
    EXPECT_EQ(replaced, 2);
    // Each call sets the count afresh: after 2 from the line before, this call reports 1, not 3.
    EXPECT_EQ(Utf8ToCp932("x\xff" "y", &replaced), "x?y");
    EXPECT_EQ(replaced, 1);
}

TEST(Encoding, InputMethodVariantsMapToTheCharactersUsersMean) {
    int replaced = -1;
    // These two variants come out as the bytes the round-trip table pairs with "～", and as 0x81
    // 0x7C, with nothing counted as replaced.
    EXPECT_EQ(Utf8ToCp932("〜−", &replaced), "\x81\x60\x81\x7c");
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(CodePointToCp932(U'〜'), "\x81\x60");
    EXPECT_EQ(CodePointToCp932(U'あ'), "\x82\xa0");
    EXPECT_EQ(CodePointToCp932(U'A'), "A");
    EXPECT_EQ(CodePointToCp932(U'😀'), "");
}

}  // namespace
