// torvic-cli keys through the real program: a file, keys as the end-to-end scripts name
// them, and the bytes a save would write; the file itself stays as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "CliRun.h"
#include "support/TempDir.h"

namespace {

using clitest::CliRun;

CliRun RunKeys(const std::string& arguments, const testsupport::TempDir& dir) {
    return clitest::RunCli("keys " + arguments, dir);
}

struct KeysCase {
    const char* What;
    std::string File;  // the file's bytes; a name ending in ".c"
    const char* Keys;  // one argument, in single quotes on the command line
    std::string Saved;
};

TEST(KeysCommand, SavedBytesAfterTheKeys) {
    const std::string twoLines = "int a;\r\nint b;\r\n";
    const KeysCase cases[] = {
        // Typed ASCII and Japanese text becomes CP932 bytes; one Ctrl+Z takes the typed text
        // of the line back.
        {"typing", twoLines, R"("abc日本")", "abc\x93\xfa\x96\x7bint a;\r\nint b;\r\n"},
        {"typing undone", twoLines, R"("abc日本" ctrl+s ctrl+z)", twoLines},
        {"end of file, Return", twoLines, R"(ctrl+End "x" Return "y")", "int a;\r\nint b;\r\nx\r\ny"},
        {"BackSpace joins lines", twoLines, "Down BackSpace", "int a;int b;\r\n"},
        {"Delete joins lines", twoLines, "End Delete", "int a;int b;\r\n"},
        {"a line selected with Shift, replaced", "l1\r\nl2\r\nl3\r\n", R"(Down shift+Down "x")",
         "l1\r\nxl3\r\n"},
        // ア and ソ have ASCII trail bytes ("A" and "\"): they move and delete whole.
        {"trail bytes that are ASCII", "\x83\x41\x83\x5c;\r\n", R"(End Left BackSpace BackSpace "ソア")",
         "\x83\x5c\x83\x41;\r\n"},
        {"Delete before a double-byte character", "\x83\x5cx\r\n", "Delete", "x\r\n"},
        // Ctrl+BackSpace after "テストcount" stops before ト, whose trail byte is "g".
        {"word delete stops at a double-byte character", "\x83\x65\x83\x58\x83\x67" "count\r\n",
         "End ctrl+BackSpace", "\x83\x65\x83\x58\x83\x67\r\n"},
        // A join, a pause, a typed blank and one undo give a state the document had.
        {"undo after a join", "first\r\nsecond\r\nthird\r\n", "End Delete space ctrl+z",
         "first\r\nsecond\r\nthird\r\n"},
        // Alt and Super combinations type nothing; the letter alone does.
        {"Alt and Super type nothing", twoLines, "End alt+b alt+k alt+1 super+a super+k b",
         "int a;b\r\nint b;\r\n"},
        {"upper case and shifted symbols", twoLines, R"k(End "A(\"x\")")k", "int a;A(\"x\")\r\nint b;\r\n"},
        // The clipboard of the run: a whole line copied and pasted at the end.
        {"copy and paste inside the run", "\x83\x41\x83\x5c\r\nab\r\n", "shift+Down ctrl+c ctrl+End ctrl+v",
         "\x83\x41\x83\x5c\r\nab\r\n\x83\x41\x83\x5c\r\n"},
        {"cut", "l1\r\nl2\r\n", "shift+Down ctrl+x", "l2\r\n"},
        // A file of LF breaks is saved with LF, as Save keeps it.
        {"LF breaks kept", "a\nb\n", R"(ctrl+End "x" Return)", "a\nb\nx\n"},
    };
    for (const KeysCase& c : cases) {
        testsupport::TempDir dir;
        const std::string file = dir.Write("a.c", c.File);
        const CliRun r = RunKeys("'" + file + "' '" + c.Keys + "'", dir);
        EXPECT_EQ(r.Status, 0) << c.What << ": " << r.Err;
        EXPECT_EQ(r.Out, c.Saved) << c.What;
        EXPECT_EQ(testsupport::TempDir::Read(file), c.File) << c.What << ": the file was written";
    }
}

TEST(KeysCommand, PaintedRows) {
    testsupport::TempDir dir;
    const std::string file = dir.Write("a.c", "int\ta;\r\n\x83\x5c\r\n");
    const CliRun r = RunKeys("--rows 4 '" + file + "' 'ctrl+End' '\"x\"'", dir);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "int a;\n\x83\x5c\nx[EOF]\n\n");
}

TEST(KeysCommand, RefusalsAndTheirExitStatus) {
    testsupport::TempDir dir;
    const std::string original = "int a;\r\n";
    const std::string file = dir.Write("a.c", original);
    const struct {
        std::string Arguments;
        int Status;
        const char* Message;
    } cases[] = {
        {"'" + file + "' 'End foo'", 2, "unknown key \"foo\""},
        {"'" + file + "' 'hyper+a'", 2, "unknown modifier \"hyper\""},
        {"'" + file + "' '\"abc'", 2, "closing quote"},
        {"'" + file + "' 'ctrl+f'", 2, "find dialog"},
        {"'" + file + "' 'ctrl+Down'", 2, "completion pop-up"},
        {"--rows 0 '" + file + "' End", 2, "--rows"},
        {"'" + file + "'", 2, "usage"},
        {"'" + dir.Path("none.c") + "' End", 1, "cannot read"},
        // A character without a Shift-JIS form is refused as the editor refuses it.
        {"'" + file + "' '\"\xF0\x9F\x98\x80\"'", 1, "no Shift-JIS form"},
    };
    for (const auto& c : cases) {
        const CliRun r = RunKeys(c.Arguments, dir);
        EXPECT_EQ(r.Status, c.Status) << c.Arguments;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << c.Arguments << ": " << r.Err;
        if (c.Status == 2) {
            EXPECT_EQ(r.Out, "") << c.Arguments;
        }
    }
    EXPECT_EQ(testsupport::TempDir::Read(file), original);
}

TEST(KeysCommand, CutInputIsPrintedAndTold) {
    testsupport::TempDir dir;
    std::string text;
    for (int i = 0; i < 10005; ++i) text += "x\r\n";
    const std::string file = dir.Write("long.c", text);
    const CliRun r = RunKeys("'" + file + "' '\"a\"'", dir);
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("9999"), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out.substr(0, 5), "ax\r\nx");
}

// A key the editor refuses with an error still leaves the rest done, and the status says so.
TEST(KeysCommand, ReturnInAFullDocumentIsToldAndTheStatusIsOne) {
    testsupport::TempDir dir;
    std::string text;
    // 9999 lines as read, the last one empty: one more line fits, the next Return is refused.
    for (int i = 0; i < 9998; ++i) text += "x\r\n";
    const std::string file = dir.Write("full.c", text);
    const CliRun r = RunKeys("'" + file + "' 'ctrl+End \"a\" Return \"b\" Return \"c\"'", dir);
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("\xe8\xa1\x8c\xe6\x95\xb0\xe3\x81\x8c"), std::string::npos) << r.Err;  // 行数が
    ASSERT_GE(r.Out.size(), 5u);
    EXPECT_EQ(r.Out.substr(r.Out.size() - 5), "a\r\nbc");
}

}  // namespace
