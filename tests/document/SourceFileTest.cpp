// Reading files into documents (line splitting, repair, limits, types) and writing them
// back byte for byte with their backups.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "analysis/DocumentLoading.h"
#include "document/DiskChanges.h"
#include "document/LineTable.h"
#include "document/SourceFile.h"
#include "document/Undo.h"
#include "platform/FileSystem.h"
#include "support/RecordingView.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

using namespace torvic;
using testsupport::TempDir;

namespace {

struct Loaded {
    std::unique_ptr<DocumentState> Doc = std::make_unique<DocumentState>();
    testsupport::ScriptedDialogs Dialogs;
    testsupport::RecordingView View;
    std::vector<std::string> Lines() const {
        return {Doc->Lines.begin(), Doc->Lines.begin() + Doc->LastLine + 1};
    }
};

std::unique_ptr<Loaded> LoadBytes(const std::string& bytes, int fileType = kTypeC) {
    auto l = std::make_unique<Loaded>();
    l->Doc->Dialogs = &l->Dialogs;
    l->Doc->View = &l->View;
    l->Doc->FileType = fileType;
    LoadDocumentBytes(*l->Doc, bytes, false);
    return l;
}

using Lines = std::vector<std::string>;

// As if the document had read the file at its path: a save over it is no save over another
// program's file.
void AsRead(DocumentState& doc) {
    RememberVersionRead(doc, doc.FilePath, platform::GetFileAttributes(doc.FilePath));
}

TEST(Loading, LineBreaksAndMarks) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines want;
    } cases[] = {
        {"CR LF", "A\r\nB", {"A", "B"}},
        {"CR CR", "A\r\rB", {"A", "", "B"}},
        {"LF", "A\nB\n", {"A", "B", ""}},
        {"LF CR is two breaks", "A\n\rB", {"A", "", "B"}},
        {"ends with CR LF", "x\r\n", {"x", ""}},
        {"empty file", "", {""}},
        {"0x1A dropped anywhere",
         "a\x1a"
         "b\r\n\x1a",
         {"ab", ""}},
        {"double-byte character before CR LF", "\x82\xa0\r\n", {"\x82\xa0", ""}},
        {"form feed and tab kept", "\f\tx", {"\f\tx"}},
    };
    for (const Case& c : cases) {
        auto l = LoadBytes(c.bytes);
        EXPECT_EQ(l->Lines(), c.want) << c.name;
        EXPECT_TRUE(l->Dialogs.Shown.empty()) << c.name;
        EXPECT_FALSE(l->Doc->Modified);
        EXPECT_FALSE(l->Doc->Truncated);
    }
}

TEST(Loading, CrLfSplitAcrossTheReadBlockBoundary) {
    TempDir dir;
    std::string bytes(999, 'a');
    bytes += "\r\nb";  // CR is byte 1000, LF the first byte of the second block
    auto l = std::make_unique<Loaded>();
    l->Doc->Dialogs = &l->Dialogs;
    ASSERT_TRUE(LoadDocument(*l->Doc, dir.Write("a.c", bytes)));
    EXPECT_EQ(l->Lines(), (Lines{std::string(999, 'a'), "b"}));
}

TEST(Loading, EveryUndisplayableSpotOfALineIsRepaired) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines want;
    } cases[] = {
        {"0x07 then 0xFF",
         "a\x07"
         "b\xff",
         {"a b "}},
        {"two stray lead bytes",
         "\x82"
         "1a\x82 b",
         {"  a  b"}},
        {"three stray lead bytes, the last at the end", "\x82;\x82(x\x82", {"    x "}},
        {"a whole character after a repair is kept", "\x82 \x82\xa0\x82", {"  \x82\xa0 "}},
        {"lead byte then a non-trail",
         "\x82"
         "1x",
         {"  x"}},
        {"lead byte in the last column", "ab\x82", {"ab "}},
        {"0x7F", "\x7f", {" "}},
        {"0xFD",
         "\xfd"
         "a",
         {" a"}},
        {"every line", "\x01\x01\r\n\x02", {"  ", " "}},
        {"NUL becomes a space, the rest is read", std::string("a\0b\r\nc", 6), {"a b", "c"}},
        {"stray lead byte before a break keeps the break", "a\x82\nb", {"a ", "b"}},
    };
    for (const Case& c : cases) {
        Loaded l;
        l.Doc->Dialogs = &l.Dialogs;
        l.Doc->FilePath = "/src/lib/a.c";
        LoadDocumentBytes(*l.Doc, c.bytes, false);
        EXPECT_EQ(l.Lines(), c.want) << c.name;
        ASSERT_EQ(l.Dialogs.Shown.size(), 1u) << c.name;
        // Among many files opened at once, the message names its own.
        EXPECT_EQ(l.Dialogs.Shown[0].Text, "/src/lib/a.c\n表示できないコードを空白にしました");
        EXPECT_EQ(l.Dialogs.Shown[0].Caption, "ファイルの読み込み");
    }
}

TEST(Loading, HeaderTypeFromContent) {
    struct Case {
        const char* name;
        std::string bytes;
        int want;
        const char* label;
    } cases[] = {
        {"class", "x\r\nclass A {};\r\n", kTypeCpp, "C++"},
        {"equ with blanks", "FOO equ 3", kTypeAsm, "ASM"},
        {"EQU with tabs", "FOO\tEQU\t3", kTypeAsm, "ASM"},
        {"class and equ on one line", "class equ x", kTypeAsm, "ASM"},
        {"first word decides", "class A;\r\nX equ 1", kTypeCpp, "C++"},
        {"neither", "int x;", kTypeC, "C"},
        {"equ without blanks", "equal", kTypeC, "C"},
    };
    for (const Case& c : cases) {
        auto l = LoadBytes(c.bytes, kTypeHeader);
        EXPECT_EQ(l->Doc->FileType, c.want) << c.name;
        EXPECT_EQ(l->View.TypeLabel, c.label) << c.name;
    }
    // Only headers are resolved from their content.
    EXPECT_EQ(LoadBytes("class x;", kTypeC)->Doc->FileType, kTypeC);
}

std::string NumberedLines(int count, bool finalBreak) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        s += "line " + std::to_string(i);
        if (i + 1 < count || finalBreak) s += "\r\n";
    }
    return s;
}

// The limit counts lines, not breaks: the break after the last line starts none. A file
// within it loads whole and is saved back byte for byte; one past it keeps its first 9999
// lines, says so, and is never written over its longer original.
TEST(Loading, LineLimit) {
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
        TempDir dir;
        const std::string bytes = NumberedLines(c.lines, c.finalBreak);
        const std::string path = dir.Write("a.c", bytes);
        Loaded l;
        l.Doc->Dialogs = &l.Dialogs;
        l.Doc->FilePath = path;
        l.Doc->FileType = kTypeC;
        ASSERT_TRUE(LoadDocument(*l.Doc, path));
        EXPECT_EQ(l.Doc->Truncated, c.cut);
        const int lastRead = c.cut ? 9998 : c.lines - 1;
        EXPECT_EQ(l.Doc->LastLine, c.cut || !c.finalBreak ? lastRead : lastRead + 1);
        EXPECT_EQ(l.Doc->Lines[static_cast<size_t>(lastRead)], "line " + std::to_string(lastRead));
        l.Doc->Modified = true;
        if (c.cut) {
            ASSERT_EQ(l.Dialogs.Kinds(), std::vector<std::string>{"error"});
            const std::string why = "9999 行を超えるファイルの先頭 9999 行だけを読み込んでいます";
            EXPECT_EQ(l.Dialogs.Shown[0].Text, "バッファーオーバーフローしました\n" + path + "\n" + why);
            EXPECT_FALSE(SaveDocument(*l.Doc, true));
            EXPECT_EQ(l.Dialogs.Shown.back().Text, "保存できません\n" + path + "\n" + why);
        } else {
            EXPECT_TRUE(l.Dialogs.Shown.empty());
            EXPECT_TRUE(SaveDocument(*l.Doc, false));
        }
        EXPECT_EQ(TempDir::Read(path), bytes);
    }
}

TEST(Loading, ReadLimitOfBlocksMarksTruncated) {
    // A file of exactly the blocks the reader takes is whole; one byte more is truncated.
    // The files are sparse: a short first line, then NUL bytes up to the size.
    const size_t limit = kMaxReadBlocks * kReadBlockSize;
    for (const size_t size : {limit, limit + 1}) {
        TempDir dir;
        const std::string path = dir.Write("big.c", "int a;\r\n");
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
        Loaded l;
        l.Doc->Dialogs = &l.Dialogs;
        l.Doc->FilePath = path;
        l.Doc->FileType = kTypeC;
        ASSERT_TRUE(LoadDocument(*l.Doc, path));
        EXPECT_EQ(l.Doc->Truncated, size > limit) << size;
        EXPECT_EQ(l.Doc->Lines[0], "int a;");
        EXPECT_EQ(l.Doc->Lines[1].size(), limit - 8) << "the NUL bytes read as blanks";
        // Cut at its size, not at the line limit it never reached: the message says which.
        const std::string why = "9998000 バイトを超えるファイルの先頭 9998000 バイトだけを読み込んでいます";
        const bool overflowShown =
            !l.Dialogs.Shown.empty() &&
            l.Dialogs.Shown.back().Text == "バッファーオーバーフローしました\n" + path + "\n" + why;
        EXPECT_EQ(overflowShown, size > limit) << size;
        if (size > limit) {
            l.Doc->Modified = true;
            EXPECT_FALSE(SaveDocument(*l.Doc, true));
            EXPECT_EQ(l.Dialogs.Shown.back().Text, "保存できません\n" + path + "\n" + why);
        }
    }
}

TEST(Loading, LongDocumentShowsTheNoticeAndRunsTheAnalysis) {
    // A function whose body fills the document, then a second one on the last lines.
    std::string bytes = "#define LIMIT 10\r\nint main(void)\r\n{\r\n" + NumberedLines(894, true) +
                        "}\r\nstatic int g(int a) {\r\n\treturn a;\r\n}";
    auto l = std::make_unique<Loaded>();
    l->Doc->View = &l->View;
    l->Doc->FilePath = "/src/long.c";
    l->Doc->FileType = kTypeC;
    LoadDocumentBytes(*l->Doc, bytes, false);
    ASSERT_EQ(l->Doc->LastLine, 900);
    EXPECT_EQ(l->Doc->FuncList,
              (std::vector<std::string>{"int main(void)", "static int g(int a) {"}));
    EXPECT_EQ(l->Doc->LineNestDepth[1], 0);
    EXPECT_EQ(l->Doc->LineNestDepth[2], 1);
    EXPECT_EQ(l->Doc->LineNestDepth[897], 0);
    EXPECT_EQ(l->Doc->LineNestDepth[898], 1);
    EXPECT_EQ(l->Doc->LineNestDepth[900], 0);
    EXPECT_GE(l->Doc->MacroNames.Find("LIMIT"), 0);
    EXPECT_EQ(l->View.Notices, (std::vector<std::string>{"/src/long.c|C"}));
    EXPECT_FALSE(l->View.BusyShown);
    // The analysis pass after loading is complete; the next refresh need not repeat it.
    EXPECT_FALSE(l->Doc->NeedsRescan);

    auto shortDoc = LoadBytes(NumberedLines(800, false));
    EXPECT_TRUE(shortDoc->View.Notices.empty());
}

TEST(Loading, MissingDirectoryAndUnreadable) {
    TempDir dir;
    Loaded l;
    l.Doc->Dialogs = &l.Dialogs;
    EXPECT_FALSE(LoadDocument(*l.Doc, dir.Path("missing.c")));
    EXPECT_FALSE(LoadDocument(*l.Doc, dir.Dir()));
    EXPECT_TRUE(l.Dialogs.Shown.empty());

    // A named pipe would block a reader for ever: it is refused at once.
    const std::string fifo = dir.Path("pipe.c");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The message names the file and the reason: several files may be opened at once.
    EXPECT_FALSE(LoadDocument(*l.Doc, fifo));
    ASSERT_EQ(l.Dialogs.Shown.size(), 1u);
    EXPECT_EQ(l.Dialogs.Shown[0].Text, "ファイルを開けません\n" + fifo + "\n通常のファイルではありません");
    l.Dialogs.Shown.clear();

    // A plain file whose reading fails, even for root.
    EXPECT_FALSE(LoadDocument(*l.Doc, "/proc/self/mem"));
    ASSERT_EQ(l.Dialogs.Shown.size(), 1u);
    EXPECT_EQ(l.Dialogs.Shown[0].Text, "ファイルを開けません\n/proc/self/mem\nInput/output error");
    l.Dialogs.Shown.clear();

    const std::string p = dir.Write("locked.c", "x");
    ::chmod(p.c_str(), 0);
    if (::geteuid() != 0) {
        EXPECT_FALSE(LoadDocument(*l.Doc, p));
        ASSERT_EQ(l.Dialogs.Shown.size(), 1u);
        EXPECT_EQ(l.Dialogs.Shown[0].Text, "ファイルを開けません\n" + p + "\nPermission denied");
        EXPECT_EQ(l.Dialogs.Shown[0].Caption, "ファイルオープン");
    }
}

TEST(Saving, RoundTripsByteForByte) {
    struct Case {
        const char* name;
        std::string bytes;
        int newlineMode;
    } cases[] = {
        {"CR LF with a final break", "int x;\r\n/* \x93\xfa\x96\x7b */\r\n\r\n", 0},
        {"CR LF without a final break", "a\r\nb", 0},
        {"CR mode", "a\rb\r", 1},
        {"one long line", std::string(1 << 20, 'q'), 0},
        {"trail bytes 0x5C and 0x7C", "s = \"\x95\x5c\x83\x7c\";\r\n", 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.Write("a.c", c.bytes);
        Loaded l;
        l.Doc->Dialogs = &l.Dialogs;
        l.Doc->FilePath = path;
        l.Doc->FileType = kTypeC;
        l.Doc->NewlineMode = c.newlineMode;
        ASSERT_TRUE(LoadDocument(*l.Doc, path));
        l.Doc->Modified = true;
        ASSERT_TRUE(SaveDocument(*l.Doc, false)) << c.name;
        EXPECT_EQ(TempDir::Read(path), c.bytes) << c.name;
        EXPECT_FALSE(l.Doc->Modified);
        EXPECT_TRUE(l.Dialogs.Shown.empty());
    }
}

// A file of LF breaks keeps them through an edit and its undo, whatever the setting; CR LF,
// CR and mixed files are written with the setting's line end.
TEST(Saving, LineEndsAfterAnEditAndItsUndo) {
    struct Case {
        const char* name;
        std::string bytes;
        int setting;
        std::string want;  // empty: the bytes as they were
    } cases[] = {
        {"LF", "int a;\n\"\x83\x5C\x83\x41\";\n\n", kNewlineCrLf, ""},
        {"LF under the CR setting", "a\nb", kNewlineCr, ""},
        {"CR LF", "a\r\nb\r\n", kNewlineCrLf, ""},
        {"CR", "a\rb\r", kNewlineCr, ""},
        {"CR under the CR LF setting", "a\rb\r", kNewlineCrLf, "a\r\nb\r\n"},
        {"mixed", "a\nb\r\nc\rd\n", kNewlineCrLf, "a\r\nb\r\nc\r\nd\r\n"},
        {"mixed under the LF setting", "a\r\nb\n", kNewlineLf, "a\nb\n"},
        {"CR LF under the LF setting", "a\r\nb", kNewlineLf, "a\nb"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.Write("a.c", c.bytes);
        Loaded l;
        DocumentState& doc = *l.Doc;
        doc.Dialogs = &l.Dialogs;
        doc.FilePath = path;
        doc.FileType = kTypeC;
        doc.VisibleRows = 20;
        doc.NewlineMode = c.setting;
        ASSERT_TRUE(LoadDocument(doc, path)) << c.name;
        const std::string first = doc.Lines[0];
        RecordUndo(doc, 'E', 0);
        InsertRawByteAtCaret(doc, 'x');
        doc.Modified = true;
        FinishUndo(doc);
        Undo(doc);
        ASSERT_EQ(doc.Lines[0], first) << c.name;
        // Back at the file's text the document is unmodified; the save is made all the same
        // (as Save As makes it) to see the line ends it writes.
        EXPECT_FALSE(doc.Modified) << c.name;
        doc.Modified = true;
        ASSERT_TRUE(SaveDocument(doc, true)) << c.name;
        EXPECT_EQ(TempDir::Read(path), c.want.empty() ? c.bytes : c.want) << c.name;
        EXPECT_TRUE(l.Dialogs.Shown.empty()) << c.name;
    }
}

TEST(Saving, EachNewlineModeWritesItsTerminator) {
    DocumentState doc;
    SetLastLine(doc, 2);
    doc.Lines[0] = "a";
    doc.Lines[1] = "b";
    doc.Lines[2] = "";
    doc.NewlineMode = 1;
    EXPECT_EQ(DocumentBytes(doc), "a\rb\r");
    doc.NewlineMode = 0;
    EXPECT_EQ(DocumentBytes(doc), "a\r\nb\r\n");
    doc.NewlineMode = 2;
    EXPECT_EQ(DocumentBytes(doc), "a\nb\n");
}

TEST(Saving, UnmodifiedWritesNothingAndSavingClearsMarks) {
    TempDir dir;
    const std::string path = dir.Write("a.c", "old");
    DocumentState doc;
    testsupport::RecordingView view;
    doc.View = &view;
    doc.FilePath = path;
    AsRead(doc);
    doc.Lines[0] = "new";
    EXPECT_TRUE(SaveDocument(doc, true));
    EXPECT_EQ(TempDir::Read(path), "old");

    doc.Modified = true;
    doc.LineChanged[0] = 1;
    EXPECT_TRUE(SaveDocument(doc, false));
    EXPECT_EQ(TempDir::Read(path), "new");
    EXPECT_EQ(doc.LineChanged[0], 0);
    EXPECT_EQ(view.Repaints, 1);
}

TEST(Saving, KeepsPermissionBitsAndFollowsLinks) {
    TempDir dir;
    const std::string path = dir.Write("run.s", "old");
    ::chmod(path.c_str(), 0751);
    const std::string link = dir.Path("link.s");
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    DocumentState doc;
    doc.FilePath = link;
    AsRead(doc);
    doc.Lines[0] = "new";
    doc.Modified = true;
    ASSERT_TRUE(SaveDocument(doc, false));
    EXPECT_EQ(TempDir::Read(path), "new");
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0751u);
}

// A document read from a read-only file: the file as it is at the save decides. Still
// read-only, the refusal names the file and says why; made writable meanwhile, it is saved.
TEST(Saving, DocumentReadFromReadOnlyFile) {
    struct Case {
        const char* name;
        mode_t modeAtSave;
        bool saved;
    };
    for (const Case& c : {Case{"still read-only", 0444, false}, Case{"writable now", 0644, true}}) {
        if (!c.saved && ::geteuid() == 0) continue;  // root may write anything
        TempDir dir;
        const std::string path = dir.Write("a.c", "old");
        ::chmod(path.c_str(), c.modeAtSave);
        DocumentState doc;
        testsupport::ScriptedDialogs dialogs;
        doc.Dialogs = &dialogs;
        doc.FilePath = path;
        AsRead(doc);
        doc.Lines[0] = "new";
        doc.ReadOnlyFile = true;
        doc.Modified = true;
        EXPECT_EQ(SaveDocument(doc, true), c.saved) << c.name;
        EXPECT_EQ(TempDir::Read(path), c.saved ? "new" : "old") << c.name;
        EXPECT_EQ(doc.Modified, !c.saved) << c.name;
        if (c.saved) {
            EXPECT_TRUE(dialogs.Shown.empty()) << c.name;
        } else {
            ASSERT_EQ(dialogs.Shown.size(), 1u) << c.name;
            EXPECT_EQ(dialogs.Shown[0].Text, "保存できません\n" + path + "\n" + std::strerror(EACCES)) << c.name;
        }
    }
}

TEST(Backup, Names) {
    struct Case {
        const char* path;
        const char* want;
    } cases[] = {
        {"dir/a.c", "dir/a.c.bak"},
        {"src.d/Makefile", "src.d/Makefile.bak"},
        {"a.b.c", "a.b.c.bak"},
        {"notes.bak", "notes.bak.bak"},
        {"dir/\x95\x5C\x8E\xA6.h", "dir/\x95\x5C\x8E\xA6.h.bak"},
    };
    for (const Case& c : cases) EXPECT_EQ(BackupName(c.path), c.want) << c.path;
}

// The old file goes to its backup with its line ends made CR LF. Files of one name with other
// extensions (task.c and task.h, saved one after the other as Save all does) each keep their
// own backup.
TEST(Backup, EachFileKeepsItsOwnBackupWithCrLfLineEnds) {
    TempDir dir;
    const std::string c = dir.Write("task.c",
                                    "one\ntwo\r\nthree\rfour\x1a"
                                    "five");
    const std::string h = dir.Write("task.h", "int task(void);\n");
    for (const std::string& path : {c, h}) {
        DocumentState doc;
        doc.FilePath = path;
        AsRead(doc);
        doc.Lines[0] = "new";
        doc.Modified = true;
        ASSERT_TRUE(SaveDocument(doc, true)) << path;
        EXPECT_EQ(TempDir::Read(path), "new");
    }
    EXPECT_EQ(TempDir::Read(c + ".bak"),
              "one\r\ntwo\r\nthree\rfour\x1a"
              "five");
    EXPECT_EQ(TempDir::Read(h + ".bak"), "int task(void);\r\n");
    EXPECT_EQ(dir.EntryCount(), 4u);
}

// A backup name that leads to the file itself (a link left by some tool) makes no backup:
// the save would write the old text over the new.
TEST(Backup, ABackupNameThatIsTheFileItselfIsNotWritten) {
    TempDir dir;
    const std::string path = dir.Write("notes.c", "old");
    ASSERT_EQ(::symlink(path.c_str(), (path + ".bak").c_str()), 0);
    DocumentState doc;
    doc.FilePath = path;
    AsRead(doc);
    doc.Lines[0] = "new";
    doc.Modified = true;
    ASSERT_TRUE(SaveDocument(doc, true));
    EXPECT_EQ(TempDir::Read(path), "new");
    EXPECT_EQ(TempDir::Read(path + ".bak"), "new");
}

TEST(Backup, MissingOriginalMakesNoBackupAndTheSaveGoesOn) {
    TempDir dir;
    DocumentState doc;
    doc.FilePath = dir.Path("fresh.c");
    doc.Lines[0] = "x";
    doc.Modified = true;
    ASSERT_TRUE(SaveDocument(doc, true));
    EXPECT_EQ(TempDir::Read(doc.FilePath), "x");
    EXPECT_EQ(dir.EntryCount(), 1u);
}

}  // namespace
