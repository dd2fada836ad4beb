// Every torvic-cli command on a file longer than the line limit: the output of the lines read,
// a message naming the file and the limit, and exit status 1, so a script never takes a cut
// file for a whole one; and where the limit falls.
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

// The limit counts lines, not breaks: the break after the 9999th line starts no 10000th. check
// and keys judge a file as the editor loads it, and keys gives a whole file back byte for byte.
TEST(CutInput, TheLimitCountsLinesNotBreaks) {
    testsupport::TempDir dir;
    const struct {
        int lines;
        bool finalBreak;
        bool cut;
    } cases[] = {
        {9998, false, false}, {9998, true, false},  {9999, false, false},
        {9999, true, false},  {10000, false, true}, {10000, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) +
                     (c.finalBreak ? " lines and a final break" : " lines"));
        std::string bytes = Source(c.lines);
        if (c.finalBreak) bytes += "\r\n";
        const std::string file = dir.Write("x.c", bytes);

        const CliRun check = RunCli("check '" + file + "'", dir);
        EXPECT_EQ(check.Status, c.cut ? 1 : 0);
        EXPECT_EQ(
            check.Out,
            c.cut ? file + ":10000:1: past the 9999-line limit (loading keeps the lines above)\n"
                  : std::string());

        const CliRun keys = RunCli("keys '" + file + "' ''", dir);
        EXPECT_EQ(keys.Status, c.cut ? 1 : 0) << keys.Err;
        if (c.cut) {
            EXPECT_NE(keys.Err.find("\"" + file + "\" has more than 9999 lines"), std::string::npos)
                << keys.Err;
        } else {
            EXPECT_EQ(keys.Err, "");
            EXPECT_TRUE(keys.Out == bytes) << "the file does not come back byte for byte";
        }
    }
}

}  // namespace
