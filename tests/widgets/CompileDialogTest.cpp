// The compile dialog: the steps of a run with the process double, the enable rules, closing
// refused during a run, stopping a tool, a cut document stopping the run, tool paths taken
// from the working directory, the tool histories, and the compile command docking the error
// list.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cerrno>

#include "platform/Encoding.h"
#include "platform/FileSystem.h"
#include "support/DocumentList.h"
#include "support/FakeProcessRunner.h"
#include "support/FrameFixture.h"
#include "support/QtApp.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "windows/ErrorListWindow.h"
#include "windows/CompileDialog.h"

using namespace torvic;
using testsupport::TempDir;

namespace {

class CompileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::QtApp();
        CompileServices s;
        s.Documents = &docs;
        s.Dialogs = [this]() -> platform::DialogService& { return dialogs; };
        s.Processes = &runner;
        s.SaveAll = [this] {
            ++saves;
            return saveSucceeds;
        };
        s.HistoryDir = dir.Path("data");
        s.BrowseStartDir = dir.Dir() + "/";
        form = std::make_unique<CompileDialog>(std::move(s));
    }
    // Shows the dialog, lets `act` work on it, then closes it with "終了".
    template <typename Act>
    void RunDialog(Act act) {
        QTimer::singleShot(0, form.get(), [this, act] {
            act();
            if (form->isVisible()) form->CloseButtonClick();
        });
        form->exec();
    }
    std::string Script(const std::string& name) { return dir.Write(name, "#!/bin/sh\n"); }

    TempDir dir;
    testsupport::DocumentList docs;
    testsupport::ScriptedDialogs dialogs;
    testsupport::FakeProcessRunner runner;
    int saves = 0;
    bool saveSucceeds = true;
    std::unique_ptr<CompileDialog> form;
};

TEST_F(CompileDialogTest, RunSavesFiltersAndCompilesInTheToolsFolders) {
    std::filesystem::create_directories(dir.Path("tools dir"));
    const std::string filter = Script("tools dir/filter prog");
    const std::string compile = Script("make.sh");
    std::vector<std::string> greenDuring;
    runner.OnRun = [&](const std::string&, const std::string&) {
        std::string green;
        for (QLabel* l : {form->SaveStepLabel, form->FilterStepLabel, form->CompileStepLabel,
                          form->DoneStepLabel})
            green += form->StepShown(l) ? "1" : "0";
        greenDuring.push_back(green);
        // Neither "終了" nor the close button ends the dialog during a run.
        EXPECT_FALSE(form->CloseButton->isEnabled());
        form->close();
        form->CloseButtonClick();
        EXPECT_TRUE(form->isVisible());
    };
    RunDialog([&] {
        form->FilterProgramBox->setChecked(true);
        form->FilterProgramCombo->setEditText(QString::fromStdString(filter));
        form->CompileScriptBox->setChecked(true);
        form->CompileScriptCombo->setEditText(QString::fromStdString(compile));
        form->RunButtonClick();
        EXPECT_TRUE(form->StepShown(form->DoneStepLabel));
        EXPECT_TRUE(form->CloseButton->isEnabled());
    });
    EXPECT_EQ(saves, 1);
    ASSERT_EQ(runner.Runs.size(), 2u);
    EXPECT_EQ(runner.Runs[0].Program, filter);
    EXPECT_EQ(runner.Runs[0].WorkingDir, dir.Path("tools dir/"));
    EXPECT_EQ(runner.Runs[1].Program, compile);
    EXPECT_EQ(runner.Runs[1].WorkingDir, dir.Dir() + "/");
    EXPECT_EQ(greenDuring, (std::vector<std::string>{"0100", "0010"}));
    EXPECT_EQ(form->ErrorDir, dir.Dir() + "/");
    EXPECT_TRUE(dialogs.Shown.empty());
}

TEST_F(CompileDialogTest, StepsPassedOverAndAToolThatCannotStart) {
    const std::string compile = Script("make.sh");
    struct Case {
        const char* name;
        bool filterOn;
        std::string filterPath;
        bool compileOn;
        std::string compilePath;
        size_t runs;
    };
    const std::vector<Case> cases = {
        {"filter names no file", true, dir.Path("none"), true, compile, 1},
        {"filter path is a folder", true, dir.Dir(), true, compile, 1},
        {"compile unchecked", false, "", false, compile, 0},
        {"compile path empty", false, "", true, "", 0},
    };
    for (const Case& c : cases) {
        runner.Runs.clear();
        RunDialog([&] {
            form->FilterProgramBox->setChecked(c.filterOn);
            form->FilterProgramCombo->setEditText(QString::fromStdString(c.filterPath));
            form->CompileScriptBox->setChecked(c.compileOn);
            form->CompileScriptCombo->setEditText(QString::fromStdString(c.compilePath));
            form->RunButtonClick();
        });
        EXPECT_EQ(runner.Runs.size(), c.runs) << c.name;
    }
    EXPECT_TRUE(dialogs.Shown.empty());

    const std::string broken = Script("broken");
    runner.Failures[broken] = "No such file or directory";
    runner.Runs.clear();
    RunDialog([&] {
        form->FilterProgramBox->setChecked(true);
        form->FilterProgramCombo->setEditText(QString::fromStdString(broken));
        form->CompileScriptBox->setChecked(true);
        form->CompileScriptCombo->setEditText(QString::fromStdString(compile));
        form->RunButtonClick();
    });
    ASSERT_EQ(dialogs.Shown.size(), 1u);
    EXPECT_EQ(dialogs.Shown[0].Kind, "error");
    EXPECT_EQ(dialogs.Shown[0].Text, "実行できません\n" + broken + "\nNo such file or directory");
    ASSERT_EQ(runner.Runs.size(), 2u);  // the compile step still ran
    EXPECT_EQ(runner.Runs[1].Program, compile);
}

TEST_F(CompileDialogTest, FilterOneWritesCopiesOfCsDocuments) {
    DocumentState& d = docs.Add(dir.Path("a.cs"));
    d.FileType = kTypeC;
    d.Lines[0] = "x; // c";
    RunDialog([&] {
        EXPECT_FALSE(form->StripJapaneseBox->isEnabled());
        form->ConvertCommentsBox->setChecked(true);
        EXPECT_TRUE(form->StripJapaneseBox->isEnabled());
        form->RunButtonClick();
    });
    EXPECT_EQ(TempDir::Read(dir.Path("a.c")), "x; /* c*/");
}

// "中止" is the one control that takes input while a tool runs; the run ends at the stopped
// tool, and the dialog takes input again.
TEST_F(CompileDialogTest, StopEndsTheRunAtTheStoppedTool) {
    const std::string filter = Script("filter");
    const std::string compile = Script("make.sh");
    for (const std::string& stopAt : {filter, compile}) {
        runner.Runs.clear();
        runner.OnRun = [&](const std::string& program, const std::string&) {
            EXPECT_TRUE(form->StopButton->isEnabled());
            for (QWidget* w : std::initializer_list<QWidget*>{
                     form->RunButton, form->CloseButton, form->ConvertCommentsBox,
                     form->FilterProgramBox, form->FilterProgramCombo, form->CompileScriptCombo,
                     form->FilterProgramBrowseButton})
                EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
            if (program == stopAt) form->StopButton->click();
        };
        RunDialog([&] {
            EXPECT_FALSE(form->StopButton->isEnabled());
            form->FilterProgramBox->setChecked(true);
            form->FilterProgramCombo->setEditText(QString::fromStdString(filter));
            form->CompileScriptBox->setChecked(true);
            form->CompileScriptCombo->setEditText(QString::fromStdString(compile));
            form->RunButtonClick();
            EXPECT_TRUE(form->RunStopped());
            EXPECT_FALSE(form->StepShown(form->DoneStepLabel));
            EXPECT_FALSE(form->StopButton->isEnabled());
            EXPECT_TRUE(form->CloseButton->isEnabled());
            EXPECT_TRUE(form->FilterProgramCombo->isEnabled());
        });
        ASSERT_FALSE(runner.Runs.empty());
        EXPECT_EQ(runner.Runs.back().Program, stopAt);
        EXPECT_EQ(runner.Runs.size(), stopAt == filter ? 1u : 2u);
    }
    EXPECT_TRUE(dialogs.Shown.empty());
}

// A ".cs" document cut at the line limit gets no copy, is named in the overflow message, and
// neither tool runs: the compiler would see a truncated source.
TEST_F(CompileDialogTest, ACutDocumentStopsTheRunBeforeTheTools) {
    DocumentState& d = docs.Add(dir.Path("big.cs"));
    d.FileType = kTypeC;
    d.Truncated = true;
    RunDialog([&] {
        form->ConvertCommentsBox->setChecked(true);
        form->FilterProgramBox->setChecked(true);
        form->FilterProgramCombo->setEditText(QString::fromStdString(Script("filter")));
        form->CompileScriptBox->setChecked(true);
        form->CompileScriptCombo->setEditText(QString::fromStdString(Script("make.sh")));
        form->RunButtonClick();
        EXPECT_FALSE(form->StepShown(form->DoneStepLabel));
    });
    EXPECT_TRUE(runner.Runs.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.Path("big.c")));
    ASSERT_EQ(dialogs.Shown.size(), 1u);
    EXPECT_EQ(dialogs.Shown[0].Text, "バッファーオーバーフローしました\n" + dir.Path("big.cs"));
}

// The steps read the files: when a document was not saved, what is on screen is not what
// they would read, and the run ends at step 1 (the save said why).
TEST_F(CompileDialogTest, ASaveThatDidNotSaveStopsTheRunAtStepOne) {
    DocumentState& d = docs.Add(dir.Path("a.cs"));
    d.Lines[0] = "x; // c";
    saveSucceeds = false;
    RunDialog([&] {
        form->ConvertCommentsBox->setChecked(true);
        form->FilterProgramBox->setChecked(true);
        form->FilterProgramCombo->setEditText(QString::fromStdString(Script("filter")));
        form->CompileScriptBox->setChecked(true);
        form->CompileScriptCombo->setEditText(QString::fromStdString(Script("make.sh")));
        form->RunButtonClick();
        EXPECT_FALSE(form->StepShown(form->DoneStepLabel));
        EXPECT_TRUE(form->RunButton->isEnabled());
    });
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(runner.Runs.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.Path("a.c")));
    EXPECT_TRUE(dialogs.Shown.empty());
}

// A copy is never written over a file open in a window, by its name or through a link, nor
// made of a document read as UTF-8: the run stops before any copy is written, naming it.
TEST_F(CompileDialogTest, FilterOneRefusesCopiesOverOpenFilesAndOfUtf8Documents) {
    const std::string refused = "コメントを変換できません\n";
    struct Case {
        const char* name;
        std::vector<std::string> open;  // the documents, a ".cs" one first
        bool utf8;
        std::string message;
    };
    const std::string m = dir.Path("m.c");
    const std::string other = dir.Path("other.c");
    const Case cases[] = {
        {"the copy's name is open", {dir.Path("m.cs"), m}, false,
         refused + m + "\nウィンドウで開いています: " + m},
        {"the copy is a link to an open file", {dir.Path("m.cs"), other}, false,
         refused + m + "\nウィンドウで開いています: " + other},
        {"read as UTF-8", {dir.Path("m.cs")}, true,
         refused + dir.Path("m.cs") + "\nUTF-8 のファイルを読み取り専用で開いています"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(m);
        dir.Write("other.c", "old\n");
        if (std::string(c.name) == "the copy is a link to an open file")
            std::filesystem::create_hard_link(other, m);
        else
            dir.Write("m.c", "old\n");
        testsupport::DocumentList open;
        for (const std::string& path : c.open) {
            DocumentState& d = open.Add(path);
            d.FileType = kTypeC;
            d.Lines[0] = "x; // c";
        }
        open.At(0).Origin = c.utf8 ? TextOrigin::Utf8ForReading : TextOrigin::Cp932;
        DocumentState& fine = open.Add(dir.Path("fine.cs"));
        fine.FileType = kTypeC;
        form->Services.Documents = &open;
        runner.Runs.clear();
        dialogs.Shown.clear();
        RunDialog([&] {
            form->ConvertCommentsBox->setChecked(true);
            form->CompileScriptBox->setChecked(true);
            form->CompileScriptCombo->setEditText(QString::fromStdString(Script("make.sh")));
            form->RunButtonClick();
            EXPECT_FALSE(form->StepShown(form->DoneStepLabel));
        });
        form->Services.Documents = &docs;
        EXPECT_TRUE(runner.Runs.empty());
        EXPECT_EQ(TempDir::Read(m), "old\n");
        EXPECT_EQ(TempDir::Read(other), "old\n");
        EXPECT_FALSE(std::filesystem::exists(dir.Path("fine.c")));
        ASSERT_EQ(dialogs.Kinds(), (std::vector<std::string>{"error"}));
        EXPECT_EQ(dialogs.Shown[0].Text, c.message);
    }
}

// A tool path that does not start with "/" names a file under the editor's working
// directory: it runs from there, in its own folder there, and error.err is read there.
TEST_F(CompileDialogTest, RelativeToolPathsAreTakenFromTheWorkingDirectory) {
    std::filesystem::create_directories(dir.Path("work/sub"));
    const std::string work = dir.Path("work/");
    form->Services.WorkDir = work;
    Script("work/rel.sh");
    Script("work/sub/x.sh");
    struct Case {
        const char* typed;
        std::string program;
        std::string folder;
    };
    const std::vector<Case> cases = {
        {"rel.sh", work + "rel.sh", work},
        {"sub/x.sh", work + "sub/x.sh", work + "sub/"},
    };
    for (const Case& c : cases) {
        runner.Runs.clear();
        RunDialog([&] {
            form->CompileScriptBox->setChecked(true);
            form->CompileScriptCombo->setEditText(QString::fromUtf8(c.typed));
            form->RunButtonClick();
        });
        ASSERT_EQ(runner.Runs.size(), 1u) << c.typed;
        EXPECT_EQ(runner.Runs[0].Program, c.program) << c.typed;
        EXPECT_EQ(runner.Runs[0].WorkingDir, c.folder) << c.typed;
        EXPECT_EQ(form->ErrorDir, c.folder) << c.typed;
        // Closed without a run, the log is looked for in the same folder.
        RunDialog([&] { form->CompileScriptCombo->setEditText(QString::fromUtf8(c.typed)); });
        EXPECT_EQ(form->ErrorDir, c.folder) << c.typed;
    }
    EXPECT_TRUE(dialogs.Shown.empty());
}

TEST_F(CompileDialogTest, EndWithoutARunTakesTheScriptsFolder) {
    RunDialog(
        [&] { form->CompileScriptCombo->setEditText(QStringLiteral("/some/where/build.sh")); });
    EXPECT_EQ(form->ErrorDir, "/some/where/");
    RunDialog([&] { form->CompileScriptCombo->setEditText(QString()); });
    EXPECT_EQ(form->ErrorDir, "");
}

TEST_F(CompileDialogTest, HistoriesNewestFirstCaseBlindAtMostTwenty) {
    std::filesystem::create_directories(dir.Path("data"));
    std::string old;
    for (int i = 1; i <= 25; ++i) old += "/p/tool" + std::to_string(i) + "\r\n";
    dir.Write("data/compile.txt", old);
    dir.Write("data/filter.txt", "/f/one\r\n/f/two\r\n");
    RunDialog([&] {
        EXPECT_EQ(form->FilterProgramCombo->currentText(),
                  QStringLiteral("/f/one"));  // newest preselected
        EXPECT_EQ(form->CompileScriptCombo->currentText(), QStringLiteral("/p/tool1"));
        form->CompileScriptCombo->setEditText(QStringLiteral("/P/TOOL3"));
    });
    const std::string saved = TempDir::Read(dir.Path("data/compile.txt"));
    EXPECT_EQ(saved.substr(0, 30), "/P/TOOL3\r\n/p/tool1\r\n/p/tool2\r\n");
    EXPECT_EQ(saved.find("/p/tool3\r"), std::string::npos);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 20);
    EXPECT_EQ(TempDir::Read(dir.Path("data/filter.txt")), "/f/one\r\n/f/two\r\n");

    // A chosen file goes on top of the list as it is, duplicate or not.
    dialogs.OpenChoices.push_back({"/f/two"});
    RunDialog([&] {
        form->FilterProgramBrowseButton->click();
        EXPECT_EQ(form->FilterProgramCombo->currentText(), QStringLiteral("/f/two"));
        EXPECT_EQ(form->FilterProgramCombo->count(), 3);
    });
    ASSERT_FALSE(dialogs.Shown.empty());
    EXPECT_EQ(dialogs.Shown.back().Kind, "open");
    EXPECT_EQ(dialogs.Shown.back().Text, dir.Dir() + "/");
    EXPECT_NE(dialogs.Shown.back().Caption.find("*.sh"), std::string::npos);
    // On closing, the text moves to the top: the entry found first is the chosen one itself,
    // so the older equal entry stays.
    EXPECT_EQ(TempDir::Read(dir.Path("data/filter.txt")), "/f/two\r\n/f/one\r\n/f/two\r\n");
}

class FailingRename : public platform::FileOps {
public:
    int Rename(const std::string&, const std::string&) override {
        errno = EACCES;
        return -1;
    }
};

TEST_F(CompileDialogTest, AHistoryThatCannotBeWrittenIsReportedAndKept) {
    std::filesystem::create_directories(dir.Path("data"));
    dir.Write("data/filter.txt", "/f/one\r\n");
    FailingRename failing;
    const platform::ScopedFileOps inject(failing);
    RunDialog([&] { form->FilterProgramCombo->setEditText(QStringLiteral("/f/new")); });
    ASSERT_EQ(dialogs.Shown.size(), 2u);
    EXPECT_EQ(
        dialogs.Shown[0].Text.rfind("履歴を保存できません\r\n" + dir.Path("data/filter.txt"), 0),
        0u);
    EXPECT_EQ(TempDir::Read(dir.Path("data/filter.txt")), "/f/one\r\n");
}

// The compile command of the main window: the dialog, then error.err from the script's
// folder in the error list, docked under the documents; documents are saved before the run.
class CompileCommandTest : public testsupport::FrameFixture {};

TEST_F(CompileCommandTest, RunsTheDialogAndDocksTheErrorList) {
    testsupport::FakeProcessRunner runner;
    form->Compile->CompileBox->Services.Processes = &runner;
    form->Compile->CompileBox->Services.HistoryDir = dir.Path("data");
    const std::string source = dir.Write("main.c", "int main(void)\r\n{\r\n}\r\n");
    DocumentWindow* child = Open(source);
    child->Doc().Lines[0] = "int main(int argc)";
    child->Doc().Modified = true;
    const std::string script = dir.Write("build.sh", "");
    runner.OnRun = [&](const std::string&, const std::string& folder) {
        EXPECT_EQ(TempDir::Read(source).substr(0, 18), "int main(int argc)");
        std::ofstream(folder + "error.err", std::ios::binary) << "main.c:2:1: error: x\n";
    };
    QTimer::singleShot(0, form.get(), [&] {
        form->Compile->CompileBox->CompileScriptBox->setChecked(true);
        form->Compile->CompileBox->CompileScriptCombo->setEditText(QString::fromStdString(script));
        form->Compile->CompileBox->RunButtonClick();
        form->Compile->CompileBox->CloseButtonClick();
    });
    form->Compile->CompileExecute();
    testsupport::LetEventsRun();
    EXPECT_TRUE(form->Compile->ErrorListPanel->isVisible());
    EXPECT_FALSE(form->Compile->ErrorListPanel->isFloating());
    EXPECT_EQ(form->dockWidgetArea(form->Compile->ErrorListPanel), Qt::BottomDockWidgetArea);
    EXPECT_GE(form->Compile->ErrorListPanel->height(), 120);
    EXPECT_EQ(form->Compile->ErrorListPanel->windowTitle(), QStringLiteral("コンパイルエラーリスト[Error.err]"));
    EXPECT_EQ(form->Compile->ErrorListPanel->List.ErrorLines[0], "main.c:2:1: error: x");
    EXPECT_TRUE(form->Action("Compile")->isEnabled());

    // A stopped run: the list says so, not what the stopped script left in error.err.
    runner.OnRun = [&](const std::string&, const std::string&) {
        form->Compile->CompileBox->StopButton->click();
    };
    QTimer::singleShot(0, form.get(), [&] {
        form->Compile->CompileBox->CompileScriptBox->setChecked(true);
        form->Compile->CompileBox->CompileScriptCombo->setEditText(QString::fromStdString(script));
        form->Compile->CompileBox->RunButtonClick();
        form->Compile->CompileBox->CloseButtonClick();
    });
    form->Compile->CompileExecute();
    EXPECT_EQ(form->Compile->ErrorListPanel->List.ErrorLastIndex, 0);
    EXPECT_EQ(form->Compile->ErrorListPanel->List.ErrorLines[0], platform::Utf8ToCp932("中止しました"));

    // A run with the compile step unchecked: error.err is the first run's, and is not shown.
    QTimer::singleShot(0, form.get(), [&] {
        form->Compile->CompileBox->CompileScriptBox->setChecked(false);
        form->Compile->CompileBox->CompileScriptCombo->setEditText(QString::fromStdString(script));
        form->Compile->CompileBox->RunButtonClick();
        form->Compile->CompileBox->CloseButtonClick();
    });
    form->Compile->CompileExecute();
    EXPECT_EQ(form->Compile->ErrorListPanel->List.ErrorLastIndex, 0);
    EXPECT_EQ(form->Compile->ErrorListPanel->List.ErrorLines[0],
              platform::Utf8ToCp932("コンパイルしていません（前回のエラーリストは表示しません）"));
}

// The run's save is the editor's save: cancelled at the question about another program's
// change, or failing, it ends the run before the filter and the compile; a document read as
// UTF-8 (read-only) gets no converted copy.
TEST_F(CompileCommandTest, TheRunEndsWhenASaveDidNotSaveOrACopyIsRefused) {
    testsupport::FakeProcessRunner runner;
    form->Compile->CompileBox->Services.Processes = &runner;
    form->Compile->CompileBox->Services.HistoryDir = dir.Path("data");
    const std::string script = dir.Write("build.sh", "");
    auto runs = [&] {
        runner.Runs.clear();
        QTimer::singleShot(0, form.get(), [&] {
            CompileDialog* box = form->Compile->CompileBox;
            box->ConvertCommentsBox->setChecked(true);
            box->CompileScriptBox->setChecked(true);
            box->CompileScriptCombo->setEditText(QString::fromStdString(script));
            box->RunButtonClick();
            box->CloseButtonClick();
        });
        form->Compile->CompileExecute();
        return runner.Runs.size();
    };
    auto edit = [](DocumentWindow* child) {
        child->Doc().Lines[0] = "y; // edited";
        child->Doc().Modified = true;
    };

    // Changed by another program since it was read; the question answered with Cancel.
    DocumentWindow* changed = Open(dir.Write("a.cs", "x; // a\r\n"));
    edit(changed);
    dir.Write("a.cs", "another program's text\r\n");
    EXPECT_EQ(runs(), 0u);
    EXPECT_EQ(dialogs.Kinds().back(), "question");
    EXPECT_EQ(TempDir::Read(dir.Path("a.cs")), "another program's text\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.Path("a.c")));
    changed->Doc().Modified = false;

    // A write that fails.
    DocumentWindow* failing = Open(dir.Write("b.cs", "x; // b\r\n"));
    edit(failing);
    {
        FailingRename rename;
        const platform::ScopedFileOps inject(rename);
        EXPECT_EQ(runs(), 0u);
    }
    // (The histories cannot be written either when the dialog closes.)
    EXPECT_TRUE(std::any_of(dialogs.Shown.begin(), dialogs.Shown.end(), [&](const auto& d) {
        return d.Text.rfind("保存できません\n" + dir.Path("b.cs") + "\n", 0) == 0;
    }));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("b.c")));
    failing->Doc().Modified = false;

    // Opened read-only as UTF-8: never saved, so never the source of a copy.
    Open(dir.Write("u.cs", "char *s = \"\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88\"; // c\n"));
    EXPECT_EQ(runs(), 0u);
    EXPECT_EQ(dialogs.Shown.back().Text, "コメントを変換できません\n" + dir.Path("u.cs") +
                                             "\nUTF-8 のファイルを読み取り専用で開いています");
    EXPECT_FALSE(std::filesystem::exists(dir.Path("u.c")));
}

// m.cs and m.c open, m.c edited: step 1 saves m.c, and filter 1 must not then write m.cs's
// copy over it, under the window that shows the edit.
TEST_F(CompileCommandTest, FilterOneNeverWritesOverADocumentThatIsOpen) {
    testsupport::FakeProcessRunner runner;
    form->Compile->CompileBox->Services.Processes = &runner;
    form->Compile->CompileBox->Services.HistoryDir = dir.Path("data");
    const std::string script = dir.Write("build.sh", "");
    Open(dir.Write("m.cs", "x; // cs\r\n"));
    DocumentWindow* c = Open(dir.Write("m.c", "x; /* c */\r\n"));
    c->Doc().Lines[0] = "edited;";
    c->Doc().Modified = true;
    QTimer::singleShot(0, form.get(), [&] {
        CompileDialog* box = form->Compile->CompileBox;
        box->ConvertCommentsBox->setChecked(true);
        box->CompileScriptBox->setChecked(true);
        box->CompileScriptCombo->setEditText(QString::fromStdString(script));
        box->RunButtonClick();
        box->CloseButtonClick();
    });
    form->Compile->CompileExecute();
    EXPECT_TRUE(runner.Runs.empty());
    EXPECT_EQ(TempDir::Read(dir.Path("m.c")), "edited;\r\n");
    EXPECT_FALSE(c->Doc().Modified);
    EXPECT_EQ(dialogs.Shown.back().Text, "コメントを変換できません\n" + dir.Path("m.c") +
                                             "\nウィンドウで開いています: " + dir.Path("m.c"));
}

}  // namespace
