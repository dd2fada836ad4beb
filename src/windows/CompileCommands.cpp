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

void TTorviCForm::BuildCompileTools() {
    processes_ = std::make_unique<platform::QtProcessRunner>();
    Form4 = new TForm4(
        *this, [this] { FileOpen1Execute(); }, this);
    Form4->hide();
    CompileServices services;
    services.Documents = this;
    services.Dialogs = [this]() -> platform::DialogService& { return Dialogs(); };
    services.Processes = processes_.get();
    services.SaveAll = [this] { FileSaveAllExecute(); };
    services.HistoryDir = HistoryDirectory();
    services.ExeDir = QCoreApplication::applicationDirPath().toStdString() + "/";
    services.WorkDir = QFile::encodeName(QDir::currentPath()).toStdString() + "/";
    Form5 = new TForm5(std::move(services), this);
}

void TTorviCForm::DoCompailExecute() {
    Form4->close();
    // The state file tells where the dialog's stop button is once the dialog is shown.
    QMetaObject::invokeMethod(
        this, [this] { WriteStateFile(); }, Qt::QueuedConnection);
    Form5->exec();
    Form4->setWindowTitle(QStringLiteral("コンパイルエラーリスト[Error.err]"));
    Form4->SetFontPoints(FontPointsOfIndex(MainFontSizeIndex));
    if (Form5->RunStopped()) {
        Form4->ShowRunStopped();
    } else {
        Form4->LoadErrorList(Form5->ErrorDir + kErrorLogName);
    }
    if (dockWidgetArea(Form4) != Qt::BottomDockWidgetArea)
        addDockWidget(Qt::BottomDockWidgetArea, Form4);
    Form4->setFloating(false);
    Form4->show();
    resizeDocks({Form4}, {std::max(kErrorListMinimumHeight, Form4->height())}, Qt::Vertical);
    // The state file lists the error list once it is laid out.
    QMetaObject::invokeMethod(
        this, [this] { WriteStateFile(); }, Qt::QueuedConnection);
}

void TTorviCForm::WriteCompileDialogState(const QString& statePath) const {
    // For the end-to-end tests: while the compile dialog is shown, the screen centre of its
    // stop button.
    const QString name = statePath + QStringLiteral(".compile");
    if (!Form5 || !Form5->isVisible()) {
        QFile::remove(name);
        return;
    }
    const QPoint centre = Form5->StopButton->mapToGlobal(Form5->StopButton->rect().center());
    std::string reason;
    platform::ReplaceFile(
        name.toStdString(),
        "stop " + std::to_string(centre.x()) + " " + std::to_string(centre.y()) + "\n", reason);
}

void TTorviCForm::WriteErrorListState(const QString& statePath) const {
    // For the end-to-end tests: where the error list's rows are on the screen (left, top,
    // row height, cell width), then its lines.
    const QString name = statePath + QStringLiteral(".errors");
    if (!Form4 || !Form4->isVisible()) {
        QFile::remove(name);
        return;
    }
    const QPoint origin = Form4->PaintBox1->mapToGlobal(QPoint(0, 0));
    std::string bytes = QStringLiteral("%1 %2 %3 %4\n")
                            .arg(origin.x())
                            .arg(origin.y())
                            .arg(Form4->RowHeight())
                            .arg(Form4->CharWidth())
                            .toStdString();
    for (int k = 0; k <= Form4->List.ErrorLastIndex; ++k) {
        bytes += Form4->List.ErrorLines[static_cast<size_t>(k)];
        bytes += '\n';
    }
    std::string reason;
    platform::ReplaceFile(name.toStdString(), bytes, reason);
}

}  // namespace torvic
