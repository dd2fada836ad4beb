// Filter 1: comments rewritten line by line, the output names, and the converted copy written
// beside the document, also when the write fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "analysis/DocumentLoading.h"
#include "document/SourceFile.h"
#include "platform/FileSystem.h"
#include "support/DocumentList.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "tools/CommentFilter.h"
#include "tools/CompileSteps.h"

using namespace torvic;
using testsupport::TempDir;

namespace {

const std::string kNihon = "\x93\xfa\x96\x7b";  // 日本
// ソ: its trail byte is a backslash, which must not escape anything.
const std::string kSo = "\x83\x5c";

std::vector<std::string> Convert(const std::string& text, bool strip, int fileType = kTypeC) {
    DocumentState doc;
    doc.FileType = fileType;
    doc.FilePath = "/src/t.cs";
    LoadDocumentBytes(doc, text, false);
    std::vector<std::string> out;
    for (int line = 0; line <= doc.LastLine; ++line)
        out.push_back(ConvertCommentLine(doc, line, strip));
    return out;
}

struct LineCase {
    const char* name;
    std::string text;  // the file, lines separated by CR LF
    bool strip;
    int fileType;
    std::vector<std::string> expected;
};

TEST(ConvertCommentLine, Table) {
    const std::vector<LineCase> cases = {
        {"line comment with Japanese, stripped",
         "x = 1; // " + kNihon + " note",
         true,
         kTypeC,
         {"x = 1; /*  note*/"}},
        {"line comment kept without strip",
         "x = 1; // " + kNihon,
         false,
         kTypeC,
         {"x = 1; /* " + kNihon + "*/"}},
        {"block comment over three lines",
         "a; /* one\r\n two " + kNihon + "\r\nthree */ b = 2;",
         true,
         kTypeC,
         {"a; /* one*/", "/* two */", "/*three */ b = 2;"}},
        {"opener inside a line comment removed", "x; // a /* b", false, kTypeC, {"x; /* a  b*/"}},
        {"closer inside a line comment removed", "x; // a */ b", false, kTypeC, {"x; /* a  b*/"}},
        {"line comment starting with a star keeps one opener", "//* x", false, kTypeC, {"/** x*/"}},
        {"one-line block comment copied",
         "f(); /* c */ g();",
         false,
         kTypeC,
         {"f(); /* c */ g();"}},
        {"block comment stripped of its Japanese",
         "f(); /*" + kNihon + "c*/",
         true,
         kTypeC,
         {"f(); /*c*/"}},
        {"comment markers inside a string are code",
         "s = \"// not /* a */\"; // c",
         false,
         kTypeC,
         {"s = \"// not /* a */\"; /* c*/"}},
        {"escaped single quote", "c = '\\''; // q", false, kTypeC, {"c = '\\''; /* q*/"}},
        {"quote after two backslashes closes",
         "c = '\\\\'; // q",
         false,
         kTypeC,
         {"c = '\\\\'; /* q*/"}},
        {"quote after a double-byte character ending in a backslash closes",
         "c = '" + kSo + "'; // q",
         false,
         kTypeC,
         {"c = '" + kSo + "'; /* q*/"}},
        {"Japanese in a string stays even with strip",
         "s = \"" + kSo + "\"; // " + kSo,
         true,
         kTypeC,
         {"s = \"" + kSo + "\"; /* */"}},
        {"assembler comment", "  mov a,b ; " + kNihon + "x", true, kTypeAsm, {"  mov a,b ; x"}},
        {"semicolon is code in C", "a; b; // c", false, kTypeC, {"a; b; /* c*/"}},
        {"empty line and empty line inside a comment",
         "/* a\r\n\r\n*/",
         false,
         kTypeC,
         {"/* a*/", "", "/**/"}},
        {"quote and line comment in a comment's tail",
         "/*\r\ndon't // x */ y; // z",
         false,
         kTypeC,
         {"/**/", "/*don't // x */ y; /* z*/"}},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(Convert(c.text, c.strip, c.fileType), c.expected) << c.name;
    }
}

TEST(StripHighBytes, DropsDoubleByteCharactersAndHighBytes) {
    EXPECT_EQ(StripHighBytes("a " + kNihon + " b"), "a  b");
    EXPECT_EQ(StripHighBytes(kSo + "x"), "x");    // the backslash trail goes with its lead
    EXPECT_EQ(StripHighBytes("\xa0\xb1z"), "z");  // half-width kana are single bytes
    EXPECT_EQ(StripHighBytes("\x81"), "");        // a lead byte at the end
}

TEST(FilterOutputPath, OnlyNamesEndingInCsOrAs) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/p/main.cs", "/p/main.c"}, {"/p/boot.as", "/p/boot.asm"},
        {"/p/main.cs.bak", ""},      {"/p/data.csv", ""},
        {"/p/MAIN.CS", ""},          {"/p/main.c", ""},
        {"/p.cs/main.c", ""},        {"/p.as/x.cs", "/p.as/x.c"},
        {"main.cs", "main.c"},
    };
    for (const auto& [path, output] : cases) EXPECT_EQ(FilterOutputPath(path), output) << path;
}

TEST(FilteredDocumentBytes, LineEndsOfTheDocumentAndNoEmptyLastLine) {
    DocumentState doc;
    doc.FileType = kTypeC;
    LoadDocumentBytes(doc, "a; // x\r\nb;\r\n", false);
    EXPECT_EQ(FilteredDocumentBytes(doc, false), "a; /* x*/\r\nb;\r\n");
    doc.NewlineMode = 1;
    EXPECT_EQ(FilteredDocumentBytes(doc, false), "a; /* x*/\rb;\r");
    // A file of LF breaks gives a copy of LF breaks.
    LoadDocumentBytes(doc, "a; // x\nb;\n", false);
    EXPECT_EQ(FilteredDocumentBytes(doc, false), "a; /* x*/\nb;\n");
}

class FailingRename : public platform::FileOps {
public:
    int Rename(const std::string&, const std::string&) override {
        errno = ENOSPC;
        return -1;
    }
};

TEST(FilterOpenDocuments, WritesCopiesAndReportsAFailedOneByName) {
    TempDir dir;
    testsupport::DocumentList docs;
    for (const char* name : {"a.cs", "b.as", "c.c"}) {
        DocumentState& d = docs.Add(dir.Path(name));
        d.FileType = ClassifyFileName(name);
        LoadDocumentBytes(d, "x; // c\r\ny;", false);
    }
    testsupport::ScriptedDialogs dialogs;
    FilterOpenDocuments(docs, false, dialogs);
    EXPECT_EQ(TempDir::Read(dir.Path("a.c")), "x; /* c*/\r\ny;");
    EXPECT_EQ(TempDir::Read(dir.Path("b.asm")), "x; // c\r\ny;");  // ";" starts the comment
    EXPECT_EQ(dir.EntryCount(), 2u);  // nothing for c.c, and the documents are not saved
    EXPECT_TRUE(dialogs.Shown.empty());

    // The old copies stay whole when the new ones cannot be put in place; both are reported.
    docs.At(0).Lines[1] = "z;";
    FailingRename failing;
    const platform::ScopedFileOps inject(failing);
    FilterOpenDocuments(docs, false, dialogs);
    ASSERT_EQ(dialogs.Shown.size(), 2u);
    EXPECT_EQ(dialogs.Shown[0].Text.rfind("保存できません\n" + dir.Path("a.c") + "\n", 0), 0u);
    EXPECT_NE(dialogs.Shown[1].Text.find(dir.Path("b.asm")), std::string::npos);
    EXPECT_EQ(TempDir::Read(dir.Path("a.c")), "x; /* c*/\r\ny;");
    EXPECT_EQ(dir.EntryCount(), 2u);  // no temporary file left behind
}

// A document cut at the line limit when read would give the compiler a truncated source: it
// gets no copy (an older one stays as it was), it is named in the overflow message, and the
// run is told not to go on; the other documents still get theirs.
TEST(FilterOpenDocuments, ACutDocumentGetsNoCopy) {
    TempDir dir;
    testsupport::DocumentList docs;
    for (const char* name : {"cut.cs", "whole.cs"}) {
        DocumentState& d = docs.Add(dir.Path(name));
        d.FileType = kTypeC;
        LoadDocumentBytes(d, "x; // c", false);
    }
    docs.At(0).Truncated = true;
    dir.Write("cut.c", "older copy");
    testsupport::ScriptedDialogs dialogs;
    EXPECT_FALSE(FilterOpenDocuments(docs, false, dialogs));
    EXPECT_EQ(TempDir::Read(dir.Path("cut.c")), "older copy");
    EXPECT_EQ(TempDir::Read(dir.Path("whole.c")), "x; /* c*/");
    ASSERT_EQ(dialogs.Shown.size(), 1u);
    EXPECT_EQ(dialogs.Shown[0].Kind, "error");
    EXPECT_EQ(dialogs.Shown[0].Text, "バッファーオーバーフローしました\n" + dir.Path("cut.cs"));

    docs.At(0).Truncated = false;
    EXPECT_TRUE(FilterOpenDocuments(docs, false, dialogs));
    EXPECT_EQ(TempDir::Read(dir.Path("cut.c")), "x; /* c*/");
}

}  // namespace
