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
        s.SaveAll = [this] { ++saves; };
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
}

}  // namespace
