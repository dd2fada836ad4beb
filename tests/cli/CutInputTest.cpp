// Every torvic-cli command on a file longer than the line limit: the output of the lines read,
// a message naming the file and the limit, and exit status 1, so a script never takes a cut
// file for a whole one.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "CliRun.h"
#include "support/TempDir.h"

namespace {

using clitest::CliRun;
using clitest::RunCli;

// A C file of `count` lines: a function calling another, then declarations.
std::string Source(int count) {
    std::string s = "int main(void) { return f(); } // \x83\x5c\x83\x41\r\n";  // ソア
    for (int i = 2; i <= count; ++i) {
        s += "int v" + std::to_string(i) + " = " + std::to_string(i) + ";";
        if (i < count) s += "\r\n";
    }
    return s;
}

TEST(CutInput, EveryCommandFailsOnAFileCutAtTheLineLimit) {
    testsupport::TempDir dir;
    // One name in two folders, so that the outputs may be compared whole.
    std::filesystem::create_directory(dir.Path("whole"));
    std::filesystem::create_directory(dir.Path("long"));
    const std::string whole = dir.Write("whole/x.c", Source(9999));
    const std::string cut = dir.Write("long/x.c", Source(10500));
    const char* commands[] = {"colour",    "colour --markers", "filter",  "filter --strip",
                              "functions", "symbols",          "calltree"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        const CliRun atLimit = RunCli(std::string(command) + " '" + whole + "'", dir);
        EXPECT_EQ(atLimit.Status, 0) << atLimit.Err;
        EXPECT_EQ(atLimit.Err, "");

        const CliRun past = RunCli(std::string(command) + " '" + cut + "'", dir);
        EXPECT_EQ(past.Status, 1);
        EXPECT_NE(past.Err.find("\"" + cut + "\" has more than 9999 lines"), std::string::npos)
            << past.Err;
        // What was read is still written: the same as for the first 9999 lines alone.
        EXPECT_EQ(past.Out, atLimit.Out);
    }
}

}  // namespace
