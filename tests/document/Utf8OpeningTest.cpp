// Opening a UTF-8 file: the question, the converted document and its backup, the document
// kept for reading only, and the files that open without a question.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

#include "analysis/DocumentLoading.h"
#include "document/SourceFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

using namespace torvic;
using testsupport::TempDir;

namespace {

// 日本語 and あ in UTF-8 and in CP932.
const std::string kUtf8Japanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";
const std::string kCp932Japanese = "\x93\xFA\x96\x7B\x8C\xEA";
const std::string kUtf8A = "\xE3\x81\x82";
const std::string kCp932A = "\x82\xA0";

struct Opened {
    std::unique_ptr<DocumentState> Doc = std::make_unique<DocumentState>();
    testsupport::ScriptedDialogs Dialogs;
    TempDir Dir;
    std::string Path;

    // Opens a file of `bytes`, answering the UTF-8 question with `convert` if it is asked.
    Opened(const std::string& bytes, bool convert, const std::string& name = "a.c") {
        Path = Dir.Write(name, bytes);
        Doc->Dialogs = &Dialogs;
        Doc->FilePath = Path;
        Doc->FileType = kTypeC;
        Dialogs.Choices.push_back(convert);
        EXPECT_TRUE(LoadDocument(*Doc, Path));
    }
    std::vector<std::string> Lines() const {
        return {Doc->Lines.begin(), Doc->Lines.begin() + Doc->LastLine + 1};
    }
};

}  // namespace

TEST(Utf8Opening, ConvertedDocumentHoldsCp932AndTheBackupKeepsTheOriginal) {
    const std::string original = "// " + kUtf8Japanese + "\n\"" + kUtf8A + "\";\n";
    Opened o(original, true);
    ASSERT_EQ(o.Dialogs.Kinds(), std::vector<std::string>{"between"});
    EXPECT_NE(o.Dialogs.Shown[0].Text.find("UTF-8"), std::string::npos);
    EXPECT_EQ(o.Lines(),
              (std::vector<std::string>{"// " + kCp932Japanese, "\"" + kCp932A + "\";", ""}));
    EXPECT_TRUE(o.Doc->Modified);
    EXPECT_FALSE(o.Doc->ReadOnlyFile);
    // Nothing is written before the save.
    EXPECT_EQ(TempDir::Read(o.Path), original);

    ASSERT_TRUE(SaveDocument(*o.Doc, true));
    EXPECT_EQ(TempDir::Read(o.Path), "// " + kCp932Japanese + "\n\"" + kCp932A + "\";\n");
    EXPECT_EQ(TempDir::Read(o.Dir.Path("a.c.bak")), original);  // LF kept, not made CR LF
    // Later saves make the usual backup of the file as it now is: CP932, line ends CR LF.
    o.Doc->Lines[0] += "x";
    o.Doc->Modified = true;
    ASSERT_TRUE(SaveDocument(*o.Doc, true));
    EXPECT_EQ(TempDir::Read(o.Dir.Path("a.c.bak")),
              "// " + kCp932Japanese + "\r\n\"" + kCp932A + "\";\r\n");
}

// The question promised the original in the backup: without one, the file is not replaced.
TEST(Utf8Opening, ConvertedDocumentIsNotSavedWhereTheBackupCannotBeMade) {
    struct Case {
        const char* name;
        bool folder;  // else a link to the file itself takes the backup's name
    } cases[] = {
        {"backup name taken by a folder", true},
        {"backup name leads to the file itself", false},
    };
    const std::string original = "// " + kUtf8Japanese + "\n";
    for (const Case& c : cases) {
        Opened o(original, true);
        const std::string backup = o.Dir.Path("a.c.bak");
        if (c.folder) {
            ::mkdir(backup.c_str(), 0755);
        } else {
            ASSERT_EQ(::symlink(o.Path.c_str(), backup.c_str()), 0);
        }
        o.Dialogs.Shown.clear();
        EXPECT_FALSE(SaveDocument(*o.Doc, true)) << c.name;
        ASSERT_EQ(o.Dialogs.Kinds(), std::vector<std::string>{"error"}) << c.name;
        EXPECT_NE(o.Dialogs.Shown[0].Text.find("a.c.bak"), std::string::npos) << c.name;
        EXPECT_EQ(TempDir::Read(o.Path), original) << c.name;
        EXPECT_TRUE(o.Doc->Modified) << c.name;
        EXPECT_EQ(o.Dir.EntryCount(), 2u) << c.name;
    }

    // A file removed meanwhile has no original left: the save writes it anew.
    Opened gone(original, true, "b.c");
    ::unlink(gone.Path.c_str());
    EXPECT_TRUE(SaveDocument(*gone.Doc, true));
    EXPECT_EQ(TempDir::Read(gone.Path), "// " + kCp932Japanese + "\n");
}

TEST(Utf8Opening, ByteOrderMarkIsDroppedAndCharactersWithoutCp932FormSaySo) {
    Opened o(
        "\xEF\xBB\xBF"
        "a\xF0\x9F\x98\x80" +
            kUtf8A + "\r\n",
        true);
    EXPECT_EQ(o.Lines(), (std::vector<std::string>{"a?" + kCp932A, ""}));
    ASSERT_EQ(o.Dialogs.Kinds(), (std::vector<std::string>{"between", "message"}));
    EXPECT_EQ(o.Dialogs.Shown[1].Text, "シフトJISにない文字 1 個を ? にしました");
}

TEST(Utf8Opening, ReadOnlyDocumentIsNeverWrittenUnderAnyName) {
    const std::string original = "int a; // " + kUtf8Japanese + "a\r\n";
    Opened o(original, false);
    EXPECT_EQ(o.Lines()[0], "int a; // " + kUtf8Japanese + "a");  // the bytes as they are
    EXPECT_TRUE(o.Doc->ReadOnlyFile);
    EXPECT_FALSE(o.Doc->Modified);
    EXPECT_FALSE(TakesEdits(*o.Doc));
    // Its bytes are no CP932: those the display repairs are no news to the user.
    Opened odd("// " + kUtf8A + "\n", false);  // read as CP932, its last byte leads nothing
    EXPECT_EQ(odd.Dialogs.Kinds(), std::vector<std::string>{"between"});

    o.Doc->Lines[0] += kCp932A;
    o.Doc->Modified = true;
    for (const std::string& path : {o.Path, o.Dir.Path("copy.c")}) {
        // Save As clears the read-only mark of the file before it saves under the new name.
        o.Doc->FilePath = path;
        o.Doc->ReadOnlyFile = false;
        o.Dialogs.Shown.clear();
        EXPECT_FALSE(SaveDocument(*o.Doc, true)) << path;
        ASSERT_EQ(o.Dialogs.Kinds(), std::vector<std::string>{"error"});
        EXPECT_NE(o.Dialogs.Shown[0].Text.find("UTF-8"), std::string::npos);
        EXPECT_TRUE(o.Doc->Modified);
    }
    EXPECT_EQ(TempDir::Read(o.Path), original);
    EXPECT_EQ(o.Dir.EntryCount(), 1u);
}

TEST(Utf8Opening, FilesThatAreNotUtf8OpenWithoutTheQuestion) {
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"pure ASCII", "int main(void) { return 0; }\n"},
        {"Shift-JIS valid as UTF-8 in places", "// \xC3\xBD " + kCp932Japanese + "\r\n"},
        {"Shift-JIS valid as UTF-8 throughout", "// \xC3\xBD\r\n"},
    };
    for (const Case& c : cases) {
        Opened o(c.bytes, true);
        EXPECT_TRUE(o.Dialogs.Shown.empty()) << c.name;
        EXPECT_FALSE(o.Doc->Modified) << c.name;
        EXPECT_FALSE(o.Doc->ReadOnlyFile) << c.name;
        EXPECT_EQ(DocumentBytes(*o.Doc), c.bytes) << c.name;
    }
}
