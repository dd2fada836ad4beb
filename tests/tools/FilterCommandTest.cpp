// torvic-cli filter: filter 1's bytes on standard output, and its exit status for a wrong
// option or a file it cannot read.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/TempDir.h"

namespace {

struct CliResult {
    std::string Out;
    int Status = -1;
};

CliResult RunCli(const std::string& arguments) {
    CliResult r;
    const std::string command = std::string(TORVIC_CLI) + " filter " + arguments + " 2>/dev/null";
    std::FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) r.Out.append(buffer, n);
    const int status = ::pclose(p);
    r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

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
        const CliResult r = RunCli(c.arguments);
        EXPECT_EQ(r.Status, c.status) << c.arguments;
        EXPECT_EQ(r.Out, c.out) << c.arguments;
    }
}

}  // namespace
