// torvic-cli keys through the real program: a file, keys as the end-to-end scripts name
// them, and the bytes a save would write; the file itself stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "CliRun.h"
#include "platform/Encoding.h"
#include "support/TempDir.h"
#include "view/KeyDriver.h"
#include "view/KeyNames.h"
#include "view/TextPaneKeys.h"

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
        {"Super keeps the selection", twoLines, R"(shift+Down super+a super+Return super+x "c")",
         "cint b;\r\n"},
        {"upper case and shifted symbols", twoLines, R"k(End "A(\"x\")")k", "int a;A(\"x\")\r\nint b;\r\n"},
        // The clipboard of the run: a whole line copied and pasted at the end.
        {"copy and paste inside the run", "\x83\x41\x83\x5c\r\nab\r\n", "shift+Down ctrl+c ctrl+End ctrl+v",
         "\x83\x41\x83\x5c\r\nab\r\n\x83\x41\x83\x5c\r\n"},
        {"cut", "l1\r\nl2\r\n", "shift+Down ctrl+x", "l2\r\n"},
        // Indenting and unindenting are undo steps of their own: an undo never mixes them
        // with the typing before them into a text that never existed.
        {"undo after an indent", "abc\r\ndef\r\nghi\r\n",
         R"("x" Home shift+Down shift+Down ctrl+Right ctrl+z ctrl+z)", "xabc\r\ndef\r\nghi\r\n"},
        {"undo after an unindent", "abc\r\ndef\r\nghi\r\n",
         "shift+Down shift+Down ctrl+Right ctrl+Left ctrl+z", "\tabc\r\n\tdef\r\nghi\r\n"},
        // Keys that type nothing keep the selected line, which the typed "x" then replaces.
        {"keys that type nothing", "abc\r\ndef\r\nghi\r\n",
         R"(shift+Down F5 F6 F9 F12 Insert shift+Escape shift+Return F1 F4 shift+F4 shift+F5 shift+Insert shift+Tab ISO_Left_Tab "x")",
         "xdef\r\nghi\r\n"},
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
    const std::string utf8 = dir.Write("utf8.c", "/* \xe6\x97\xa5\xe6\x9c\xac */\r\n");
    const std::string mixed = dir.Write("mixed.c", "int \x83\x41;\r\n/* \xe6\x97\xa5\xe6\x9c\xac */\r\n");
    const struct {
        std::string Arguments;
        int Status;
        const char* Message;
        bool PrintsText = false;  // the bytes after the keys the editor did not refuse
    } cases[] = {
        {"'" + file + "' 'End foo'", 2, "unknown key \"foo\""},
        {"'" + file + "' 'hyper+a'", 2, "unknown modifier \"hyper\""},
        {"'" + file + "' '\"abc'", 2, "closing quote"},
        {"'" + file + "' 'ctrl+f'", 2, "find dialog"},
        {"'" + file + "' 'ctrl+Down'", 2, "completion pop-up"},
        // The window brings another document forward, shows the navigator or changes the
        // text size: what follows would not reach this document as the command has it.
        {"'" + file + "' 'End ctrl+Tab \"x\"'", 2, "another document window"},
        {"'" + file + "' 'ctrl+shift+Tab'", 2, "another document window"},
        {"'" + file + "' 'ctrl+ISO_Left_Tab'", 2, "another document window"},
        {"'" + file + "' 'ctrl+shift+t'", 2, "navigator"},
        {"'" + file + "' 'ctrl+shift+a'", 2, "text size"},
        {"--rows 0 '" + file + "' End", 2, "--rows"},
        {"'" + file + "'", 2, "usage"},
        {"'" + dir.Path("none.c") + "' End", 1, "cannot read"},
        // A character without a Shift-JIS form is refused as the editor refuses it.
        {"'" + file + "' '\"\xF0\x9F\x98\x80\"'", 1, "no Shift-JIS form", true},
        // A UTF-8 line, whole file or among Shift-JIS ones, is refused where check finds it.
        {"'" + utf8 + "' End", 1, ":1:4: UTF-8 text"},
        {"'" + mixed + "' End", 1, "mixed.c:2:4: UTF-8 text"},
    };
    for (const auto& c : cases) {
        const CliRun r = RunKeys(c.Arguments, dir);
        EXPECT_EQ(r.Status, c.Status) << c.Arguments;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << c.Arguments << ": " << r.Err;
        if (!c.PrintsText) {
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

// Every key the key names know, alone and with each modifier, pressed with the first line
// selected. A key without a row of the key table changes nothing unless it types: then its
// character replaces the selection; else the selection stays.
TEST(KeysCommand, KeysWithoutARowChangeNothingUnlessTheyType) {
    testsupport::TempDir dir;
    const std::string original = "abc\r\ndef\r\nghi\r\n";
    const std::string file = dir.Write("a.c", original);
    int checked = 0;
    for (const std::string& key : torvic::KnownKeyNames()) {
        for (const char* mods : {"", "shift+", "ctrl+", "alt+", "super+", "ctrl+shift+"}) {
            const std::string name = mods + key;
            const torvic::ParsedKeys parsed = torvic::ParseKeys("shift+Down " + name);
            ASSERT_TRUE(parsed.Error.empty()) << name << ": " << parsed.Error;
            const torvic::KeyPress& p = parsed.Tokens[1].Presses[0];
            const unsigned held = p.Shift & (torvic::kShiftHeld | torvic::kCtrlHeld | torvic::kAltHeld);
            const auto rows = torvic::KeyTable();
            const bool hasRow = std::any_of(rows.begin(), rows.end(), [&](const torvic::KeyTableRow& row) {
                return row.Key == p.Key && row.Mods == held;
            });
            // The main window's Ctrl+X cuts the selection; keys that need a window are refused.
            if (hasRow || name == "ctrl+x" || !torvic::KeyDriver::NeedsWindow(parsed.Tokens[1]).empty()) continue;
            torvic::KeyDriver driver;
            ASSERT_TRUE(driver.Open(file));
            driver.Run(parsed.Tokens);
            const torvic::DocumentState& doc = driver.Document();
            const bool types = torvic::KeyTypesText(p.Shift) && !p.Text.empty() &&
                               (p.Text == "\t" || static_cast<unsigned char>(p.Text[0]) >= 0x20) && p.Text != "\x7f";
            if (types) {
                EXPECT_EQ(driver.SavedBytes(), platform::Utf8ToCp932(p.Text) + "def\r\nghi\r\n") << name;
            } else {
                EXPECT_EQ(driver.SavedBytes(), original) << name;
                EXPECT_EQ(doc.Selection.Start.Line, 0) << name;
                EXPECT_EQ(doc.Selection.End.Line, 1) << name;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 300);
}

}  // namespace
