// CompileDialog, the compile dialog: the settings of the pre-compile steps (filter 1, the filter
// program, the compile script) with their histories, and the run that saves, filters and
// compiles while its step labels turn green in turn, with a stop button for a tool that
// does not end.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace platform {
class DialogService;
class ProcessRunner;
}  // namespace platform

namespace torvic {

class OpenDocuments;

// What the dialog works with, owned by the main window.
struct CompileServices {
    OpenDocuments* Documents = nullptr;
    std::function<platform::DialogService&()> Dialogs;
    platform::ProcessRunner* Processes = nullptr;
    // すべて保存; false when a document was not saved (refused, cancelled or failed).
    std::function<bool()> SaveAll;
    std::string HistoryDir;  // where filter.txt and compile.txt are kept
    std::string BrowseStartDir;      // where the browse dialogs start
    std::string WorkDir;     // the editor's working directory with "/": a tool path without
                             // a leading "/" is taken from there
};

class CompileDialog : public QDialog {
    Q_OBJECT
public:
    CompileDialog(CompileServices services, QWidget* parent = nullptr);

    CompileServices Services;
    // The compile script's folder with its "/" once a compile ran or "終了" was pressed.
    std::string ErrorDir;
    bool Running() const { return running_; }
    // Whether the last run of this opening was stopped with "中止".
    bool RunStopped() const { return stopped_; }
    // Whether the last run of this opening passed over the compile step (unchecked or no
    // script): error.err is then an older run's.
    bool RunWithoutCompile() const { return ranWithoutCompile_; }

    QCheckBox* ConvertCommentsBox = nullptr;
    QCheckBox* StripJapaneseBox = nullptr;
    QCheckBox* FilterProgramBox = nullptr;
    QCheckBox* CompileScriptBox = nullptr;
    QComboBox* FilterProgramCombo = nullptr;
    QComboBox* CompileScriptCombo = nullptr;
    QPushButton* FilterProgramBrowseButton = nullptr;
    QPushButton* CompileScriptBrowseButton = nullptr;
    QPushButton* RunButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* StopButton = nullptr;  // "中止", enabled while a tool runs
    QGroupBox* CommentFilterGroup = nullptr;
    QLabel* FilterProgramLabel = nullptr;
    QLabel* CompileScriptLabel = nullptr;
    QLabel* SaveStepLabel = nullptr;
    QLabel* FilterStepLabel = nullptr;
    QLabel* CompileStepLabel = nullptr;
    QLabel* DoneStepLabel = nullptr;
    QLabel* ErrorLogNoteLabel = nullptr;
    QLabel* CExtensionLabel = nullptr;
    QLabel* AsmExtensionLabel = nullptr;

    void RunButtonClick();  // 実行
    void CloseButtonClick();  // 終了
    void StopButtonClick();
    // Whether a step label is shown green now.
    bool StepShown(QLabel* label) const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void Browse(QComboBox* box, const char* filter);
    bool RunSteps();
    // False when the tool was stopped: the run ends there.
    bool RunTool(const std::string& path);
    // During a run only the stop button takes input.
    void TakeInput(bool on);
    void SetStep(QLabel* label, bool on);
    void SaveHistories();

    bool running_ = false;
    bool stopped_ = false;
    bool ranWithoutCompile_ = false;
};

}  // namespace torvic
