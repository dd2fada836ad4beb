// The file-open browser "ファイルを開く" (FileOpenBrowser): the window and its routing to the listing,
// sorting and tree logic of this folder.
#include "windows/FileOpenBrowser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <set>

#include "platform/Encoding.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/QtCanvas.h"

namespace torvic {

namespace {

// Passes the explicit size, so the whole byte string is converted.
QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The window keeps this fixed size, and every control is placed at absolute coordinates inside it.
constexpr int kWindowWidth = 792;
constexpr int kWindowHeight = 573;
// The preview shows at most 100 lines of 999 bytes; this much of the file holds them unless
// its lines run far past that width.
constexpr size_t kPreviewReadBytes = 1 << 20;
// The node's own bytes: a folder name as the file system has it, or a root's path.
constexpr int kNameRole = Qt::UserRole;

// Captions by box index. Box i sits in column i % 4 and row i / 4 of the group. The constructor
// narrows the box at kBoxCombo to make room for the editable combo beside it.
const char* const kBoxTexts[kExtensionBoxCount] = {"C ; CS ; .H", "CPP ; HPP", "AS ; ASM ; MAC",
                                                   "BAT ; SYS",   "▽",         "HTM ; HTML",
                                                   "TXT ; ERR ",  "*.*"};

// Nodes made by NewNode carry their bytes under kNameRole; a node without them yields an empty
// name.
std::string NameOf(const QTreeWidgetItem* node) {
    const QByteArray bytes = node->data(0, kNameRole).toByteArray();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// The node is appended last, and callers sort the children afterwards.
QTreeWidgetItem* NewNode(QTreeWidgetItem* parent, const std::string& name) {
    auto* node = new QTreeWidgetItem(parent, QStringList(FromUtf8(platform::ShownFileName(name))));
    node->setData(0, kNameRole, QByteArray(name.data(), static_cast<qsizetype>(name.size())));
    return node;
}

// Depth 0 is the top node, 1 the "My PC" and network nodes, and 2 the roots under them.
int Depth(const QTreeWidgetItem* node) {
    int depth = 0;
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent()) ++depth;
    return depth;
}

std::string HomeFolder() { return QDir::homePath().toUtf8().toStdString(); }

// The folder tree. Listing a folder opens its node and scrolls its name whole into view, so
// the rows move under the pointer: a press lists its folder only once the press is over (the
// tree selects the row under the pointer last of all), and the button's moves and release
// belong to the row pressed, wherever it now is.
class FolderTreeWidget : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    // True only while the base press handler runs, so a current-item change seen then is known to
    // come from a mouse press rather than the keyboard.
    bool Pressing = false;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Only a left press fixes the row, while Pressing is set for any button.
        if (event->button() == Qt::LeftButton) pressedRow_ = indexAt(event->position().toPoint());
        Pressing = true;
        QTreeWidget::mousePressEvent(event);
        Pressing = false;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // A release lost to a question shown meanwhile ends the press all the same.
        if (!(event->buttons() & Qt::LeftButton)) pressedRow_ = QPersistentModelIndex();
        // While a left press holds a row, moves are not passed on, so rows sliding under the
        // pointer are not selected by dragging.
        if (!pressedRow_.isValid()) QTreeWidget::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const QRect row = pressedRow_.isValid() ? visualRect(pressedRow_) : QRect();
        pressedRow_ = QPersistentModelIndex();
        const QPointF at = event->position();
        // A release on the pressed row, or with no pressed row, goes through unchanged.
        if (event->button() != Qt::LeftButton || row.isEmpty() || row.contains(at.toPoint())) {
            QTreeWidget::mouseReleaseEvent(event);
            return;
        }
        // A release outside the row's current place is sent at the row's vertical centre, keeping
        // x, so the tree finishes the click on the row that was pressed.
        const QPointF moved(at.x(), row.center().y());
        QMouseEvent release(QEvent::MouseButtonRelease, moved, viewport()->mapToGlobal(moved),
                            event->button(), event->buttons(), event->modifiers());
        QTreeWidget::mouseReleaseEvent(&release);
    }

private:
    // A persistent index keeps pointing at the same row as rows above it are added or removed.
    QPersistentModelIndex pressedRow_;
};

}  // namespace

FileOpenBrowser::FileOpenBrowser(platform::DialogService& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("ファイルを開く"));
    setFixedSize(kWindowWidth, kWindowHeight);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    PathLabel = new QLabel(this);
    PathLabel->setGeometry(8, 6, 776, 22);
    PathLabel->setAlignment(Qt::AlignCenter);
    PathLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PathLabel->setAutoFillBackground(true);
    QPalette white = PathLabel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    PathLabel->setPalette(white);

    auto* tree = new FolderTreeWidget(this);
    FolderTreeView = tree;
    FolderTreeView->setGeometry(8, 34, 180, 420);
    FolderTreeView->setHeaderHidden(true);
    // Deep folders scroll sideways instead of cutting their names short.
    FolderTreeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FolderTreeView->header()->setStretchLastSection(false);
    FolderTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FolderTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    // Changes made while walking_ is set are ignored. A keyboard change lists the folder at once.
    // A change from a mouse press is deferred to the event loop, and lists only if the node is
    // still current after the press has finished.
    connect(FolderTreeView, &QTreeWidget::currentItemChanged, this,
            [this, tree](QTreeWidgetItem* node) {
                if (walking_ || !node) return;
                if (!tree->Pressing) {
                    FolderTreeViewChange(node);
                    return;
                }
                QTimer::singleShot(0, this, [this, node] {
                    if (FolderTreeView->currentItem() == node) FolderTreeViewChange(node);
                });
            });
    // A folder clicked again is read again: files come and go while the window is open.
    FolderTreeView->viewport()->installEventFilter(this);
    // A press on the node that was already current and is the one listed reads it again. A press
    // on another node is listed through currentItemChanged instead, so one click never reads a
    // folder twice.
    connect(FolderTreeView, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* node) {
        if (!walking_ && node && node == currentAtPress_ && node == listedNode_)
            FolderTreeViewChange(node);
    });

    FileListView = new QTableWidget(0, 4, this);
    FileListView->setGeometry(194, 34, 390, 420);
    FileListView->setHorizontalHeaderLabels({QStringLiteral("ファイル名"), QStringLiteral("拡張子"),
                                          QStringLiteral("サイズ"), QStringLiteral("日付")});
    FileListView->verticalHeader()->hide();
    // Rows are a little taller than the font's line height.
    FileListView->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    FileListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FileListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FileListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are chosen whole: Tab and Shift+Tab go on to the next control (back to the tree).
    FileListView->setTabKeyNavigation(false);
    FileListView->setShowGrid(true);
    FileListView->setWordWrap(false);
    FileListView->setIconSize(QSize(16, 16));
    FileListView->setColumnWidth(0, 140);
    FileListView->setColumnWidth(1, 50);
    FileListView->setColumnWidth(2, 62);
    FileListView->horizontalHeader()->setStretchLastSection(true);
    FileListView->horizontalHeader()->setSectionsClickable(true);
    FileListView->horizontalHeader()->setSortIndicatorShown(true);
    FileListView->horizontalHeader()->setHighlightSections(false);
    connect(FileListView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FileOpenBrowser::FileListViewColumnClick);
    connect(FileListView, &QTableWidget::currentCellChanged, this,
            [this](int row) { FileListViewSelectItem(row); });
    // A double click opens the selected rows, as the open button does.
    connect(FileListView, &QTableWidget::cellDoubleClicked, this, [this] { OpenButtonClick(); });

    PreviewText = new QPlainTextEdit(this);
    PreviewText->setGeometry(590, 34, 194, 420);
    PreviewText->setReadOnly(true);
    PreviewText->setLineWrapMode(QPlainTextEdit::NoWrap);
    PreviewText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PreviewText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PreviewText->setFont(platform::EditorFont(10));
    QPalette navy = PreviewText->palette();
    navy.setColor(QPalette::Base, QColor(0, 0, 128));
    navy.setColor(QPalette::Text, Qt::white);
    PreviewText->setPalette(navy);

    ExtensionGroup = new QGroupBox(QStringLiteral("拡張子指定"), this);
    ExtensionGroup->setGeometry(8, 460, 576, 104);
    // Boxes sit in a grid four wide, 140 pixels apart and 38 pixels per row, and each click
    // reports its own index.
    for (int i = 0; i < kExtensionBoxCount; ++i) {
        ExtensionBoxes[static_cast<size_t>(i)] =
            new QCheckBox(QString::fromUtf8(kBoxTexts[i]), ExtensionGroup);
        ExtensionBoxes[static_cast<size_t>(i)]->setGeometry(12 + (i % 4) * 140, 26 + (i / 4) * 38,
                                                            132, 24);
        connect(ExtensionBoxes[static_cast<size_t>(i)], &QCheckBox::clicked, this,
                [this, i] { ExtensionBoxClick(i); });
    }
    ExtensionBoxes[kBoxC]->setChecked(true);
    // The box at kBoxCombo shrinks to a tick beside the combo, whose text is the extension it
    // stands for.
    ExtensionBoxes[kBoxCombo]->setGeometry(12, 64, 36, 24);
    ExtensionCombo = new QComboBox(ExtensionGroup);
    ExtensionCombo->setGeometry(48, 64, 84, 24);
    ExtensionCombo->setEditable(true);
    ExtensionCombo->setInsertPolicy(QComboBox::NoInsert);
    ExtensionCombo->addItem(QStringLiteral("MAP"));
    // Enter in the combo's edit and picking an item both relist, though only while the combo's box
    // is ticked.
    connect(ExtensionCombo->lineEdit(), &QLineEdit::returnPressed, this,
            &FileOpenBrowser::ExtensionComboEnter);
    connect(ExtensionCombo, &QComboBox::activated, this, &FileOpenBrowser::ExtensionComboEnter);

    OpenButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOpenButton),
                              QStringLiteral("開く"), this);
    OpenButton->setGeometry(600, 474, 184, 38);
    CancelButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                              QStringLiteral("キャンセル"), this);
    CancelButton->setGeometry(600, 522, 184, 38);
    for (QPushButton* b : {OpenButton, CancelButton}) {
        // Enter belongs to the list and the combo, never to a default button.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(OpenButton, &QPushButton::clicked, this, &FileOpenBrowser::OpenButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &FileOpenBrowser::CancelButtonClick);
}

FileOpenBrowser::~FileOpenBrowser() = default;

// exec shows the window, and its showEvent builds the tree and later lists the start folder. Only
// OpenButtonClick fills the result, so closing any other way returns it empty.
std::vector<std::string> FileOpenBrowser::Browse(const std::string& startDir) {
    BrowserStartDir = startDir;
    BrowserResultPaths.clear();
    exec();
    return BrowserResultPaths;
}

// walking_ keeps the clear and the new nodes from listing anything through currentItemChanged.
// treeBuilt_ keeps later openings from building the tree again.
void FileOpenBrowser::BuildFolderTree() {
    walking_ = true;
    FolderTreeView->clear();
    top_ = NewNode(nullptr, "トップ");
    FolderTreeView->addTopLevelItem(top_);
    myPc_ = NewNode(top_, "My PC");
    network_ = NewNode(top_, "On NetWork");
    // Shares are looked at only when asked for: a server that does not answer must not hold
    // up the window.
    network_->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    // The local roots come from the mount table, given the home folder and a test for directories.
    const DriveRoots roots = RootsOfMounts(
        ParseMounts(ReadMountTable()), HomeFolder(),
        [](const std::string& p) { return platform::GetFileAttributes(p).IsDirectory; });
    for (const std::string& root : roots.Local) {
        QTreeWidgetItem* node = NewNode(myPc_, root);
        // Each root gets its first level of folders up front, so it shows as one that can be
        // opened.
        for (const std::string& name : SubFolders(FolderOfNode({root}))) NewNode(node, name);
    }
    // Sorting by shown text orders the roots under their parents.
    FolderTreeView->sortItems(0, Qt::AscendingOrder);
    top_->setExpanded(true);
    myPc_->setExpanded(true);
    treeBuilt_ = true;
    walking_ = false;
}

// The path is built from the names at depth 2 and below, root first, through FolderOfNode. The
// top, "My PC" and network nodes give an empty folder, which callers take as nothing to list.
std::string FileOpenBrowser::FolderOf(QTreeWidgetItem* node) const {
    if (!node || Depth(node) < 2) return {};
    std::vector<std::string> parts;
    for (QTreeWidgetItem* n = node; n && Depth(n) >= 2; n = n->parent()) parts.push_back(NameOf(n));
    std::reverse(parts.begin(), parts.end());
    return FolderOfNode(parts);
}

// Compares bytes, not shown text, so two names that show alike stay apart.
QTreeWidgetItem* FileOpenBrowser::ChildNamed(QTreeWidgetItem* node, const std::string& name) const {
    for (int i = 0; i < node->childCount(); ++i) {
        if (NameOf(node->child(i)) == name) return node->child(i);
    }
    return nullptr;
}

void FileOpenBrowser::ReplaceChildren(QTreeWidgetItem* node, const std::vector<std::string>& folders) {
    // Folders still there keep their nodes, and with them what was opened below.
    const std::set<std::string> wanted(folders.begin(), folders.end());
    // Walking backwards keeps the indices of children not yet visited valid while others are taken
    // out. A removed child is deleted together with everything below it.
    for (int i = node->childCount() - 1; i >= 0; --i) {
        if (!wanted.count(NameOf(node->child(i)))) delete node->takeChild(i);
    }
    for (const std::string& name : folders) {
        if (!ChildNamed(node, name)) NewNode(node, name);
    }
    node->sortChildren(0, Qt::AscendingOrder);
}

// Shares are read only here, and only the network node's children change. The wait cursor stays
// for the whole read of the mount table.
void FileOpenBrowser::EnumerateNetwork() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DriveRoots roots = RootsOfMounts(ParseMounts(ReadMountTable()), {}, nullptr);
    ReplaceChildren(network_, roots.Network);
    QApplication::restoreOverrideCursor();
}

// Checked follows the order of ExtensionBoxes, and the combo text goes as typed, in UTF-8.
ExtensionFilter FileOpenBrowser::Filter() const {
    ExtensionFilter f;
    for (size_t i = 0; i < f.Checked.size(); ++i) f.Checked[i] = ExtensionBoxes[i]->isChecked();
    f.ComboText = ExtensionCombo->currentText().toUtf8().toStdString();
    return f;
}

// Everything shown for the previous folder is cleared first. ListFolder may stop and ask through
// dialogs_ whether to go on, with the count listed so far. An unreadable folder leaves the list
// empty and the tree node unchanged. A readable one brings the node's children into line with its
// folders; with a null node only the files are taken.
void FileOpenBrowser::ListFolderOf(QTreeWidgetItem* node, const std::string& dir) {
    PreviewText->clear();
    PathLabel->clear();
    FileListView->setRowCount(0);
    files_.clear();
    FolderListing listing = ListFolder(
        dir, Filter(),
        [this](int listed) {
            return dialogs_.AskOkCancel(ContinueQuestionText(listed), "ファイルの表示");
        },
        Clock);
    if (!listing.Readable) return;
    if (node) ReplaceChildren(node, listing.Folders);
    files_ = std::move(listing.Files);
}

// Icons are cached per extension. The type is looked up by extension alone, on the name "x." plus
// the lower-cased extension. The theme's icon is tried first, then its generic icon, then the
// style's plain file icon.
QIcon FileOpenBrowser::IconOf(const std::string& extension) {
    auto it = IconCache.find(extension);
    if (it != IconCache.end()) return it->second;
    static const QMimeDatabase mimes;
    const QMimeType type = mimes.mimeTypeForFile(
        QStringLiteral("x.") + FromUtf8(extension).toLower(), QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_FileIcon);
    IconCache.emplace(extension, icon);
    return icon;
}

// Updates are off and signals blocked while the rows are rebuilt, so currentCellChanged fires no
// previews halfway. files_ is already in order: the table does no sorting of its own, and the
// header only shows the indicator.
void FileOpenBrowser::FillList() {
    FileListView->setUpdatesEnabled(false);
    const QSignalBlocker quiet(FileListView);
    FileListView->clearContents();
    FileListView->setRowCount(static_cast<int>(files_.size()));
    for (size_t i = 0; i < files_.size(); ++i) {
        const FileEntry& f = files_[i];
        const int row = static_cast<int>(i);
        FileListView->setItem(
            row, 0,
            new QTableWidgetItem(IconOf(f.Extension), FromUtf8(platform::ShownFileName(f.Name))));
        FileListView->setItem(row, 1, new QTableWidgetItem(FromUtf8(f.Extension)));
        auto* size = new QTableWidgetItem(FromUtf8(f.SizeText));
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FileListView->setItem(row, 2, size);
        FileListView->setItem(row, 3, new QTableWidgetItem(FromUtf8(f.DateText)));
    }
    // Name and extension run A to Z in direction 1, size and date largest and newest first.
    const bool ascending =
        (Sort.SortKey == kSortName || Sort.SortKey == kSortExtension) == (Sort.SortDirection > 0);
    // Indexed by Sort.SortKey: key 0 shows on column 1 and key 1 on column 0, while keys 2 and 3
    // show on their own columns.
    static constexpr int kColumnOfKey[] = {1, 0, 2, 3};
    FileListView->horizontalHeader()->setSortIndicator(
        kColumnOfKey[Sort.SortKey], ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    FileListView->setUpdatesEnabled(true);
}

// The current cell is set with signals blocked and the preview is run directly, so it runs exactly
// once even when row 0 was already current.
void FileOpenBrowser::SortAndFocusFirst() {
    SortEntries(files_, Sort);
    FillList();
    if (files_.empty()) return;
    {
        const QSignalBlocker quiet(FileListView);
        FileListView->setCurrentCell(0, 0);
    }
    FileListViewSelectItem(0);
    FileListView->setFocus();
}

// Reads the listed folder again with the current filter and sort. Nothing happens before a folder
// has been listed.
void FileOpenBrowser::Relist() {
    if (BrowserDir.empty()) return;
    ListFolderOf(listedNode_, BrowserDir);
    SortAndFocusFirst();
}

// The network node only reads the shares and opens; it lists no files. Nodes above the roots give
// an empty folder and leave the listing as it was.
void FileOpenBrowser::FolderTreeViewChange(QTreeWidgetItem* node) {
    if (node == network_) {
        EnumerateNetwork();
        node->setExpanded(true);
        return;
    }
    const std::string dir = FolderOf(node);
    if (dir.empty()) return;
    BrowserDir = dir;
    listedNode_ = node;
    ListFolderOf(node, dir);
    node->setExpanded(true);
    SortAndFocusFirst();
    ShowFolderName(node);
}

void FileOpenBrowser::ShowFolderName(QTreeWidgetItem* node) {
    // First the row is scrolled into view vertically.
    FolderTreeView->scrollToItem(node);
    // After the pending layout: a folder just opened widens the column only then, and the
    // view's own scrolling to the current row has put the scroll bar back to the left edge.
    QTimer::singleShot(0, this, [this, node] {
        if (FolderTreeView->currentItem() != node) return;
        QScrollBar* bar = FolderTreeView->horizontalScrollBar();
        const int width = FolderTreeView->viewport()->width();
        const int left = FolderTreeView->visualItemRect(node).left() + bar->value();
        const QFontMetrics metrics = FolderTreeView->fontMetrics();
        const int right =
            left + metrics.horizontalAdvance(node->text(0)) + metrics.averageCharWidth();
        // The whole name with as much of the way to it as fits; a name wider than the tree
        // shows its start.
        bar->setValue(std::max(0, std::min(left, right - width)));
    });
}

void FileOpenBrowser::OpenStartDir() {
    // The folder is read again at every opening, the same one too: other programs (make,
    // git, a shell) add and remove files while the window is closed.
    if (BrowserStartDir.empty()) return;
    if (!treeBuilt_) BuildFolderTree();
    // The local roots are the ones already in the tree. The network roots come from a fresh read
    // of the mount table.
    DriveRoots roots;
    for (int i = 0; i < myPc_->childCount(); ++i) roots.Local.push_back(NameOf(myPc_->child(i)));
    roots.Network = RootsOfMounts(ParseMounts(ReadMountTable()), {}, nullptr).Network;
    StartWalk walk;
    // PlanStartWalk splits the start folder into a root and the names below it; when it fails,
    // nothing is listed.
    if (!PlanStartWalk(BrowserStartDir, roots, walk)) return;
    if (walk.Network) EnumerateNetwork();
    QTreeWidgetItem* node = ChildNamed(walk.Network ? network_ : myPc_, walk.Root);
    if (!node) return;
    // walking_ keeps the expansions and setCurrentItem below from listing folders through
    // currentItemChanged.
    walking_ = true;
    std::vector<std::string> names{walk.Root};
    for (const std::string& name : walk.Names) {
        // On the way down only the folders matter; the files are listed at the end.
        ReplaceChildren(node, SubFolders(FolderOfNode(names)));
        QTreeWidgetItem* child = ChildNamed(node, name);
        // A name that is no longer there ends the walk, and the deepest folder found is listed.
        if (!child) break;
        node->setExpanded(true);
        node = child;
        names.push_back(name);
        // Lets the window paint between steps, while walking_ keeps any tree signal meanwhile from
        // listing.
        QCoreApplication::processEvents();
    }
    FolderTreeView->setCurrentItem(node);
    walking_ = false;
    // The folder is listed once, at the end, with the usual sort and focus on the first row.
    BrowserDir = FolderOf(node);
    listedNode_ = node;
    ListFolderOf(node, BrowserDir);
    node->setExpanded(true);
    SortAndFocusFirst();
    ShowFolderName(node);
}

void FileOpenBrowser::FileListViewColumnClick(int column) {
    // The rows chosen stay chosen in the new order.
    std::set<std::string> chosen;
    // Rows are remembered by file name and found again by it after the sort.
    for (const QModelIndex& i : FileListView->selectionModel()->selectedRows()) {
        chosen.insert(files_[static_cast<size_t>(i.row())].Name);
    }
    const int current = FileListView->currentRow();
    const std::string currentName =
        current >= 0 ? files_[static_cast<size_t>(current)].Name : std::string();
    // ColumnClicked updates the sort key and direction from the clicked column.
    ColumnClicked(Sort, column);
    SortEntries(files_, Sort);
    FillList();
    const QSignalBlocker quiet(FileListView);
    QItemSelection selection;
    for (size_t i = 0; i < files_.size(); ++i) {
        const int row = static_cast<int>(i);
        if (files_[i].Name == currentName) {
            // NoUpdate makes the row current without touching the selection, and with signals
            // blocked no preview runs.
            FileListView->selectionModel()->setCurrentIndex(FileListView->model()->index(row, 0),
                                                         QItemSelectionModel::NoUpdate);
        }
        if (chosen.count(files_[i].Name)) {
            selection.select(FileListView->model()->index(row, 0), FileListView->model()->index(row, 3));
        }
    }
    // The old selection is replaced by the remembered rows.
    FileListView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void FileOpenBrowser::FileListViewSelectItem(int row) {
    PreviewText->clear();
    // A row of -1, or one past the list, leaves the preview cleared.
    if (row < 0 || static_cast<size_t>(row) >= files_.size()) return;
    const std::string path = BrowserDir + files_[static_cast<size_t>(row)].Name;
    PathLabel->setText(FromUtf8(platform::ShownFileName(path)));
    // Only plain files are read: a pipe or a device could hold the window up.
    std::string head;
    if (!platform::GetFileAttributes(path).IsRegular ||
        !platform::ReadFileHead(path, kPreviewReadBytes, head)) {
        return;
    }
    std::string text;
    // Each line PreviewLines takes from the head is converted by Cp932ToUtf8 and ended with a
    // newline.
    for (const std::string& line : PreviewLines(head)) text += platform::Cp932ToUtf8(line) + "\n";
    PreviewText->setPlainText(FromUtf8(text));
    // The preview starts at its top left.
    PreviewText->verticalScrollBar()->setValue(0);
    PreviewText->horizontalScrollBar()->setValue(0);
}

void FileOpenBrowser::RefreshFolder() {
    // SortAndFocusFirst moves focus to the list, so the control that had it gets it back.
    QWidget* focus = focusWidget();
    Relist();
    if (focus) focus->setFocus();
}

void FileOpenBrowser::ExtensionBoxClick(int box) {
    // While the all-files box is ticked the other boxes change nothing, so a click on them does
    // not relist. A click on the all-files box itself always does.
    if (box != kBoxAll && ExtensionBoxes[kBoxAll]->isChecked()) return;
    Relist();
}

void FileOpenBrowser::ExtensionComboEnter() {
    // The combo's text counts only while its box is ticked.
    if (ExtensionBoxes[kBoxCombo]->isChecked()) Relist();
}

void FileOpenBrowser::OpenButtonClick() {
    BrowserResultPaths.clear();
    // Rows are sorted so the paths come in listing order, not in the order they were selected.
    // With no selection the dialog still accepts, with an empty result.
    std::vector<int> rows;
    for (const QModelIndex& i : FileListView->selectionModel()->selectedRows())
        rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    for (int row : rows)
        BrowserResultPaths.push_back(BrowserDir + files_[static_cast<size_t>(row)].Name);
    accept();
}

void FileOpenBrowser::CancelButtonClick() {
    BrowserResultPaths.clear();
    reject();
}

std::vector<std::string> FileOpenBrowser::ListedNames() const {
    std::vector<std::string> names;
    for (const FileEntry& f : files_) names.push_back(f.Name);
    return names;
}

void FileOpenBrowser::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the available area of its screen at each showing.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    if (!treeBuilt_) BuildFolderTree();
    // After the window is on screen, so that the way down can let the window paint.
    QTimer::singleShot(0, this, &FileOpenBrowser::OpenStartDir);
}

// Records the current item before the press can change it, for the itemPressed handler.
bool FileOpenBrowser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FolderTreeView->viewport() && event->type() == QEvent::MouseButtonPress)
        currentAtPress_ = FolderTreeView->currentItem();
    return QDialog::eventFilter(watched, event);
}

void FileOpenBrowser::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        // Escape goes through CancelButtonClick, which clears the result.
        case Qt::Key_Escape:
            CancelButtonClick();
            return;
        case Qt::Key_F5:
            RefreshFolder();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // On the list, Enter opens the selection. On the tree, it moves focus to the files
            // when there are any.
            if (focusWidget() == FileListView) OpenButtonClick();
            // Enter on the listed folder goes on to its files.
            if (focusWidget() == FolderTreeView && FileListView->rowCount() > 0) FileListView->setFocus();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

}  // namespace torvic
