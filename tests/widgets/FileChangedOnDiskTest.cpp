// Document windows and files changed by other programs: the question or message when a
// window comes to the front, reading the file again, and Save All asking per document.
#include <gtest/gtest.h>

#include <QMdiArea>

#include <unistd.h>

#include "document/CaretAndScroll.h"
#include "platform/FileSystem.h"
#include "support/FrameFixture.h"

namespace {

using testsupport::FrameFixture;
using testsupport::LetEventsRun;
using testsupport::TempDir;
using torvic::DocumentWindow;

const std::string kChanged = " は他のプログラムで変更されています。";

class FileChangedOnDisk : public FrameFixture {
protected:
    // Opens a.c and b.c; b.c is in front.
    void OpenTwo(const std::string& aText) {
        a = dir.Write("a.c", aText);
        b = dir.Write("b.c", "int b;\r\n");
        docA = Open(a);
        docB = Open(b);
    }
    void BringToFront(DocumentWindow* child) {
        form->MdiArea->setActiveSubWindow(child);
        LetEventsRun();
    }
    // Brings b.c and then a.c to the front; what opened meanwhile.
    std::vector<testsupport::ShownDialog> ComeBackToA() {
        BringToFront(docB);
        dialogs.Shown.clear();
        BringToFront(docA);
        return dialogs.Shown;
    }
    std::string a, b;
    DocumentWindow* docA = nullptr;
    DocumentWindow* docB = nullptr;
};

TEST_F(FileChangedOnDisk, UnmodifiedDocumentOffersToReadTheFileAgain) {
    for (const bool reload : {true, false}) {
        OpenTwo(Lines(30));
        GoToLine(docA->Doc(), 20);
        BringToFront(docB);
        dir.Write("a.c", "new\r\n" + Lines(30));
        dialogs.Choices = {reload};
        const auto shown = ComeBackToA();
        ASSERT_EQ(shown.size(), 1u) << reload;
        EXPECT_EQ(shown[0].Kind, "between");
        EXPECT_EQ(shown[0].Text, a + " は他のプログラムで変更されました。|再読込|無視");
        const torvic::DocumentState& d = docA->Doc();
        EXPECT_EQ(d.Lines[0], reload ? "new" : "line 1") << reload;
        EXPECT_EQ(d.CaretLine(), 20) << reload;
        EXPECT_FALSE(d.Modified);
        // Asked once per change, whatever the answer.
        EXPECT_TRUE(ComeBackToA().empty()) << reload;
        for (auto* c : form->Documents()) c->close();
        LetEventsRun();
    }
}

// A document with edits of its own is asked too, once per change; read again, its edits come
// back with one undo, modified, and a redo reads the file's text again, unmodified.
TEST_F(FileChangedOnDisk, ModifiedDocumentIsAskedOncePerChangeAndReadingAgainUndoes) {
    OpenTwo("int a;\r\nint b;\r\n");
    docA->Doc().Lines[0] = "int mine;";
    docA->Doc().Modified = true;
    dir.Write("a.c", "int theirs;\r\n");
    const std::string question = a +
                                 " は他のプログラムで変更されました。"
                                 "この文書の変更は保存されていません。"
                                 "再読込のあとも、元に戻すでこの文書に戻せます。|再読込|無視";
    dialogs.Choices = {false};
    auto shown = ComeBackToA();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Kind, "between");
    EXPECT_EQ(shown[0].Text, question);
    EXPECT_TRUE(ComeBackToA().empty());
    EXPECT_EQ(docA->Doc().Lines[0], "int mine;");

    dir.Write("a.c", "int theirs, again;\r\n");
    dialogs.Choices = {true};
    shown = ComeBackToA();
    ASSERT_EQ(shown.size(), 1u);
    torvic::DocumentState& d = docA->Doc();
    EXPECT_EQ(d.LastLine, 1);  // the final break gives an empty last line
    EXPECT_EQ(d.Lines[0], "int theirs, again;");
    EXPECT_FALSE(d.Modified);
    form->Action("Undo")->trigger();
    form->Action("Undo")->trigger();  // the first may only show where the change is
    EXPECT_EQ(d.LastLine, 2);
    EXPECT_EQ(d.Lines[0], "int mine;");
    EXPECT_EQ(d.Lines[1], "int b;");
    EXPECT_TRUE(d.Modified);
    form->Action("Redo")->trigger();
    form->Action("Redo")->trigger();
    EXPECT_EQ(d.Lines[0], "int theirs, again;");
    EXPECT_FALSE(d.Modified);
}

// ファイル → 再読込 reads the file again without a question, as one undo step; a file that
// is gone leaves the document as it was.
TEST_F(FileChangedOnDisk, ReloadCommandReadsTheFileAgain) {
    OpenTwo("int a;\r\n");
    BringToFront(docA);
    // Written while the window stays in front: no question comes.
    dir.Write("a.c", "int x;\r\nint y;\r\n");
    dialogs.Shown.clear();
    form->Action("FileReload")->trigger();
    EXPECT_TRUE(dialogs.Shown.empty());
    EXPECT_EQ(docA->Doc().LastLine, 2);
    EXPECT_EQ(docA->Doc().Lines[1], "int y;");
    EXPECT_FALSE(docA->Doc().Modified);
    ::unlink(a.c_str());
    form->Action("FileReload")->trigger();
    ASSERT_EQ(dialogs.Kinds(), std::vector<std::string>{"message"});
    EXPECT_EQ(docA->Doc().Lines[1], "int y;");
}

TEST_F(FileChangedOnDisk, SaveAllAsksForEachChangedFile) {
    OpenTwo("int a;\r\n");
    for (DocumentWindow* c : {docA, docB}) {
        c->Doc().Lines[0] = "int mine;";
        c->Doc().Modified = true;
    }
    dir.Write("a.c", "int theirs;\r\n");
    dir.Write("b.c", "int theirs;\r\n");
    dialogs.Shown.clear();
    dialogs.Answers = {false, true};
    form->FileSaveAllExecute();
    ASSERT_EQ(dialogs.Kinds(), (std::vector<std::string>{"question", "question"}));
    const std::string kept = dialogs.Shown[0].Text == b + kChanged + "上書きしますか？" ? b : a;
    const std::string written = kept == a ? b : a;
    EXPECT_EQ(dialogs.Shown[1].Text, written + kChanged + "上書きしますか？");
    EXPECT_EQ(TempDir::Read(kept), "int theirs;\r\n");
    EXPECT_EQ(TempDir::Read(written), "int mine;\r\n");
    EXPECT_TRUE(form->FindDocument(kept)->Doc().Modified);
}

// Ctrl+S never writes over a file another program put where the document saves without
// asking: a new document's name taken since, or a removed file made again while the save
// says it writes it anew. キャンセル keeps their file.
TEST_F(FileChangedOnDisk, AFileThatAppearedIsAskedAboutBeforeTheSave) {
    const std::string kGone = " はディスクにありません。新しく保存します。";
    for (const bool newDocument : {true, false}) {
        SCOPED_TRACE(newDocument ? "new document" : "removed file");
        DocumentWindow* child = nullptr;
        std::string path;
        if (newDocument) {
            form->FileNew1Execute();
            LetEventsRun();
            child = form->ActiveDocument();
            path = child->Caption();
            dir.Write(path.substr(dir.Dir().size() + 1), "int theirs;\r\n");
        } else {
            path = dir.Write("a.c", "int a;\r\n");
            child = Open(path);
            ::unlink(path.c_str());
            dialogs.WhileShown = [&](const testsupport::ShownDialog& d) {
                if (d.Kind == "message") dir.Write("a.c", "int theirs;\r\n");
            };
        }
        child->Doc().Lines[0] = "int mine;";
        child->Doc().Modified = true;
        dialogs.Shown.clear();
        dialogs.Answers = {false};
        form->FileSave1Execute();
        dialogs.WhileShown = nullptr;
        const std::vector<std::string> kinds =
            newDocument ? std::vector<std::string>{"question"}
                        : std::vector<std::string>{"message", "question"};
        ASSERT_EQ(dialogs.Kinds(), kinds);
        if (!newDocument) {
            EXPECT_EQ(dialogs.Shown[0].Text, path + kGone);
        }
        EXPECT_EQ(dialogs.Shown.back().Text, path + kChanged + "上書きしますか？");
        EXPECT_EQ(TempDir::Read(path), "int theirs;\r\n");
        EXPECT_FALSE(platform::EntryExists(path + ".bak"));
        EXPECT_TRUE(child->Doc().Modified);
    }
}

}  // namespace
