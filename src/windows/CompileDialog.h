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
    std::function<void()> SaveAll;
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

    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* StopButton = nullptr;  // "中止", enabled while a tool runs
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;

    void Button3Click();  // 実行
    void Button4Click();  // 終了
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
};

}  // namespace torvic
