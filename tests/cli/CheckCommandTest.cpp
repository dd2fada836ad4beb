// torvic-cli check through the real program: findings as FILE:LINE:COLUMN: what for each
// file, and the exit status a commit hook relies on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "CliRun.h"
#include "support/TempDir.h"

namespace {

using clitest::CliRun;

CliRun RunCheck(const std::string& arguments, const testsupport::TempDir& dir) {
    return clitest::RunCli("check " + arguments, dir);
}

TEST(CheckCommand, FindingsPerFileAndTheExitStatus) {
    testsupport::TempDir dir;
    const std::string clean = dir.Write("clean.c", "char *s = \"\x83\x5c\";\r\n");
    const std::string bad = dir.Write("-bad.c", "int a;\r\nb\x07\n");
    const std::string lf = dir.Write("lf.c", "a\nb\n");

    CliRun r = RunCheck("'" + clean + "' '" + lf + "'", dir);
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "");

    r = RunCheck("'" + clean + "' -- '" + bad + "'", dir);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, bad + ":2:2: undisplayable byte 0x07 (loading makes it a blank)\n" + bad +
                         ":2:3: lone LF in a file of mixed line ends\n");

    // A file that cannot be read is named, the others are still checked, and the status says
    // the check is not complete.
    r = RunCheck("'" + dir.Path("none.c") + "' '" + bad + "'", dir);
    EXPECT_EQ(r.Status, 2);
    EXPECT_NE(r.Err.find("cannot read \"" + dir.Path("none.c") + "\""), std::string::npos) << r.Err;
    EXPECT_NE(r.Out.find(bad + ":2:2:"), std::string::npos);

    for (const std::string& usage : {std::string(), "--strict '" + clean + "'"}) {
        r = RunCheck(usage, dir);
        EXPECT_EQ(r.Status, 2) << usage;
        EXPECT_NE(r.Err, "") << usage;
    }
}

}  // namespace
