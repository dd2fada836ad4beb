// Opening documents, the close question and Save As, on the real windows.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "app/AppDialogs.h"
#include "app/Handover.h"
#include "app/TabStrip.h"
#include "windows/FileNameDialog.h"
#include "platform/FileSystem.h"
#include "support/FrameFixture.h"

namespace {

using testsupport::FrameFixture;
using testsupport::LetEventsRun;
using torvic::DocumentWindow;

using OpenDocumentWindow = FrameFixture;

TEST_F(OpenDocumentWindow, ThreeTextFormsAndAnOpenFile) {
    const std::string x = dir.Write("x.c", Lines(300));
    DocumentWindow* plain = Open(x);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Caption(), x);
    EXPECT_EQ(plain->Doc().LastLine, 300);
    EXPECT_EQ(plain->Doc().CaretLine(), 0);

    // "+" form and "l=" form on a file that is not open: a new window, showing that line.
    const std::string y = dir.Write("y.c", Lines(300));
    DocumentWindow* plus = Open(y + "+120");
    ASSERT_NE(plus, plain);
    EXPECT_EQ(plus->Caption(), y);
    EXPECT_EQ(plus->Doc().CaretLine(), 119);
    const std::string z = dir.Write("z.c", Lines(300));
    DocumentWindow* l = Open(z + " l=15 k=main");
    EXPECT_EQ(l->Caption(), z);
    EXPECT_EQ(l->Doc().CaretLine(), 14);
    ASSERT_EQ(form->Documents().size(), 3u);

    // The open x.c goes to the line and gets the focus.
    form->OpenDocumentWindow(x + "+250");
    LetEventsRun();
    EXPECT_EQ(form->Documents().size(), 3u);
    EXPECT_EQ(form->ActiveDocument(), plain);
    EXPECT_EQ(plain->Doc().CaretLine(), 249);
    // A line text that is no number moves nothing and opens nothing.
    form->OpenDocumentWindow(x + "+abc");
    EXPECT_EQ(form->Documents().size(), 3u);
    EXPECT_EQ(plain->Doc().CaretLine(), 249);
    // X.C beside x.c is another file: it gets its own window with its own text.
    const std::string upper = dir.Write("X.C", Lines(5));
    DocumentWindow* other = Open(upper);
    ASSERT_NE(other, plain);
    EXPECT_EQ(form->Documents().size(), 4u);
    EXPECT_EQ(other->Caption(), upper);
    EXPECT_EQ(other->Doc().LastLine, 5);
}

TEST_F(OpenDocumentWindow, NewNamesTagsAndTabs) {
    form->FileNew1Execute();
    form->FileNew1Execute();
    LetEventsRun();
    const auto docs = form->Documents();
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[1]->Caption(), dir.Dir() + "/NONAME1.c");
    EXPECT_EQ(docs[0]->Caption(), dir.Dir() + "/NONAME2.c");
    EXPECT_EQ(docs[0]->Doc().LastLine, 0);  // no such file: an empty document of that name
    EXPECT_EQ(docs[0]->Doc().FileType, torvic::kTypeC);

    // Tab ids count every window ever opened; a tab's text is its tab id, it shows the file name.
    docs[1]->close();
    LetEventsRun();
    DocumentWindow* third = Open(dir.Write("Main.c", "int x;\r\n"));
    EXPECT_EQ(third->TabId, 3);
    ASSERT_EQ(form->Tabs->count(), 2);
    EXPECT_EQ(form->Tabs->tabText(1), "3");
    EXPECT_EQ(form->Tabs->DrawnText(1), "Main.c");
    EXPECT_EQ(form->Tabs->currentIndex(), 1);
    EXPECT_EQ(third->Doc().FileDir, dir.Dir() + "/");
    // Selecting a tab focuses its window.
    form->Tabs->setCurrentIndex(0);
    LetEventsRun();
    EXPECT_EQ(form->ActiveDocument(), docs[0]);
}

// A long path in a narrow window loses its middle, never the file name.
TEST_F(OpenDocumentWindow, ALongCaptionKeepsTheFileNameInTheTitle) {
    const std::string deep = std::string("deep_") + std::string(60, 'd') + "/more_" + std::string(40, 'm');
    std::filesystem::create_directories(dir.Path(deep));
    // A short name, and one longer than half the title bar (the middle of the whole path
    // would fall inside it).
    for (const char* name : {"module_name.c", "long_module_name_of_project.c"}) {
        DocumentWindow* d = Open(dir.Write(deep + "/" + name, "int x;\r\n"));
        d->showNormal();
        d->resize(400, 200);
        LetEventsRun();
        const QString title = d->windowTitle();
        EXPECT_TRUE(title.endsWith(QString::fromUtf8(name))) << title.toStdString();
        EXPECT_TRUE(title.contains(QChar(0x2026))) << title.toStdString();
        EXPECT_EQ(d->ShownCaption().toStdString(), d->Caption());
    }
    DocumentWindow* d = form->ActiveDocument();
    d->showMaximized();
    LetEventsRun();
    EXPECT_EQ(d->windowTitle(), d->ShownCaption());
}

// The texts of the window menu's document rows, in the order of the menu.
QStringList WindowMenuRows(torvic::MainWindow& form) {
    QStringList rows;
    for (QAction* top : form.menuBar()->actions()) {
        if (top->text() != QStringLiteral("ウィンドウ(&W)")) continue;
        emit top->menu()->aboutToShow();
        for (QAction* a : top->menu()->actions()) {
            if (a->isCheckable()) rows << a->text();
        }
    }
    return rows;
}

// A long path shortens in the window menu as in the title: the file name stays whole.
TEST_F(OpenDocumentWindow, ALongCaptionKeepsTheFileNameInTheWindowMenu) {
    const std::string deep = std::string("deep_") + std::string(120, 'd') + "/more_" + std::string(80, 'm');
    std::filesystem::create_directories(dir.Path(deep));
    Open(dir.Write(deep + "/long_module_name_of_project.c", "int x;\r\n"));
    Open(dir.Write("a&b.c", "int x;\r\n"));
    const QStringList rows = WindowMenuRows(*form);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("/long_module_name_of_project.c"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].contains(QChar(0x2026))) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("&1 /"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("a&&b.c"))) << rows[1].toStdString();
}

// One text in UTF-8 bytes and in Shift-JIS bytes names two files; every place that shows the
// name tells them apart.
TEST_F(OpenDocumentWindow, NamesInShiftJisBytesAreMarkedWhereverShown) {
    DocumentWindow* utf8 = Open(dir.Write("表示.c", "int a;\r\n"));
    DocumentWindow* sjis = Open(dir.Write("\x95\x5C\x8E\xA6.c", "int b;\r\n"));
    ASSERT_NE(utf8, nullptr);
    ASSERT_NE(sjis, nullptr);
    EXPECT_EQ(utf8->ShownCaption().toStdString(), dir.Path("表示.c"));
    EXPECT_EQ(sjis->ShownCaption().toStdString(), dir.Path("表示.c") + " [SJIS]");
    LetEventsRun();
    EXPECT_NE(utf8->windowTitle(), sjis->windowTitle());
    EXPECT_EQ(form->Tabs->DrawnText(form->Tabs->IndexOfTabId(utf8->TabId)), QStringLiteral("表示.c"));
    EXPECT_EQ(form->Tabs->DrawnText(form->Tabs->IndexOfTabId(sjis->TabId)), QStringLiteral("表示.c [SJIS]"));
    const QStringList rows = WindowMenuRows(*form);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(rows[0].endsWith(QStringLiteral(" [SJIS]"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("表示.c [SJIS]"))) << rows[1].toStdString();
}

using CloseQuestion = FrameFixture;

TEST_F(CloseQuestion, ThreeAnswers) {
    const std::string original = "int a;\r\n";
    struct Case {
        int Choice;
        bool Closed;
        bool Written;
    };
    const Case cases[] = {{1, true, true}, {2, true, false}, {0, false, false}};
    int k = 0;
    for (const Case& c : cases) {
        const std::string path = dir.Write("c" + std::to_string(k++) + ".c", original);
        DocumentWindow* child = Open(path);
        child->Doc().Lines[0] = "int b;";
        child->Doc().Modified = true;
        dialogs.SaveChoices = {c.Choice};
        form->FileClose1Execute();
        LetEventsRun();
        EXPECT_EQ(form->FindDocument(path) == nullptr, c.Closed) << c.Choice;
        EXPECT_EQ(testsupport::TempDir::Read(path) == "int b;\r\n", c.Written) << c.Choice;
        EXPECT_EQ(dialogs.Shown.back().Kind, "save");
        EXPECT_EQ(dialogs.Shown.back().Text, path);
        if (!c.Closed) {
            EXPECT_TRUE(child->Doc().Modified);
        }
    }
    // An unmodified document closes without a question.
    const size_t asked = dialogs.Shown.size();
    Open(dir.Write("plain.c", original));
    form->FileClose1Execute();
    LetEventsRun();
    EXPECT_EQ(dialogs.Shown.size(), asked);
}

// Quitting closes every document; a キャンセル keeps the frame and that document open, and the
// lists then name exactly the documents left.
TEST_F(CloseQuestion, QuittingStopsAtACancelAndTheListsFollow) {
    const std::string a = dir.Write("a.c", "int a;\r\n");
    const std::string b = dir.Write("b.c", "int b;\r\n");
    Open(a);
    DocumentWindow* kept = Open(b);
    kept->Doc().Modified = true;
    dialogs.SaveChoices = {0};
    form->show();
    LetEventsRun();
    EXPECT_FALSE(form->close());
    LetEventsRun();
    ASSERT_EQ(form->Documents().size(), 1u);
    EXPECT_EQ(form->Documents()[0], kept);
    EXPECT_TRUE(form->MdiArea->updatesEnabled());
    EXPECT_EQ(form->Navigator->Files.Count(), 1);
    EXPECT_EQ(form->Tabs->count(), 1);
}

TEST_F(CloseQuestion, DocumentThatCannotBeWrittenGoesToSaveAsAndStays) {
    const std::string ro = dir.Write("ro.c", "int a;\r\n");
    ::chmod(ro.c_str(), 0444);
    DocumentWindow* child = Open(ro);
    ASSERT_TRUE(child->Doc().ReadOnlyFile || ::geteuid() == 0);
    child->Doc().ReadOnlyFile = true;  // root may write anything; the flag is what counts
    child->Doc().Modified = true;
    dialogs.SaveChoices = {1};
    dialogs.SaveAsChoices = {""};  // the Save As dialog is cancelled
    form->FileClose1Execute();
    LetEventsRun();
    EXPECT_EQ(dialogs.Kinds(), (std::vector<std::string>{"save", "saveas"}));
    EXPECT_EQ(form->FindDocument(ro), child);
    EXPECT_TRUE(child->Doc().Modified);

    // Truncated: saved under a new name, still open; the next close goes through.
    child->Doc().ReadOnlyFile = false;
    child->Doc().Truncated = true;
    const std::string copy = dir.Path("copy.c");
    dialogs.SaveChoices = {1};
    dialogs.SaveAsChoices = {copy};
    form->FileClose1Execute();
    LetEventsRun();
    EXPECT_EQ(form->FindDocument(copy), child);
    EXPECT_FALSE(child->Doc().Truncated);
    EXPECT_FALSE(child->Doc().Modified);
    EXPECT_EQ(testsupport::TempDir::Read(copy), "int a;\r\n");
}

TEST_F(CloseQuestion, FailedSaveKeepsTheWindowAndItsEdits) {
    DocumentWindow* child = Open(dir.Path("gone/x.c"));  // its folder does not exist
    child->Doc().Lines[0] = "edit";
    child->Doc().Modified = true;
    dialogs.SaveChoices = {1};
    form->FileClose1Execute();
    LetEventsRun();
    EXPECT_EQ(form->Documents().size(), 1u);
    EXPECT_TRUE(child->Doc().Modified);
    EXPECT_EQ(child->Doc().Lines[0], "edit");
    ASSERT_GE(dialogs.Shown.size(), 2u);
    EXPECT_EQ(dialogs.Shown.back().Kind, "error");
    EXPECT_EQ(dialogs.Shown.back().Text.rfind("保存できません", 0), 0u);
}

using SaveAs = FrameFixture;

TEST_F(SaveAs, ReclassifiesByTheNameAsTyped) {
    DocumentWindow* child = Open(dir.Write("a.c", "int a;\r\n"));
    dialogs.SaveAsChoices = {dir.Path("readme.TXT"), dir.Path("b.cpp")};
    form->FileSaveAs1Execute(child);
    EXPECT_EQ(child->Doc().FileType, torvic::kTypeC);
    EXPECT_EQ(child->Caption(), dir.Path("readme.TXT"));
    form->FileSaveAs1Execute(child);
    EXPECT_EQ(child->Doc().FileType, torvic::kTypeCpp);
    EXPECT_EQ(child->FileTypeLabel->text(), "C++");
    EXPECT_EQ(form->OpenPath, dir.Dir() + "/");
    EXPECT_EQ(testsupport::TempDir::Read(dir.Path("b.cpp")), "int a;\r\n");
}

TEST_F(SaveAs, OverwriteQuestionAndCancelLeaveTheDocumentModified) {
    DocumentWindow* child = Open(dir.Write("a.c", "int a;\r\n"));
    const std::string other = dir.Write("other.c", "keep\r\n");
    dialogs.SaveAsChoices = {other, ""};
    dialogs.Answers = {false};
    form->FileSaveAs1Execute(child);
    EXPECT_EQ(dialogs.Shown.back().Text, "＜＜　上書きしますか？　＞＞　" + other + "　は、すでに存在します。");
    EXPECT_EQ(dialogs.Shown.back().Caption, "名前をつけて保存");
    EXPECT_EQ(testsupport::TempDir::Read(other), "keep\r\n");
    EXPECT_TRUE(child->Doc().Modified);
    form->FileSaveAs1Execute(child);  // cancelled dialog
    EXPECT_TRUE(child->Doc().Modified);
    EXPECT_EQ(child->Caption(), dir.Path("a.c"));
}

TEST_F(OpenDocumentWindow, OpenCommandAsksBeforeOpeningAgain) {
    const std::string x = dir.Write("x.c", "int x;\r\n");
    Open(x);
    // Another name of the open file (a link) is asked about too, and opens nothing when declined.
    const std::string link = dir.Path("link.c");
    ASSERT_EQ(::symlink(x.c_str(), link.c_str()), 0);
    dialogs.BrowseChoices = {{x, link}};
    dialogs.Answers = {true, false};
    form->FileOpen1Execute();
    LetEventsRun();
    EXPECT_EQ(form->Documents().size(), 2u);
    ASSERT_EQ(dialogs.Kinds(), (std::vector<std::string>{"browse", "question", "question"}));
    EXPECT_EQ(dialogs.Shown[1].Text, "＜＜　新しく追加して開きますか？　＞＞　" + x + "　は、すでに開いています。");
    EXPECT_EQ(dialogs.Shown[1].Caption, "ファイルを開く");
    EXPECT_EQ(dialogs.Shown[2].Text, "＜＜　新しく追加して開きますか？　＞＞　" + link + "　は、すでに開いています。");
}

TEST_F(OpenDocumentWindow, OpenCommandUsesTheBrowserUnlessTheSettingPicksThePlatformDialog) {
    const std::string a = dir.Write("a.c", "int a;\r\n");
    const std::string sub = dir.Path("sub");
    ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
    const std::string b = dir.Write("sub/b.c", "int b;\r\n");
    dialogs.BrowseChoices = {{b, a}};
    form->FileOpen1Execute();
    LetEventsRun();
    ASSERT_EQ(dialogs.Kinds(), std::vector<std::string>{"browse"});
    EXPECT_EQ(dialogs.Shown[0].Text, dir.Dir() + "/");  // starts in the last folder
    ASSERT_EQ(form->Documents().size(), 2u);
    EXPECT_NE(form->FindDocument(a), nullptr);
    EXPECT_NE(form->FindDocument(b), nullptr);
    EXPECT_EQ(form->OpenPath, sub + "/");  // the folder of the first file opened

    dialogs.OnSettings = [](platform::EditorOptions& o) { o.OpenDialog = true; };
    form->SetChangeExecute();
    form->FileOpen1Execute();
    EXPECT_EQ(dialogs.Kinds().back(), "open");
    EXPECT_EQ(dialogs.Shown.back().Text, sub + "/");
}

TEST_F(OpenDocumentWindow, ChosenPathsOpenAsTheyAreOrNotAtAll) {
    const std::string form1 = dir.Write("tool=x.c", "int t;\r\n");  // no "l=" form here
    const std::string plus = dir.Write("a.c+2", "int p;\r\n");      // nor a "+" form
    const std::string gone = dir.Path("gone.c");                    // deleted after listing
    const std::string fifo = dir.Path("pipe.c");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    dialogs.BrowseChoices = {{gone, form1, fifo, plus}};
    form->FileOpen1Execute();
    LetEventsRun();
    ASSERT_EQ(form->Documents().size(), 2u);
    EXPECT_EQ(form->FindDocument(form1)->Doc().Lines[0], "int t;");
    EXPECT_EQ(form->FindDocument(plus)->Doc().Lines[0], "int p;");
    EXPECT_EQ(form->Tabs->count(), 2);
    const std::vector<std::string> shown = {"browse", "message", "message"};
    EXPECT_EQ(dialogs.Kinds(), shown);
    EXPECT_EQ(dialogs.Shown[1].Text, "ファイルを開けません\n" + gone + "\nNo such file or directory");
    EXPECT_EQ(dialogs.Shown[2].Text, "ファイルを開けません\n" + fifo + "\n通常のファイルではありません");
    // Nothing was made on the disk for the name that was gone.
    EXPECT_FALSE(platform::GetFileAttributes(gone).Exists);
}

TEST_F(OpenDocumentWindow, NewNamesAreNeitherOpenNorOnDisk) {
    dir.Write("NONAME1.c", "int old;\r\n");
    const std::string dangling = dir.Path("NONAME4.c");
    ASSERT_EQ(::symlink(dir.Path("elsewhere.c").c_str(), dangling.c_str()), 0);
    form->FileNew1Execute();  // NONAME2: NONAME1 is on disk
    form->FileNew1Execute();  // NONAME3
    LetEventsRun();
    form->FindDocument(dir.Path("NONAME2.c"))->close();
    LetEventsRun();
    form->FileNew1Execute();  // NONAME2 again: closed and never saved
    LetEventsRun();
    std::vector<std::string> captions;
    for (DocumentWindow* c : form->Documents()) {
        captions.push_back(c->Caption());
        EXPECT_EQ(c->Doc().LastLine, 0);
        EXPECT_EQ(c->Doc().Lines[0], "");
    }
    EXPECT_EQ(captions, (std::vector<std::string>{dir.Path("NONAME2.c"), dir.Path("NONAME3.c")}));
    // A link to nowhere is a name on disk too.
    form->FileNew1Execute();
    LetEventsRun();
    EXPECT_EQ(form->ActiveDocument()->Caption(), dir.Path("NONAME5.c"));
}

// A document opened and saved under a name in Shift-JIS bytes keeps those bytes through the
// window caption, the save, Save As on the proposed name and two hand-overs of the name.
TEST_F(OpenDocumentWindow, ShiftJisNameKeepsItsBytes) {
    const std::string path = dir.Write("\x95\x5C\x8E\xA6.c", "int a;\r\n");
    DocumentWindow* child = Open(path);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Caption(), path);
    EXPECT_EQ(child->windowTitle().toStdString(), dir.Path("表示.c") + " [SJIS]");
    child->Doc().Lines[0] = "int b;";
    child->Doc().Modified = true;
    form->FileSave1Execute();
    EXPECT_EQ(testsupport::TempDir::Read(path), "int b;\r\n");
    EXPECT_EQ(testsupport::TempDir::Read(path + ".bak"), "int a;\r\n");

    child->Doc().Lines[0] = "int c;";
    dialogs.SaveAsChoices = {path};  // Enter on the proposed name
    dialogs.Answers = {true};
    form->FileSaveAs1Execute(child);
    EXPECT_EQ(dialogs.Shown[0].Text, dir.Dir() + "/|" + path);
    EXPECT_EQ(dialogs.Shown[1].Text, "＜＜　上書きしますか？　＞＞　" + dir.Path("表示.c") + "　は、すでに存在します。");
    EXPECT_EQ(child->Caption(), path);
    EXPECT_EQ(testsupport::TempDir::Read(path), "int c;\r\n");
    for (const auto& entry : std::filesystem::directory_iterator(dir.Dir())) {
        EXPECT_EQ(entry.path().string().find("\xEF\xBF\xBD"), std::string::npos) << "a name of replacement bytes";
    }

    for (int i = 0; i < 2; ++i) form->HandoverReceived({path});
    LetEventsRun();
    EXPECT_EQ(form->Documents().size(), 1u);
}

TEST_F(SaveAs, RefusedOntoAnOpenOrWriteProtectedFile) {
    DocumentWindow* child = Open(dir.Write("a.c", "int a;\r\n"));
    const std::string b = dir.Write("b.c", "int b;\r\n");
    Open(b);
    const std::string link = dir.Path("link.c");
    ASSERT_EQ(::symlink(b.c_str(), link.c_str()), 0);
    const std::string ro = dir.Write("ro.c", "keep\r\n");
    ::chmod(ro.c_str(), 0444);
    ::chmod(dir.Dir().c_str(), 0755);
    const std::string fifo = dir.Path("fifo.c");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    ::chmod(fifo.c_str(), 0666);
    const struct {
        std::string Name;
        std::string Reason;
    } cases[] = {
        {b, "別のウィンドウで開いています: " + b},
        {link, "別のウィンドウで開いています: " + b},
        {ro, "Permission denied"},
        {fifo, "通常のファイルではありません"},
        {dir.Path("gone/x.c"), "No such file or directory"},  // the save itself fails
    };
    for (const auto& c : cases) {
        dialogs.Shown.clear();
        dialogs.SaveAsChoices = {c.Name};
        dialogs.Answers = {true};
        {
            // Root may write any file; the check is made as a user the file refuses.
            const bool root = ::geteuid() == 0;
            if (root) {
                ASSERT_EQ(::setresuid(65534, 65534, 0), 0);
            }
            form->FileSaveAs1Execute(child);
            if (root) {
                ASSERT_EQ(::setresuid(0, 0, 0), 0);
            }
        }
        ASSERT_EQ(dialogs.Kinds(), (std::vector<std::string>{"saveas", "error"})) << c.Name;
        EXPECT_EQ(dialogs.Shown[1].Text, "保存できません\n" + c.Name + "\n" + c.Reason);
        EXPECT_EQ(child->Caption(), dir.Path("a.c"));
        EXPECT_TRUE(child->Doc().Modified);
    }
    EXPECT_EQ(testsupport::TempDir::Read(b), "int b;\r\n");
    EXPECT_EQ(testsupport::TempDir::Read(ro), "keep\r\n");
    EXPECT_EQ(form->Documents().size(), 2u);
}

// The overwrite question is about the file as it is when asked: whatever another program does
// while it shows (linking the name to a document open in another window, taking the write
// permission, changing the file) is judged again after the answer.
TEST_F(SaveAs, EveryCheckIsMadeAgainAfterTheOverwriteQuestion) {
    DocumentWindow* child = Open(dir.Write("a.c", "int a;\r\n"));
    const std::string open = dir.Write("d.c", "int d;\r\n");
    Open(open);
    const bool root = ::geteuid() == 0;
    // Root may write any file: the save is made as a user the file refuses once read-only,
    // and the other program acts as root.
    auto asOtherProgram = [&](const std::function<void()>& act) {
        if (root) {
            ASSERT_EQ(::setresuid(0, 0, 0), 0);
        }
        act();
        if (root) {
            ASSERT_EQ(::setresuid(65534, 65534, 0), 0);
        }
    };
    const std::string question =
        "＜＜　上書きしますか？　＞＞　" + dir.Path("t.c") + "　は、すでに存在します。";
    const struct {
        const char* name;
        std::function<void(const std::string&)> meanwhile;
        std::deque<bool> answers;
        std::vector<std::string> wantKinds;
        std::string wantLast;
        std::string wantTarget;
    } cases[] = {
        {"linked to the open document",
         [&](const std::string& t) {
             ::unlink(open.c_str());
             ::link(t.c_str(), open.c_str());
         },
         {true},
         {"saveas", "question", "error"},
         "保存できません\n" + dir.Path("t.c") + "\n別のウィンドウで開いています: " + open,
         "keep\r\n"},
        {"made read-only",
         [](const std::string& t) { ::chmod(t.c_str(), 0444); },
         {true},
         {"saveas", "question", "error"},
         "保存できません\n" + dir.Path("t.c") + "\nPermission denied",
         "keep\r\n"},
        {"changed, then kept",
         [&](const std::string&) { dir.Write("t.c", "theirs\r\n"); },
         {true, false},
         {"saveas", "question", "question"},
         question,
         "theirs\r\n"},
        {"changed, then overwritten",
         [&](const std::string&) { dir.Write("t.c", "theirs\r\n"); },
         {true, true},
         {"saveas", "question", "question"},
         question,
         "int a;\r\n"},
    };
    for (const auto& c : cases) {
        const std::string target = dir.Write("t.c", "keep\r\n");
        ::chmod(target.c_str(), 0666);
        ::chmod(dir.Dir().c_str(), 0777);
        dir.Write("d.c", "int d;\r\n");
        dialogs.Shown.clear();
        dialogs.SaveAsChoices = {target};
        dialogs.Answers = c.answers;
        bool first = true;
        dialogs.WhileShown = [&](const testsupport::ShownDialog& d) {
            if (d.Kind != "question" || !first) return;
            first = false;
            asOtherProgram([&] { c.meanwhile(target); });
        };
        if (root) {
            ASSERT_EQ(::setresuid(65534, 65534, 0), 0);
        }
        form->FileSaveAs1Execute(child);
        if (root) {
            ASSERT_EQ(::setresuid(0, 0, 0), 0);
        }
        dialogs.WhileShown = nullptr;
        EXPECT_EQ(dialogs.Kinds(), c.wantKinds) << c.name;
        EXPECT_EQ(dialogs.Shown.back().Text, c.wantLast) << c.name;
        EXPECT_EQ(testsupport::TempDir::Read(target), c.wantTarget) << c.name;
        const bool saved = c.wantTarget == "int a;\r\n";
        EXPECT_EQ(child->Caption(), saved ? target : dir.Path("a.c")) << c.name;
        EXPECT_EQ(child->Doc().Modified, !saved) << c.name;
        if (saved) break;
        ::unlink(target.c_str());
    }
    ::chmod(dir.Dir().c_str(), 0755);
}

// A folder that cannot be synced after the rename: the file is written under the new name,
// the save says it is not sure to last, and the document, still modified, belongs to the new
// name, where the next save goes without a question.
TEST_F(SaveAs, AFolderThatDoesNotSyncLeavesTheDocumentOnItsNewName) {
    struct FolderSyncFails : platform::FileOps {
        int OpenFolder(const std::string&) override {
            errno = EIO;
            return -1;
        }
    } failing;
    const std::string a = dir.Write("a.c", "int a;\r\n");
    DocumentWindow* child = Open(a);
    const std::string copy = dir.Path("copy.c");
    dialogs.SaveAsChoices = {copy};
    {
        platform::ScopedFileOps scoped(failing);
        form->FileSaveAs1Execute(child);
    }
    ASSERT_EQ(dialogs.Kinds(), (std::vector<std::string>{"saveas", "error"}));
    EXPECT_EQ(dialogs.Shown[1].Text.rfind(copy + " に書き込みましたが", 0), 0u)
        << dialogs.Shown[1].Text;
    EXPECT_EQ(testsupport::TempDir::Read(copy), "int a;\r\n");
    EXPECT_EQ(child->Caption(), copy);
    EXPECT_TRUE(child->Doc().Modified);

    dialogs.Shown.clear();
    child->Doc().Lines[0] = "int b;";
    form->FileSave1Execute();
    EXPECT_TRUE(dialogs.Shown.empty());
    EXPECT_EQ(testsupport::TempDir::Read(copy), "int b;\r\n");
    EXPECT_EQ(testsupport::TempDir::Read(a), "int a;\r\n");
    EXPECT_FALSE(child->Doc().Modified);
}

// The refusal gives the file's own reason: on a read-only file system no permission would help.
TEST_F(SaveAs, RefusedOntoAReadOnlyFileSystemSayingSo) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system takes root";
    const std::string mounted = dir.Path("ro");
    ASSERT_EQ(::mkdir(mounted.c_str(), 0755), 0);
    if (::mount("tmpfs", mounted.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    struct Unmount {
        std::string At;
        ~Unmount() { ::umount2(At.c_str(), MNT_DETACH); }
    } unmount{mounted};
    const std::string target = dir.Write("ro/t.c", "keep\r\n");
    ASSERT_EQ(::mount(nullptr, mounted.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    DocumentWindow* child = Open(dir.Write("a.c", "int a;\r\n"));
    dialogs.SaveAsChoices = {target};
    dialogs.Answers = {true};
    form->FileSaveAs1Execute(child);
    ASSERT_EQ(dialogs.Kinds(), (std::vector<std::string>{"saveas", "error"}));
    EXPECT_EQ(dialogs.Shown[1].Text, "保存できません\n" + target + "\nRead-only file system");
    EXPECT_EQ(child->Caption(), dir.Path("a.c"));
}

// A document cut at the line limit is never written over the file it came from: the close
// question sends it to Save As, whose proposed name is that file.
TEST_F(SaveAs, CutDocumentIsRefusedOntoItsOwnFile) {
    const std::string big = dir.Write("big.c", Lines(10500));
    DocumentWindow* child = Open(big);
    ASSERT_TRUE(child->Doc().Truncated);
    const std::string link = dir.Path("link.c");
    ASSERT_EQ(::symlink(big.c_str(), link.c_str()), 0);
    child->Doc().Modified = true;
    for (const std::string& name : {big, link}) {
        dialogs.Shown.clear();
        dialogs.SaveAsChoices = {name};
        dialogs.Answers = {true};
        form->FileSaveAs1Execute(child);
        ASSERT_EQ(dialogs.Kinds(), (std::vector<std::string>{"saveas", "error"})) << name;
        EXPECT_EQ(dialogs.Shown[1].Text, "保存できません\n" + name + "\nバッファーオーバーフローしました");
        EXPECT_TRUE(child->Doc().Truncated);
    }
    EXPECT_EQ(testsupport::TempDir::Read(big), Lines(10500));
    // Under a new name its head is saved, as before.
    const std::string head = dir.Path("head.c");
    dialogs.SaveAsChoices = {head};
    form->FileSaveAs1Execute(child);
    EXPECT_EQ(child->Caption(), head);
    EXPECT_FALSE(child->Doc().Truncated);
}

// Runs `act` on the file name dialog as soon as it shows.
void OnFileNameDialog(std::function<void(torvic::FileNameDialog&)> act) {
    QTimer::singleShot(300, [act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<torvic::FileNameDialog*>(w); d && d->isVisible()) act(*d);
        }
    });
}

TEST_F(SaveAs, PlatformDialogGivesTheProposedNameBackAsItsBytes) {
    const std::string path = dir.Write("\x95\x5C\x8E\xA6.c", "int a;\r\n");
    torvic::AppDialogs real(form.get());
    OnFileNameDialog([](torvic::FileNameDialog& d) { d.OkButton->click(); });
    EXPECT_EQ(real.ChooseSaveFile(dir.Dir() + "/", "All files (*.*)|*.*", path), path);
}

// Every name of the folder is listed, whatever its encoding: hiragana names in Shift-JIS
// bytes, and one text in UTF-8 and in Shift-JIS bytes, each row reading apart. A picked row
// gives back its own bytes; a typed name is found by its characters or is a new name.
TEST_F(SaveAs, PlatformDialogsListEveryNameAndGiveItsBytes) {
    const std::string a = dir.Write("\x82\xA0.c", "");          // あ.c
    const std::string i = dir.Write("\x82\xA2.c", "");          // い.c
    const std::string sjis = dir.Write("\x95\x5C\x8E\xA6.c", "");  // 表示.c
    const std::string utf8 = dir.Write("表示.c", "");
    dir.Write("notes.txt", "");
    std::filesystem::create_directories(dir.Path("sub"));
    torvic::AppDialogs real(form.get());
    const std::string filter = "C (*.c)|*.c|All files (*.*)|*.*";
    struct Case {
        QString row;    // picked in the list, or typed when not listed
        std::string expected;
    } cases[] = {
        {QStringLiteral("あ.c [SJIS]"), a},
        {QStringLiteral("い.c [SJIS]"), i},
        {QStringLiteral("表示.c [SJIS]"), sjis},
        {QStringLiteral("表示.c"), utf8},
        {QStringLiteral("new.c"), dir.Path("new.c")},
    };
    for (const Case& c : cases) {
        QStringList rows;
        OnFileNameDialog([&](torvic::FileNameDialog& d) {
            for (int k = 0; k < d.EntryList->count(); ++k) rows << d.EntryList->item(k)->text();
            const auto found = d.EntryList->findItems(c.row, Qt::MatchExactly);
            if (found.isEmpty()) {
                d.NameEdit->setText(c.row);
            } else {
                d.EntryList->setCurrentItem(found.front());
            }
            d.OkButton->click();
        });
        EXPECT_EQ(real.ChooseSaveFile(dir.Dir() + "/", filter, dir.Path("b.c")), c.expected)
            << c.row.toStdString();
        // Folders first, then the files of the first type.
        EXPECT_EQ(rows, (QStringList{QStringLiteral("../"), QStringLiteral("sub/"), QStringLiteral("あ.c [SJIS]"),
                                     QStringLiteral("い.c [SJIS]"), QStringLiteral("表示.c [SJIS]"),
                                     QStringLiteral("表示.c")}))
            << rows.join(QLatin1Char('|')).toStdString();
    }
    // 開く takes several rows at once, and only files that exist.
    OnFileNameDialog([](torvic::FileNameDialog& d) {
        for (int k = 0; k < d.EntryList->count(); ++k) {
            if (d.EntryList->item(k)->text().endsWith(QStringLiteral("[SJIS]")))
                d.EntryList->item(k)->setSelected(true);
        }
        d.OkButton->click();
    });
    EXPECT_EQ(real.ChooseOpenFiles(dir.Dir() + "/", filter), (std::vector<std::string>{a, i, sjis}));
}

TEST(FileTypes, PatternsOfTheFilterMatchTheNameEndingInAnyCase) {
    const std::vector<torvic::FileType> types = torvic::FileTypesOf("C (*.c;*.h)|*.c;*.h|All files (*.*)|*.*");
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].Description, "C (*.c;*.h)");
    struct Case {
        const char* name;
        bool c, all;
    } cases[] = {{"a.c", true, true}, {"A.H", true, true}, {"a.cpp", false, true}, {"c", false, true}};
    for (const Case& k : cases) {
        EXPECT_EQ(torvic::NameMatches(k.name, types[0].Patterns), k.c) << k.name;
        EXPECT_EQ(torvic::NameMatches(k.name, types[1].Patterns), k.all) << k.name;
    }
}

TEST(NameFilters, AllFilesShowNamesWithoutADot) {
    const QStringList filters = torvic::NameFiltersOf("C (*.c;*.h)|*.c;*.h|All files (*.*)|*.*");
    EXPECT_EQ(filters, (QStringList{QStringLiteral("C (*.c;*.h) (*.c *.h)"),
                                    QStringLiteral("All files (*.*) (*)")}));
}

}  // namespace
