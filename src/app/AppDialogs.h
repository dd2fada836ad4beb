// The dialog service of the editor's windows: Qt message boxes, the platform's file dialogs
// and the editor's own small dialogs.
#pragma once

#include <QStringList>

#include "platform/QtDialogs.h"

class QWidget;

namespace torvic {

class FileOpenBrowser;
class EditorSettingsDialog;
class LineJumpDialog;
class SaveQuestionDialog;

class AppDialogs : public platform::QtDialogs {
public:
    // The small dialogs are created once, placed relative to the frame, and keep their
    // control states between uses.
    explicit AppDialogs(QWidget* frame);

    int AskSaveChoice(const std::string& path) override;
    std::vector<std::string> ChooseOpenFiles(const std::string& folder, const std::string& filter) override;
    std::vector<std::string> BrowseOpenFiles(const std::string& folder) override;
    std::string ChooseSaveFile(const std::string& folder, const std::string& filter,
                               const std::string& name) override;
    int AskLineNumber(const std::string& caption) override;
    void EditEditorOptions(platform::EditorOptions& options) override;

    // Places the small dialogs at the frame's top + 50 and left + 200.
    void PlaceBeside(QWidget* frame);

    EditorSettingsDialog* SettingsBox;
    LineJumpDialog* LineJumpBox;
    SaveQuestionDialog* SaveQuestionBox;
    FileOpenBrowser* Filerw;

private:
    QWidget* frame_;
};

// A filter of "description|patterns|description|patterns..." as Qt name filters; "*.*"
// becomes "*", since here it would hide every name without a dot.
QStringList NameFiltersOf(const std::string& filter);

}  // namespace torvic
