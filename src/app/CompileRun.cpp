// The compile command: the compile dialog and the error list it fills, the error list docked
// in the bottom dock area of the frame, and their parts of the state file.
#include "app/CompileRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <algorithm>

#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/QtProcessRunner.h"
#include "windows/CompileDialog.h"
#include "windows/ErrorListWindow.h"
#include "windows/SearchDialogParts.h"

namespace torvic {

namespace {
constexpr int kErrorListMinimumHeight = 120;
}  // namespace

CompileRun::CompileRun(QMainWindow& frame, OpenDocuments& documents, CompileHost& host)
    : frame_(frame), host_(host), processes_(std::make_unique<platform::QtProcessRunner>()) {
    ErrorListPanel = new ErrorListWindow(
        documents, [this] { host_.OpenFileCommand(); }, &frame);
    ErrorListPanel->OpenFileAt = [this](const std::string& path, int line, int column) {
        host_.OpenFileAt(path, line, column);
    };
    ErrorListPanel->hide();
    CompileServices services;
    services.Documents = &documents;
    services.Dialogs = [this]() -> platform::DialogService& { return host_.Dialogs(); };
    services.Processes = processes_.get();
    services.SaveAll = [this] { return host_.SaveAllDocuments(); };
    services.HistoryDir = HistoryDirectory();
    services.BrowseStartDir = QCoreApplication::applicationDirPath().toStdString() + "/";
    // The file system's bytes: a folder named in Shift-JIS would not survive a QString.
    services.WorkDir = platform::CurrentFolder() + "/";
    CompileBox = new CompileDialog(std::move(services), &frame);
}

CompileRun::~CompileRun() = default;

void CompileRun::CompileExecute() {
    ErrorListPanel->close();
    // The state file tells where the dialog's stop button is once the dialog is shown.
    host_.CompileWindowsChanged();
    CompileBox->exec();
    ErrorListPanel->setWindowTitle(QStringLiteral("コンパイルエラーリスト[Error.err]"));
    ErrorListPanel->SetFontPoints(host_.EditorFontPoints());
    if (CompileBox->RunStopped()) {
        ErrorListPanel->ShowRunStopped();
    } else if (CompileBox->RunWithoutCompile()) {
        ErrorListPanel->ShowRunWithoutCompile();
    } else {
        ErrorListPanel->LoadErrorList(CompileBox->ErrorDir + kErrorLogName);
    }
    if (frame_.dockWidgetArea(ErrorListPanel) != Qt::BottomDockWidgetArea)
        frame_.addDockWidget(Qt::BottomDockWidgetArea, ErrorListPanel);
    ErrorListPanel->setFloating(false);
    ErrorListPanel->show();
    frame_.resizeDocks({ErrorListPanel},
                       {std::max(kErrorListMinimumHeight, ErrorListPanel->height())}, Qt::Vertical);
    // The state file lists the error list once it is laid out.
    host_.CompileWindowsChanged();
}

bool CompileRun::GoToNextMessage(int step) {
    if (!ErrorListPanel->isVisible()) return false;
    ErrorListPanel->GoToNextMessage(step);
    return true;
}

void CompileRun::SetFontPoints(int points) { ErrorListPanel->SetFontPoints(points); }

void CompileRun::WriteStateFiles(const QString& statePath) const {
    WriteErrorListState(statePath);
    WriteCompileDialogState(statePath);
}

void CompileRun::WriteCompileDialogState(const QString& statePath) const {
    // For the end-to-end tests: while the compile dialog is shown, the screen centre of its
    // stop button.
    const QString name = statePath + QStringLiteral(".compile");
    if (!CompileBox->isVisible()) {
        QFile::remove(name);
        return;
    }
    const QPoint centre =
        CompileBox->StopButton->mapToGlobal(CompileBox->StopButton->rect().center());
    std::string reason;
    platform::ReplaceFile(
        name.toStdString(),
        "stop " + std::to_string(centre.x()) + " " + std::to_string(centre.y()) + "\n", reason);
}

void CompileRun::WriteErrorListState(const QString& statePath) const {
    // For the end-to-end tests: where the error list's rows are on the screen (left, top,
    // row height, cell width), then its lines.
    const QString name = statePath + QStringLiteral(".errors");
    if (!ErrorListPanel->isVisible()) {
        QFile::remove(name);
        return;
    }
    const QPoint origin = ErrorListPanel->RowsBox->mapToGlobal(QPoint(0, 0));
    std::string bytes = QStringLiteral("%1 %2 %3 %4\n")
                            .arg(origin.x())
                            .arg(origin.y())
                            .arg(ErrorListPanel->RowHeight())
                            .arg(ErrorListPanel->CharWidth())
                            .toStdString();
    for (int k = 0; k <= ErrorListPanel->List.ErrorLastIndex; ++k) {
        bytes += ErrorListPanel->List.ErrorLines[static_cast<size_t>(k)];
        bytes += '\n';
    }
    std::string reason;
    platform::ReplaceFile(name.toStdString(), bytes, reason);
}

}  // namespace torvic
