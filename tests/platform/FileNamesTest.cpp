// File names as bytes: how they read in the windows, the way back from a dialog's text to an
// entry's bytes, and whether two paths are one file.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/FileNames.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

const std::string kSjisName = "\x95\x5C\x8E\xA6.c";  // 表示.c in CP932: a trail byte 0x5C

TEST(ShownFileName, Utf8ThenCp932ThenEscapes) {
    struct Case {
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"/src/main.c", "/src/main.c"},
        {"/src/表示.c", "/src/表示.c"},
        {"/src/" + kSjisName, "/src/表示.c"},
        {"\x83\x41\x83\x7B.h", "アボ.h"},         // trail bytes 'A' and '{'
        {"a\x95", "a\\x95"},                      // a lead byte with nothing after it
        {"\xFF\xFE.c", "\\xFF\\xFE.c"},           // neither UTF-8 nor CP932
        {"表\xFF.c", "表\\xFF.c"},                // UTF-8 kept around a bad byte
        {"\xED\xA0\x80.c", "\\xED\\xA0\\x80.c"},  // a UTF-16 surrogate is no UTF-8
        {"/日/" + kSjisName, "/日/表示.c"},       // each part of a path by its own encoding
    };
    for (const Case& c : cases) EXPECT_EQ(ShownFileName(c.bytes), c.shown) << c.shown;
}

// Two files spelling the same text must not read alike in the tabs, titles and lists.
TEST(MarkedFileName, MarksOnlyNamesReadAsCp932) {
    struct Case {
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"/src/表示.c", "/src/表示.c"},
        {"/src/" + kSjisName, "/src/表示.c [SJIS]"},
        {kSjisName, "表示.c [SJIS]"},
        {"\x95\x5C/main.c", "表/main.c [SJIS]"},  // a folder in CP932 bytes is marked too
        {"\xFF\xFE.c", "\\xFF\\xFE.c"},         // escapes already tell it from any UTF-8 name
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MarkedFileName(c.bytes), c.shown) << c.shown;
    EXPECT_EQ(MarkedFileNameCp932("/src/" + kSjisName), "/src/" + kSjisName + " [SJIS]");
}

TEST(PathBytesOfShown, FindsTheEntryThatReadsAsTheText) {
    testsupport::TempDir dir;
    const std::string sjis = dir.Write(kSjisName, "x");
    // The toolkit reads each byte that is no UTF-8 as a replacement character.
    auto toolkit = [](std::string_view bytes) {
        std::string out;
        for (char c : bytes) out += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : "\xEF\xBF\xBD";
        return out;
    };
    EXPECT_EQ(PathBytesOfShown(dir.Dir() + "/表示.c"), sjis);
    const std::string blurred = dir.Dir() + "/\xEF\xBF\xBD\\\xEF\xBF\xBD\xEF\xBF\xBD.c";  // ?\??.c
    EXPECT_EQ(PathBytesOfShown(blurred, toolkit), sjis);
    // A new name stays as typed, and so does a name that exists as typed.
    EXPECT_EQ(PathBytesOfShown(dir.Dir() + "/新規.c"), dir.Dir() + "/新規.c");
    const std::string utf8 = dir.Write("表示.c", "y");
    EXPECT_EQ(PathBytesOfShown(dir.Dir() + "/表示.c"), utf8);
    // Two entries that read alike: no guess, and no path (a file named in replacement
    // characters would be made).
    dir.Write("\x95\x5C\x8E\xA7.c", "z");
    EXPECT_EQ(PathBytesOfShown(blurred, toolkit), "");
}

TEST(SameFileOnDisk, LinksAndOtherSpellingsAreOneFile) {
    testsupport::TempDir dir;
    const std::string a = dir.Write("a.c", "a");
    const std::string b = dir.Write("b.c", "a");
    ASSERT_EQ(::symlink(a.c_str(), dir.Path("link.c").c_str()), 0);
    EXPECT_TRUE(SameFileOnDisk(a, dir.Path("link.c")));
    EXPECT_TRUE(SameFileOnDisk(a, dir.Dir() + "/./a.c"));
    EXPECT_FALSE(SameFileOnDisk(a, b));
    EXPECT_FALSE(SameFileOnDisk(a, dir.Path("gone.c")));
}

}  // namespace
