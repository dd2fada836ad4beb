// The file-open browser "ファイルを開く" (FileOpenBrowser): folder tree, file list, preview and the
// extension boxes; the chosen files go back to the open command.
#pragma once

#include <QDialog>
#include <QIcon>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "browser/FileSort.h"
#include "browser/FolderListing.h"
#include "browser/FolderTree.h"
#include "platform/DialogService.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace torvic {

class FileOpenBrowser : public QDialog {
    Q_OBJECT
public:
    // Questions (the one at a run of 50 files of a slow folder) go through `dialogs`, which
    // must outlive the window.
    explicit FileOpenBrowser(platform::DialogService& dialogs, QWidget* parent = nullptr);
    ~FileOpenBrowser() override;

    // Shows the window modally in `startDir`; the chosen paths in list order, empty when
    // cancelled.
    std::vector<std::string> Browse(const std::string& startDir);

    QLabel* PathLabel = nullptr;
    QTreeWidget* FolderTreeView = nullptr;
    QTableWidget* FileListView = nullptr;
    QPlainTextEdit* PreviewText = nullptr;
    QGroupBox* ExtensionGroup = nullptr;
    std::array<QCheckBox*, kExtensionBoxCount> ExtensionBoxes{};  // by kBox index
    QComboBox* ExtensionCombo = nullptr;
    QPushButton* OpenButton = nullptr;  // 開く
    QPushButton* CancelButton = nullptr;  // キャンセル

    std::string BrowserDir;
    std::string BrowserStartDir;
    std::vector<std::string> BrowserResultPaths;
    SortState Sort;
    // How long a listing has taken decides whether the question comes; tests set their own.
    ListingClock Clock = std::chrono::steady_clock::now;

    // The tree from the mount table: "トップ", "My PC" with the local roots and their first
    // folders, "On NetWork". Done once, at the first showing.
    void BuildFolderTree();
    // On activation: down the tree to BrowserStartDir, reading its folders and files anew.
    void OpenStartDir();
    // A tree node was selected: list its folder (or, for "On NetWork", the network mounts).
    void FolderTreeViewChange(QTreeWidgetItem* node);
    void FileListViewColumnClick(int column);
    // The current row changed: its full path on top and its head in the preview.
    void FileListViewSelectItem(int row);
    // F5: the listed folder read again, its files and the folders under its node; the focus
    // stays where it was.
    void RefreshFolder();
    void ExtensionBoxClick(int box);
    void ExtensionComboEnter();
    void OpenButtonClick();
    void CancelButtonClick();

    // The names in the list, top to bottom; the folder the tree node stands for.
    std::vector<std::string> ListedNames() const;
    std::string FolderOf(QTreeWidgetItem* node) const;
    QTreeWidgetItem* MyPcNode() const { return myPc_; }
    QTreeWidgetItem* NetworkNode() const { return network_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ListFolderOf(QTreeWidgetItem* node, const std::string& dir);
    void ReplaceChildren(QTreeWidgetItem* node, const std::vector<std::string>& folders);
    void EnumerateNetwork();
    void FillList();
    void SortAndFocusFirst();
    // Scrolls the tree, down and sideways, until the node's name shows in it.
    void ShowFolderName(QTreeWidgetItem* node);
    void Relist();
    ExtensionFilter Filter() const;
    QIcon IconOf(const std::string& extension);
    QTreeWidgetItem* ChildNamed(QTreeWidgetItem* node, const std::string& name) const;

    platform::DialogService& dialogs_;
    std::vector<FileEntry> files_;  // the list's rows, in order
    std::map<std::string, QIcon> IconCache;
    QTreeWidgetItem* top_ = nullptr;
    QTreeWidgetItem* myPc_ = nullptr;
    QTreeWidgetItem* network_ = nullptr;
    QTreeWidgetItem* listedNode_ = nullptr;
    // The tree's current node when the mouse button went down on it: a click on the node
    // already listed lists it again.
    QTreeWidgetItem* currentAtPress_ = nullptr;
    bool treeBuilt_ = false;
    bool walking_ = false;
};

}  // namespace torvic
