// The open and Save As dialog: a folder's every entry by its bytes, whatever encoding its name
// is in, a type filter and a name box; the chosen paths go back as the file system's bytes.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace torvic {

// One type of the filter box: its description and its patterns ("*.c", "*" for any name).
struct FileType {
    std::string Description;
    std::vector<std::string> Patterns;
};
// The types of a filter text "description|*.c;*.h|description|*.*".
std::vector<FileType> FileTypesOf(const std::string& filter);
// Whether a name matches one of the patterns, letter case aside ("*" and "*.*" match any).
bool NameMatches(const std::string& name, const std::vector<std::string>& patterns);

class FileNameDialog : public QDialog {
    Q_OBJECT
public:
    // `save`: one name, which need not exist; else one or more existing files.
    FileNameDialog(const QString& title, bool save, QWidget* parent = nullptr);

    // Shows the dialog modally in `folder` (ending in "/") with `name` proposed; the chosen
    // paths, empty when cancelled.
    std::vector<std::string> Choose(const std::string& folder, const std::string& filter,
                                    const std::string& name = {});

    // Lists `folder`: ".." first, the folders, then the files of the chosen type.
    void ShowFolder(const std::string& folder);
    // The bytes of the listed entries, top to bottom (folders end in "/").
    std::vector<std::string> ListedEntries() const;
    // OK: a folder is entered; otherwise the chosen files end the dialog.
    void Accept();

    QLabel* PathLabel = nullptr;
    QListWidget* EntryList = nullptr;
    QComboBox* TypeBox = nullptr;
    QLineEdit* NameEdit = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void EntryActivated(QListWidgetItem* item);
    void SelectionChanged();

    bool save_;
    std::string folder_;
    std::vector<FileType> types_;
    // The entries whose names the name box shows, and that text: an unchanged box stands
    // for their bytes.
    std::vector<std::string> picked_;
    QString pickedText_;
    std::vector<std::string> chosen_;
};

}  // namespace torvic
