// torvic-cli colour's output: the checked-in marker files, ANSI colours, UTF-8 markers, and
// the included files looked up beside the source.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "document/LineTable.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "view/ColourOutput.h"

using namespace torvic;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The fixtures avoid names the symbol tables would collect and braces inside blocks, so the
// expected bytes hold with or without the source analysis installed.
TEST(ColourOutput, MarkersOfFixtureFilesMatchTheCheckedInBytes) {
    for (const char* name : {"shapes.c", "boot.asm", "notes.txt", "widget.h"}) {
        const std::string path = std::string(TORVIC_TEST_DATA) + "/colour/" + name;
        auto doc = std::make_unique<DocumentState>();
        testsupport::ScriptedDialogs dialogs;
        doc->Dialogs = &dialogs;
        ASSERT_TRUE(LoadDocumentForOutput(*doc, path)) << name;
        const std::string want = ReadFile(path + ".markers");
        ASSERT_FALSE(want.empty()) << name;
        EXPECT_EQ(ColourOutput(*doc, ColourOutputForm::MarkersCp932), want) << name;
        EXPECT_TRUE(dialogs.Shown.empty()) << name;
    }
}

std::unique_ptr<DocumentState> Doc(std::initializer_list<const char*> lines) {
    auto doc = std::make_unique<DocumentState>();
    doc->FileType = kTypeC;
    SetLastLine(*doc, static_cast<int>(lines.size()) - 1);
    int i = 0;
    for (const char* l : lines) doc->Lines[static_cast<size_t>(i++)] = l;
    return doc;
}

TEST(ColourOutput, AnsiColoursForATerminal) {
    auto doc = Doc({"\tif(x)", "a\x81\x40+b", "\"\x95\x5c\""});
    const std::string out = ColourOutput(*doc, ColourOutputForm::Ansi);
    const std::string bold = "\x1b[1;38;2;255;255;255;48;2;0;0;128m";
    const std::string cyan = "\x1b[22;38;2;0;255;255;48;2;0;0;128m";
    const std::string redBlank = "\x1b[22;38;2;255;255;255;48;2;255;0;0m";
    const std::string end = "\x1b[K\x1b[0m\n";
    // A TAB expands to its stop, the reserved word is bold.
    EXPECT_EQ(out.substr(0, out.find('\n') + 1),
              "\x1b[22;38;2;255;255;255;48;2;0;0;128m    " + bold + "if" + cyan + "(" +
                  "\x1b[22;38;2;255;255;255;48;2;0;0;128mx" + cyan + ")" + end);
    // The full-width blank on red and the operator after it on the pane; text is UTF-8.
    EXPECT_NE(out.find(redBlank + "\xe3\x80\x80" + cyan + "+"), std::string::npos);
    EXPECT_NE(out.find("\"\xe8\xa1\xa8\"" + end), std::string::npos);
    doc->KanjiCheck = false;
    EXPECT_EQ(ColourOutput(*doc, ColourOutputForm::Ansi).find("48;2;255;0;0m"), std::string::npos);
}

TEST(ColourOutput, Utf8MarkersKeepTheMarkers) {
    auto doc = Doc({"a\x82\xa0", ""});
    EXPECT_EQ(ColourOutput(*doc, ColourOutputForm::MarkersUtf8),
              "\x01\x02"
              "a\x01\x0d\xe3\x81\x82\n\n");
    EXPECT_EQ(ColourOutput(*doc, ColourOutputForm::MarkersCp932),
              "\x01\x02"
              "a\x01\x0d\x82\xa0\n\n");
}

TEST(ColourOutput, UnreadableFileIsRefused) {
    auto doc = std::make_unique<DocumentState>();
    EXPECT_FALSE(LoadDocumentForOutput(*doc, std::string(TORVIC_TEST_DATA) + "/colour/missing.c"));
}

std::string RunCli(const std::string& command) {
    std::string out;
    std::FILE* p = ::popen(command.c_str(), "r");
    if (!p) return "popen failed";
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
    return out;
}

// The command run from another folder still reads the file's own "#include" files, so a macro
// they define is coloured as one (class 10).
TEST(ColourOutput, CommandFindsIncludesBesideTheFile) {
    testsupport::TempDir dir;
    dir.Write("limits.h", "#define LIMIT 10\r\n");
    const std::string path = dir.Write("main.c", "#include \"limits.h\"\r\nint a = LIMIT;\r\n");
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const struct {
        std::string runIn, file;
    } cases[] = {
        {"/", path},
        {folder.parent_path().string(), folder.filename().string() + "/main.c"},
    };
    for (const auto& c : cases) {
        const std::string out = RunCli("cd '" + c.runIn + "' && " + TORVIC_CLI +
                                       " colour --markers --encoding=cp932 '" + c.file + "'");
        EXPECT_NE(out.find("\x01\x0aLIMIT"), std::string::npos) << c.runIn << "\n" << out;
    }
}

}  // namespace
