// torvic-cli filter: filter 1's bytes on standard output, and its exit status for a wrong
// option or a file it cannot read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "support/TempDir.h"

namespace {

TEST(FilterCommand, WritesTheConvertedFileOrFailsClearly) {
    testsupport::TempDir dir;
    const std::string file = dir.Write("m.cs", "a = 1; // \x93\xfa\x96\x7b x\r\n/* b\r\nc */\r\n");
    struct Case {
        std::string arguments;
        int status;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"'" + file + "'", 0, "a = 1; /* \x93\xfa\x96\x7b x*/\r\n/* b*/\r\n/*c */\r\n"},
        {"--strip '" + file + "'", 0, "a = 1; /*  x*/\r\n/* b*/\r\n/*c */\r\n"},
        {"'" + dir.Path("none.cs") + "'", 1, ""},
        {"--bad '" + file + "'", 2, ""},
        {"", 2, ""},
    };
    for (const Case& c : cases) {
        const clitest::CliRun r = clitest::RunCli("filter " + c.arguments, dir);
        EXPECT_EQ(r.Status, c.status) << c.arguments;
        EXPECT_EQ(r.Out, c.out) << c.arguments;
    }
}

// UTF-8 text would come out of the Shift-JIS filter cut and blanked: such a file is refused
// whole, with the line check names, and nothing goes to the output.
TEST(FilterCommand, RefusesUtf8Input) {
    testsupport::TempDir dir;
    const struct {
        const char* name;
        std::string bytes;
        int line;
    } cases[] = {
        {"lit.cs", "int a;\nchar *s = \"\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88\";\n", 2},
        // One UTF-8 line among Shift-JIS ones (\x93\xfa\x96\x7b is 日本).
        {"mixed.cs", "// \x93\xfa\x96\x7b\r\n// \xE6\x97\xA5\xE6\x9C\xAC\r\n", 2},
    };
    for (const auto& c : cases) {
        const std::string file = dir.Write(c.name, c.bytes);
        const clitest::CliRun r = clitest::RunCli("filter '" + file + "'", dir);
        EXPECT_EQ(r.Status, 1) << c.name;
        EXPECT_EQ(r.Out, "") << c.name;
        EXPECT_NE(r.Err.find(file + ":" + std::to_string(c.line) + ":"),
                  std::string::npos)
            << r.Err;
        EXPECT_NE(r.Err.find("UTF-8 text"),
                  std::string::npos)
            << r.Err;
    }
}

}  // namespace
