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

}  // namespace
