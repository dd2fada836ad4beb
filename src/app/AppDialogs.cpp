// The dialog service of the editor's windows: Qt message boxes, file dialogs and the
// editor's own small dialogs.
#include "app/AppDialogs.h"

#include <QLabel>
#include <QStringList>

#include "windows/FileNameDialog.h"
#include "windows/FileOpenBrowser.h"
#include "platform/FileNames.h"
#include "windows/EditorSettingsDialog.h"
#include "windows/LineJumpDialog.h"
#include "windows/SaveQuestionDialog.h"

namespace torvic {

namespace {
QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
// A file name's bytes as the dialogs show them.
QString ShownText(const std::string& bytes) { return FromUtf8(platform::ShownFileName(bytes)); }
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
    // The toolkit's own dialog leaves out every name that is no UTF-8: this one lists them all.
    FileNameDialog dialog(QStringLiteral("開く"), false, frame_);
    return dialog.Choose(folder, filter);
}

std::vector<std::string> AppDialogs::BrowseOpenFiles(const std::string& folder) {
    return Filerw->Browse(folder);
}

std::string AppDialogs::ChooseSaveFile(const std::string& folder, const std::string& filter,
                                       const std::string& name) {
    // The overwrite question is the editor's own; the proposed name keeps its own bytes.
    FileNameDialog dialog(QStringLiteral("名前をつけて保存"), true, frame_);
    const std::vector<std::string> chosen = dialog.Choose(folder, filter, name);
    return chosen.empty() ? std::string() : chosen.front();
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
