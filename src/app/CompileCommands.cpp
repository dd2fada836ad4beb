// The main window's compile command: the compile dialog and the error list it owns, the
// error list docked in the bottom dock area, and their parts of the state file.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "app/FrameLayout.h"
#include "app/MainWindow.h"
#include "platform/FileSystem.h"
#include "platform/QtProcessRunner.h"
#include "windows/SearchDialogParts.h"
#include "windows/ErrorListWindow.h"
#include "windows/CompileDialog.h"

namespace torvic {

namespace {
constexpr int kErrorListMinimumHeight = 120;
}  // namespace

void MainWindow::BuildCompileTools() {
    processes_ = std::make_unique<platform::QtProcessRunner>();
    ErrorListPanel = new ErrorListWindow(
        *this, [this] { FileOpen1Execute(); }, this);
    ErrorListPanel->hide();
    CompileServices services;
    services.Documents = this;
    services.Dialogs = [this]() -> platform::DialogService& { return Dialogs(); };
    services.Processes = processes_.get();
    services.SaveAll = [this] { FileSaveAllExecute(); };
    services.HistoryDir = HistoryDirectory();
    services.BrowseStartDir = QCoreApplication::applicationDirPath().toStdString() + "/";
    services.WorkDir = QFile::encodeName(QDir::currentPath()).toStdString() + "/";
    CompileBox = new CompileDialog(std::move(services), this);
}

void MainWindow::CompileExecute() {
    ErrorListPanel->close();
    // The state file tells where the dialog's stop button is once the dialog is shown.
    QMetaObject::invokeMethod(
        this, [this] { WriteStateFile(); }, Qt::QueuedConnection);
    CompileBox->exec();
    ErrorListPanel->setWindowTitle(QStringLiteral("コンパイルエラーリスト[Error.err]"));
    ErrorListPanel->SetFontPoints(FontPointsOfIndex(MainFontSizeIndex));
    if (CompileBox->RunStopped()) {
        ErrorListPanel->ShowRunStopped();
    } else {
        ErrorListPanel->LoadErrorList(CompileBox->ErrorDir + kErrorLogName);
    }
    if (dockWidgetArea(ErrorListPanel) != Qt::BottomDockWidgetArea)
        addDockWidget(Qt::BottomDockWidgetArea, ErrorListPanel);
    ErrorListPanel->setFloating(false);
    ErrorListPanel->show();
    resizeDocks({ErrorListPanel}, {std::max(kErrorListMinimumHeight, ErrorListPanel->height())}, Qt::Vertical);
    // The state file lists the error list once it is laid out.
    QMetaObject::invokeMethod(
        this, [this] { WriteStateFile(); }, Qt::QueuedConnection);
}

void MainWindow::WriteCompileDialogState(const QString& statePath) const {
    // For the end-to-end tests: while the compile dialog is shown, the screen centre of its
    // stop button.
    const QString name = statePath + QStringLiteral(".compile");
    if (!CompileBox || !CompileBox->isVisible()) {
        QFile::remove(name);
        return;
    }
    const QPoint centre = CompileBox->StopButton->mapToGlobal(CompileBox->StopButton->rect().center());
    std::string reason;
    platform::ReplaceFile(
        name.toStdString(),
        "stop " + std::to_string(centre.x()) + " " + std::to_string(centre.y()) + "\n", reason);
}

void MainWindow::WriteErrorListState(const QString& statePath) const {
    // For the end-to-end tests: where the error list's rows are on the screen (left, top,
    // row height, cell width), then its lines.
    const QString name = statePath + QStringLiteral(".errors");
    if (!ErrorListPanel || !ErrorListPanel->isVisible()) {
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
