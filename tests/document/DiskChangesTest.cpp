// Saving over a file another program changed, replaced or removed since it was read, and
// reading such a file again.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <memory>

#include "analysis/DocumentLoading.h"
#include "document/CaretAndScroll.h"
#include "document/DiskChanges.h"
#include "document/SourceFile.h"
#include "document/Undo.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

using namespace torvic;
using testsupport::TempDir;

namespace {

const std::string kOriginal = "int a;\r\n";
const std::string kQuestion = " は他のプログラムで変更されています。上書きしますか？";

struct Opened {
    std::unique_ptr<DocumentState> Doc = std::make_unique<DocumentState>();
    testsupport::ScriptedDialogs Dialogs;
};

std::unique_ptr<Opened> Open(const std::string& path) {
    auto o = std::make_unique<Opened>();
    o->Doc->Dialogs = &o->Dialogs;
    o->Doc->FilePath = path;
    EXPECT_TRUE(LoadDocument(*o->Doc, path));
    return o;
}

void Edit(DocumentState& doc, const std::string& firstLine) {
    doc.Lines[0] = firstLine;
    doc.Modified = true;
}

timespec ModifiedTime(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtim;
}

void SetModifiedTime(const std::string& path, timespec when) {
    const timespec times[2] = {when, when};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

TEST(SaveOverDiskChange, AsksOnlyWhenAnotherProgramChangedTheFile) {
    struct Case {
        const char* name;
        std::function<void(const TempDir&, const std::string&)> change;
        bool answer;
        std::vector<std::string> wantKinds;
        bool wantWritten;
    };
    auto rewrite = [](const TempDir& dir, const std::string& path) {
        dir.Write(path.substr(dir.Dir().size() + 1), "int other;\r\n");
    };
    // Same size and the old modification time: only the time tells.
    auto touch = [](const TempDir&, const std::string& path) {
        timespec t = ModifiedTime(path);
        t.tv_nsec = (t.tv_nsec + 1) % 1000000000;
        SetModifiedTime(path, t);
    };
    // A new file of the same size and time renamed over it (a checkout): only the inode tells.
    auto replace = [](const TempDir& dir, const std::string& path) {
        const std::string other = dir.Write("other.tmp", "int z;\r\n");
        SetModifiedTime(other, ModifiedTime(path));
        ::rename(other.c_str(), path.c_str());
    };
    auto remove = [](const TempDir&, const std::string& path) { ::unlink(path.c_str()); };
    const Case cases[] = {
        {"untouched", [](const TempDir&, const std::string&) {}, false, {}, true},
        {"rewritten, kept", rewrite, false, {"question"}, false},
        {"rewritten, overwritten", rewrite, true, {"question"}, true},
        {"time changed", touch, false, {"question"}, false},
        {"replaced by a rename", replace, false, {"question"}, false},
        {"removed: written anew", remove, false, {"message"}, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.Write("a.c", kOriginal);
        auto o = Open(path);
        Edit(*o->Doc, "int b;");
        c.change(dir, path);
        const std::string before = TempDir::Read(path);
        o->Dialogs.Answers = {c.answer};
        EXPECT_EQ(SaveDocument(*o->Doc, false), c.wantWritten) << c.name;
        EXPECT_EQ(o->Dialogs.Kinds(), c.wantKinds) << c.name;
        if (c.wantKinds == std::vector<std::string>{"question"}) {
            EXPECT_EQ(o->Dialogs.Shown[0].Text, path + kQuestion) << c.name;
        }
        if (!c.wantWritten) {
            EXPECT_EQ(TempDir::Read(path), before) << c.name;
            EXPECT_TRUE(o->Doc->Modified) << c.name;
            continue;
        }
        EXPECT_EQ(TempDir::Read(path), "int b;\r\n") << c.name;
        // The saved file is the one now known: the next save asks nothing, although the
        // rename gave it a new inode.
        o->Dialogs.Shown.clear();
        Edit(*o->Doc, "int c;");
        EXPECT_TRUE(SaveDocument(*o->Doc, false)) << c.name;
        EXPECT_TRUE(o->Dialogs.Shown.empty()) << c.name;
        EXPECT_EQ(TempDir::Read(path), "int c;\r\n") << c.name;
    }
}

// A file the document never read (a new document's name taken by another program since) is
// asked about as a changed one; a free name is simply written.
TEST(SaveOverDiskChange, AFileTheDocumentNeverReadIsAskedAbout) {
    for (const bool answer : {false, true}) {
        TempDir dir;
        DocumentState fresh;
        testsupport::ScriptedDialogs dialogs;
        fresh.Dialogs = &dialogs;
        fresh.FilePath = dir.Path("NONAME2.c");
        Edit(fresh, "int mine;");
        dir.Write("NONAME2.c", "int theirs;\r\n");
        dialogs.Answers = {answer};
        EXPECT_EQ(SaveDocument(fresh, true), answer);
        ASSERT_EQ(dialogs.Kinds(), std::vector<std::string>{"question"});
        EXPECT_EQ(dialogs.Shown[0].Text, fresh.FilePath + kQuestion);
        EXPECT_EQ(TempDir::Read(fresh.FilePath), answer ? "int mine;" : "int theirs;\r\n");
    }
    // Saved under a free name, the version read of a.c says nothing against it.
    TempDir dir;
    auto o = Open(dir.Write("a.c", kOriginal));
    o->Doc->FilePath = dir.Path("b.c");
    Edit(*o->Doc, "int b;");
    EXPECT_TRUE(SaveDocument(*o->Doc, false));
    EXPECT_TRUE(o->Dialogs.Shown.empty());
}

// The answer is about the file as it was when asked: what another program does while the
// question or the message is shown is asked about in turn.
TEST(SaveOverDiskChange, WhatAnotherProgramDoesWhileAskedIsAskedAbout) {
    const std::string kGone = " はディスクにありません。新しく保存します。";
    struct Case {
        const char* name;
        bool removeFirst;       // else the file is rewritten first
        std::string meanwhile;  // written while the first question or message shows
        std::deque<bool> answers;
        std::vector<std::string> wantKinds;
        bool wantWritten;
    };
    const Case cases[] = {
        {"rewritten again, kept",
         false,
         "int third;\r\n",
         {true, false},
         {"question", "question"},
         false},
        {"rewritten again, overwritten",
         false,
         "int third;\r\n",
         {true, true},
         {"question", "question"},
         true},
        {"made again while told it is gone",
         true,
         "int third;\r\n",
         {false},
         {"message", "question"},
         false},
        {"left alone", false, "", {true}, {"question"}, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.Write("a.c", kOriginal);
        auto o = Open(path);
        Edit(*o->Doc, "int b;");
        if (c.removeFirst) {
            ::unlink(path.c_str());
        } else {
            dir.Write("a.c", "int other;\r\n");
        }
        bool first = true;
        o->Dialogs.WhileShown = [&](const testsupport::ShownDialog&) {
            if (first && !c.meanwhile.empty()) dir.Write("a.c", c.meanwhile);
            first = false;
        };
        o->Dialogs.Answers = c.answers;
        EXPECT_EQ(SaveDocument(*o->Doc, false), c.wantWritten) << c.name;
        EXPECT_EQ(o->Dialogs.Kinds(), c.wantKinds) << c.name;
        EXPECT_EQ(o->Dialogs.Shown[0].Text, path + (c.removeFirst ? kGone : kQuestion)) << c.name;
        EXPECT_EQ(o->Dialogs.Shown.back().Text,
                  path + (c.wantKinds.back() == "question" ? kQuestion : kGone))
            << c.name;
        EXPECT_EQ(TempDir::Read(path), c.wantWritten ? "int b;\r\n" : c.meanwhile) << c.name;
    }
}

TEST(ReloadDocument, TakesTheNewTextAndKeepsTheCaretLine) {
    TempDir dir;
    std::string text;
    for (int i = 0; i < 20; ++i) text += "line" + std::to_string(i) + "\r\n";
    const std::string path = dir.Write("a.c", text);
    auto o = Open(path);
    GoToLine(*o->Doc, 15);
    o->Doc->Selection.Start.Line = 3;
    o->Doc->Selection.End.Line = 5;
    RecordUndo(*o->Doc, 'E', 0);

    dir.Write("a.c", "x\r\ny\r\n\x83\x5c\r\n");
    ASSERT_EQ(DiskChangeOf(*o->Doc), DiskChange::Changed);
    ASSERT_TRUE(ReloadDocument(*o->Doc));
    const DocumentState& d = *o->Doc;
    EXPECT_EQ(d.LastLine, 3);
    EXPECT_EQ(d.Lines[2], "\x83\x5c");
    EXPECT_TRUE(d.Lines[4].empty());  // slots past the end are kept empty
    EXPECT_EQ(d.CaretLine(), 3);      // the old line 15 is past the end: the last line
    EXPECT_FALSE(d.HasSelection());
    EXPECT_FALSE(d.Modified);
    EXPECT_EQ(DiskChangeOf(d), DiskChange::None);

    // Reading again is one undo step: the old text comes back, modified, and a redo brings
    // the file's text again, unmodified.
    Undo(*o->Doc);
    if (d.LastLine == 3) Undo(*o->Doc);  // the first may only show where the change is
    EXPECT_EQ(d.LastLine, 20);
    EXPECT_EQ(d.Lines[15], "line15");
    EXPECT_TRUE(d.Modified);
    Redo(*o->Doc);
    if (d.LastLine == 20) Redo(*o->Doc);
    EXPECT_EQ(d.LastLine, 3);
    EXPECT_EQ(d.Lines[2], "\x83\x5c");
    EXPECT_FALSE(d.Modified);

    // A file that cannot be read now leaves the text as it was.
    ::unlink(path.c_str());
    EXPECT_FALSE(ReloadDocument(*o->Doc));
    EXPECT_EQ(o->Doc->Lines[2], "\x83\x5c");
    EXPECT_EQ(o->Dialogs.Kinds(), std::vector<std::string>{"message"});
}

// Another program rewrote the file with other line ends or in another encoding: read again,
// the document saves as a document first read from the new file would.
TEST(ReloadDocument, TakesTheLineEndsAndEncodingOfTheNewFile) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
        std::string want;  // saved after an edit of the first line to "x"
    } cases[] = {
        {"LF, then CR LF", "a\nb\n", "c\r\nd\r\n", "x\r\nd\r\n"},
        {"CR LF, then LF", "a\r\nb\r\n", "c\nd\n", "x\nd\n"},
        {"LF, then mixed", "a\nb\n", "c\rd\n", "x\r\nd\r\n"},
        // Kept for reading as UTF-8, then converted to Shift-JIS by another program.
        {"UTF-8, then Shift-JIS", "\xE3\x81\x82\r\n", "\x82\xA0\r\nb", "x\r\nb"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.Write("a.c", c.before);
        auto o = std::make_unique<Opened>();
        o->Doc->Dialogs = &o->Dialogs;
        o->Doc->FilePath = path;
        o->Dialogs.Choices = {false};  // a UTF-8 file is kept for reading
        ASSERT_TRUE(LoadDocument(*o->Doc, path)) << c.name;
        dir.Write("a.c", c.after);
        ASSERT_TRUE(ReloadDocument(*o->Doc)) << c.name;
        Edit(*o->Doc, "x");
        EXPECT_TRUE(SaveDocument(*o->Doc, false)) << c.name;
        EXPECT_EQ(TempDir::Read(path), c.want) << c.name;
    }
}

}  // namespace
