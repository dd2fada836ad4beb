// The dialog service of the editor's windows: Qt message boxes, file dialogs and the
// editor's own small dialogs.
#include "app/AppDialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QStringList>

#include "windows/FileOpenBrowser.h"
#include "platform/FileNames.h"
#include "windows/EditorSettingsDialog.h"
#include "windows/LineJumpDialog.h"
#include "windows/SaveQuestionDialog.h"

namespace torvic {

namespace {
QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string ToUtf8(const QString& s) { return s.toUtf8().toStdString(); }
// A file name's bytes as the dialogs show them.
QString ShownText(const std::string& bytes) { return FromUtf8(platform::ShownFileName(bytes)); }
// The bytes of a path the file dialog gives back. The dialog lists a name that is no UTF-8
// in its own reading (with replacement characters), so that reading finds the entry too.
std::string BytesOfChosen(const QString& chosen) {
    return platform::PathBytesOfShown(ToUtf8(chosen), [](std::string_view bytes) {
        return ToUtf8(QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))));
    });
}
// Why a name picked in the dialog is not used: several files of the folder read as it.
constexpr const char* kNamesReadAlike = "同じ名前に見えるファイルが複数あります";
constexpr int kDialogTopOffset = 50;
constexpr int kDialogLeftOffset = 200;
}  // namespace

QStringList NameFiltersOf(const std::string& filter) {
    const QStringList parts = FromUtf8(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The description is shown as it is; the patterns go in a last pair of parentheses
        // that the dialog reads and hides.
        QString patterns = parts[i + 1];
        QStringList list = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : list) {
            if (p == QStringLiteral("*.*")) p = QStringLiteral("*");
        }
        patterns = list.join(QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

AppDialogs::AppDialogs(QWidget* frame)
    : platform::QtDialogs(frame),
      SettingsBox(new EditorSettingsDialog(frame)),
      LineJumpBox(new LineJumpDialog(frame)),
      SaveQuestionBox(new SaveQuestionDialog(frame)),
      Filerw(new FileOpenBrowser(*this, frame)),
      frame_(frame) {}

void AppDialogs::PlaceBeside(QWidget* frame) {
    const QPoint at = frame->pos() + QPoint(kDialogLeftOffset, kDialogTopOffset);
    for (QWidget* w : {static_cast<QWidget*>(SettingsBox), static_cast<QWidget*>(LineJumpBox), static_cast<QWidget*>(SaveQuestionBox)}) {
        w->move(at);
    }
}

int AppDialogs::AskSaveChoice(const std::string& path) {
    SaveQuestionBox->PathLabel->setText(ShownText(path));
    SaveQuestionBox->exec();
    return SaveQuestionBox->SaveChoice;
}

std::vector<std::string> AppDialogs::ChooseOpenFiles(const std::string& folder, const std::string& filter) {
    QFileDialog dialog(frame_, QStringLiteral("開く"), ShownText(folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(NameFiltersOf(filter));
    std::vector<std::string> chosen;
    if (dialog.exec() != QDialog::Accepted) return chosen;
    for (const QString& f : dialog.selectedFiles()) {
        std::string bytes = BytesOfChosen(f);
        if (bytes.empty()) {
            ShowMessage("ファイルを開けません\n" + ToUtf8(f) + "\n" + kNamesReadAlike,
                        "ファイルオープン");
            continue;
        }
        chosen.push_back(std::move(bytes));
    }
    return chosen;
}

std::vector<std::string> AppDialogs::BrowseOpenFiles(const std::string& folder) {
    return Filerw->Browse(folder);
}

std::string AppDialogs::ChooseSaveFile(const std::string& folder, const std::string& filter,
                                       const std::string& name) {
    QFileDialog dialog(frame_, QStringLiteral("名前をつけて保存"), ShownText(folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The overwrite question is the editor's own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(NameFiltersOf(filter));
    const QString proposed = ShownText(name);
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString chosen = dialog.selectedFiles().front();
    // The proposed name taken as it is: the document's own bytes, whatever they read as.
    if (chosen == proposed) return name;
    std::string bytes = BytesOfChosen(chosen);
    if (bytes.empty()) ShowError("保存できません\n" + ToUtf8(chosen) + "\n" + kNamesReadAlike);
    return bytes;
}

int AppDialogs::AskLineNumber(const std::string& caption) {
    LineJumpBox->CaptionLabel->setText(ShownText(caption));
    LineJumpBox->JumpLineNumber = 0;
    LineJumpBox->exec();
    return LineJumpBox->JumpLineNumber;
}

void AppDialogs::EditEditorOptions(platform::EditorOptions& options) {
    SettingsBox->ShowOptions(options);
    SettingsBox->exec();
    options = SettingsBox->Options();
}

}  // namespace torvic
