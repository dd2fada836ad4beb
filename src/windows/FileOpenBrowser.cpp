// The file-open browser "ファイルを開く" (TFilerw): the window and its routing to the listing,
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

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

constexpr int kWindowWidth = 792;
constexpr int kWindowHeight = 573;
// The preview shows at most 100 lines of 999 bytes; this much of the file holds them unless
// its lines run far past that width.
constexpr size_t kPreviewReadBytes = 1 << 20;
// The node's own bytes: a folder name as the file system has it, or a root's path.
constexpr int kNameRole = Qt::UserRole;

const char* const kBoxTexts[kExtensionBoxCount] = {"C ; CS ; .H", "CPP ; HPP", "AS ; ASM ; MAC",
                                                   "BAT ; SYS",   "▽",         "HTM ; HTML",
                                                   "TXT ; ERR ",  "*.*"};

std::string NameOf(const QTreeWidgetItem* node) {
    const QByteArray bytes = node->data(0, kNameRole).toByteArray();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QTreeWidgetItem* NewNode(QTreeWidgetItem* parent, const std::string& name) {
    auto* node = new QTreeWidgetItem(parent, QStringList(FromUtf8(platform::ShownFileName(name))));
    node->setData(0, kNameRole, QByteArray(name.data(), static_cast<qsizetype>(name.size())));
    return node;
}

int Depth(const QTreeWidgetItem* node) {
    int depth = 0;
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent()) ++depth;
    return depth;
}

std::string HomeFolder() { return QDir::homePath().toUtf8().toStdString(); }

}  // namespace

TFilerw::TFilerw(platform::DialogService& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("ファイルを開く"));
    setFixedSize(kWindowWidth, kWindowHeight);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    StaticText1 = new QLabel(this);
    StaticText1->setGeometry(8, 6, 776, 22);
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StaticText1->setAutoFillBackground(true);
    QPalette white = StaticText1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    StaticText1->setPalette(white);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setGeometry(8, 34, 180, 420);
    TreeView1->setHeaderHidden(true);
    // Deep folders scroll sideways instead of cutting their names short.
    TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeView1->header()->setStretchLastSection(false);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (!walking_ && node) TreeView1Change(node);
    });

    ListView1 = new QTableWidget(0, 4, this);
    ListView1->setGeometry(194, 34, 390, 420);
    ListView1->setHorizontalHeaderLabels({QStringLiteral("ファイル名"), QStringLiteral("拡張子"),
                                          QStringLiteral("サイズ"), QStringLiteral("日付")});
    ListView1->verticalHeader()->hide();
    ListView1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are chosen whole: Tab and Shift+Tab go on to the next control (back to the tree).
    ListView1->setTabKeyNavigation(false);
    ListView1->setShowGrid(true);
    ListView1->setWordWrap(false);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->setColumnWidth(0, 140);
    ListView1->setColumnWidth(1, 50);
    ListView1->setColumnWidth(2, 62);
    ListView1->horizontalHeader()->setStretchLastSection(true);
    ListView1->horizontalHeader()->setSectionsClickable(true);
    ListView1->horizontalHeader()->setSortIndicatorShown(true);
    ListView1->horizontalHeader()->setHighlightSections(false);
    connect(ListView1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFilerw::ListView1ColumnClick);
    connect(ListView1, &QTableWidget::currentCellChanged, this,
            [this](int row) { ListView1SelectItem(row); });
    connect(ListView1, &QTableWidget::cellDoubleClicked, this, [this] { BitBtn1Click(); });

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(590, 34, 194, 420);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFont(platform::EditorFont(10));
    QPalette navy = Memo1->palette();
    navy.setColor(QPalette::Base, QColor(0, 0, 128));
    navy.setColor(QPalette::Text, Qt::white);
    Memo1->setPalette(navy);

    GroupBox1 = new QGroupBox(QStringLiteral("拡張子指定"), this);
    GroupBox1->setGeometry(8, 460, 576, 104);
    for (int i = 0; i < kExtensionBoxCount; ++i) {
        CheckBox[static_cast<size_t>(i)] =
            new QCheckBox(QString::fromUtf8(kBoxTexts[i]), GroupBox1);
        CheckBox[static_cast<size_t>(i)]->setGeometry(12 + (i % 4) * 140, 26 + (i / 4) * 38, 132,
                                                      24);
        connect(CheckBox[static_cast<size_t>(i)], &QCheckBox::clicked, this,
                [this, i] { CheckBoxClick(i); });
    }
    CheckBox[kBoxC]->setChecked(true);
    CheckBox[kBoxCombo]->setGeometry(12, 64, 36, 24);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setGeometry(48, 64, 84, 24);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItem(QStringLiteral("MAP"));
    connect(ComboBox1->lineEdit(), &QLineEdit::returnPressed, this, &TFilerw::ComboBox1Enter);
    connect(ComboBox1, &QComboBox::activated, this, &TFilerw::ComboBox1Enter);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOpenButton),
                              QStringLiteral("開く"), this);
    BitBtn1->setGeometry(600, 474, 184, 38);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                              QStringLiteral("キャンセル"), this);
    BitBtn2->setGeometry(600, 522, 184, 38);
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        // Enter belongs to the list and the combo, never to a default button.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(BitBtn1, &QPushButton::clicked, this, &TFilerw::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFilerw::BitBtn2Click);
}

TFilerw::~TFilerw() = default;

std::vector<std::string> TFilerw::Browse(const std::string& startDir) {
    BrowserStartDir = startDir;
    BrowserResultPaths.clear();
    exec();
    return BrowserResultPaths;
}

void TFilerw::BuildFolderTree() {
    walking_ = true;
    TreeView1->clear();
    top_ = NewNode(nullptr, "トップ");
    TreeView1->addTopLevelItem(top_);
    myPc_ = NewNode(top_, "My PC");
    network_ = NewNode(top_, "On NetWork");
    // Shares are looked at only when asked for: a server that does not answer must not hold
    // up the window.
    network_->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    const DriveRoots roots = RootsOfMounts(
        ParseMounts(ReadMountTable()), HomeFolder(),
        [](const std::string& p) { return platform::GetFileAttributes(p).IsDirectory; });
    for (const std::string& root : roots.Local) {
        QTreeWidgetItem* node = NewNode(myPc_, root);
        for (const std::string& name : SubFolders(FolderOfNode({root}))) NewNode(node, name);
    }
    TreeView1->sortItems(0, Qt::AscendingOrder);
    top_->setExpanded(true);
    myPc_->setExpanded(true);
    treeBuilt_ = true;
    walking_ = false;
}

std::string TFilerw::FolderOf(QTreeWidgetItem* node) const {
    if (!node || Depth(node) < 2) return {};
    std::vector<std::string> parts;
    for (QTreeWidgetItem* n = node; n && Depth(n) >= 2; n = n->parent()) parts.push_back(NameOf(n));
    std::reverse(parts.begin(), parts.end());
    return FolderOfNode(parts);
}

QTreeWidgetItem* TFilerw::ChildNamed(QTreeWidgetItem* node, const std::string& name) const {
    for (int i = 0; i < node->childCount(); ++i) {
        if (NameOf(node->child(i)) == name) return node->child(i);
    }
    return nullptr;
}

void TFilerw::ReplaceChildren(QTreeWidgetItem* node, const std::vector<std::string>& folders) {
    // Folders still there keep their nodes, and with them what was opened below.
    const std::set<std::string> wanted(folders.begin(), folders.end());
    for (int i = node->childCount() - 1; i >= 0; --i) {
        if (!wanted.count(NameOf(node->child(i)))) delete node->takeChild(i);
    }
    for (const std::string& name : folders) {
        if (!ChildNamed(node, name)) NewNode(node, name);
    }
    node->sortChildren(0, Qt::AscendingOrder);
}

void TFilerw::EnumerateNetwork() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DriveRoots roots = RootsOfMounts(ParseMounts(ReadMountTable()), {}, nullptr);
    ReplaceChildren(network_, roots.Network);
    QApplication::restoreOverrideCursor();
}

ExtensionFilter TFilerw::Filter() const {
    ExtensionFilter f;
    for (size_t i = 0; i < f.Checked.size(); ++i) f.Checked[i] = CheckBox[i]->isChecked();
    f.ComboText = ComboBox1->currentText().toUtf8().toStdString();
    return f;
}

void TFilerw::ListFolderOf(QTreeWidgetItem* node, const std::string& dir) {
    Memo1->clear();
    StaticText1->clear();
    ListView1->setRowCount(0);
    files_.clear();
    FolderListing listing = ListFolder(dir, Filter(), [this](int listed) {
        return dialogs_.AskOkCancel(ContinueQuestionText(listed), "ファイルの表示");
    });
    if (!listing.Readable) return;
    if (node) ReplaceChildren(node, listing.Folders);
    files_ = std::move(listing.Files);
}

QIcon TFilerw::IconOf(const std::string& extension) {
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

void TFilerw::FillList() {
    ListView1->setUpdatesEnabled(false);
    const QSignalBlocker quiet(ListView1);
    ListView1->clearContents();
    ListView1->setRowCount(static_cast<int>(files_.size()));
    for (size_t i = 0; i < files_.size(); ++i) {
        const FileEntry& f = files_[i];
        const int row = static_cast<int>(i);
        ListView1->setItem(
            row, 0,
            new QTableWidgetItem(IconOf(f.Extension), FromUtf8(platform::ShownFileName(f.Name))));
        ListView1->setItem(row, 1, new QTableWidgetItem(FromUtf8(f.Extension)));
        auto* size = new QTableWidgetItem(FromUtf8(f.SizeText));
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ListView1->setItem(row, 2, size);
        ListView1->setItem(row, 3, new QTableWidgetItem(FromUtf8(f.DateText)));
    }
    // Name and extension run A to Z in direction 1, size and date largest and newest first.
    const bool ascending =
        (Sort.SortKey == kSortName || Sort.SortKey == kSortExtension) == (Sort.SortDirection > 0);
    static constexpr int kColumnOfKey[] = {1, 0, 2, 3};
    ListView1->horizontalHeader()->setSortIndicator(
        kColumnOfKey[Sort.SortKey], ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    ListView1->setUpdatesEnabled(true);
}

void TFilerw::SortAndFocusFirst() {
    SortEntries(files_, Sort);
    FillList();
    if (files_.empty()) return;
    {
        const QSignalBlocker quiet(ListView1);
        ListView1->setCurrentCell(0, 0);
    }
    ListView1SelectItem(0);
    ListView1->setFocus();
}

void TFilerw::Relist() {
    if (BrowserDir.empty()) return;
    ListFolderOf(listedNode_, BrowserDir);
    SortAndFocusFirst();
}

void TFilerw::TreeView1Change(QTreeWidgetItem* node) {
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

void TFilerw::ShowFolderName(QTreeWidgetItem* node) {
    TreeView1->scrollToItem(node);
    // After the pending layout: a folder just opened widens the column only then, and the
    // view's own scrolling to the current row has put the scroll bar back to the left edge.
    QTimer::singleShot(0, this, [this, node] {
        if (TreeView1->currentItem() != node) return;
        QScrollBar* bar = TreeView1->horizontalScrollBar();
        const int width = TreeView1->viewport()->width();
        const int left = TreeView1->visualItemRect(node).left() + bar->value();
        const QFontMetrics metrics = TreeView1->fontMetrics();
        const int right =
            left + metrics.horizontalAdvance(node->text(0)) + metrics.averageCharWidth();
        // The whole name with as much of the way to it as fits; a name wider than the tree
        // shows its start.
        bar->setValue(std::max(0, std::min(left, right - width)));
    });
}

void TFilerw::OpenStartDir() {
    // The folder is read again at every opening, the same one too: other programs (make,
    // git, a shell) add and remove files while the window is closed.
    if (BrowserStartDir.empty()) return;
    if (!treeBuilt_) BuildFolderTree();
    DriveRoots roots;
    for (int i = 0; i < myPc_->childCount(); ++i) roots.Local.push_back(NameOf(myPc_->child(i)));
    roots.Network = RootsOfMounts(ParseMounts(ReadMountTable()), {}, nullptr).Network;
    StartWalk walk;
    if (!PlanStartWalk(BrowserStartDir, roots, walk)) return;
    if (walk.Network) EnumerateNetwork();
    QTreeWidgetItem* node = ChildNamed(walk.Network ? network_ : myPc_, walk.Root);
    if (!node) return;
    walking_ = true;
    std::vector<std::string> names{walk.Root};
    for (const std::string& name : walk.Names) {
        // On the way down only the folders matter; the files are listed at the end.
        ReplaceChildren(node, SubFolders(FolderOfNode(names)));
        QTreeWidgetItem* child = ChildNamed(node, name);
        if (!child) break;
        node->setExpanded(true);
        node = child;
        names.push_back(name);
        QCoreApplication::processEvents();
    }
    TreeView1->setCurrentItem(node);
    walking_ = false;
    BrowserDir = FolderOf(node);
    listedNode_ = node;
    ListFolderOf(node, BrowserDir);
    node->setExpanded(true);
    SortAndFocusFirst();
    ShowFolderName(node);
}

void TFilerw::ListView1ColumnClick(int column) {
    // The rows chosen stay chosen in the new order.
    std::set<std::string> chosen;
    for (const QModelIndex& i : ListView1->selectionModel()->selectedRows()) {
        chosen.insert(files_[static_cast<size_t>(i.row())].Name);
    }
    const int current = ListView1->currentRow();
    const std::string currentName =
        current >= 0 ? files_[static_cast<size_t>(current)].Name : std::string();
    ColumnClicked(Sort, column);
    SortEntries(files_, Sort);
    FillList();
    const QSignalBlocker quiet(ListView1);
    QItemSelection selection;
    for (size_t i = 0; i < files_.size(); ++i) {
        const int row = static_cast<int>(i);
        if (files_[i].Name == currentName) {
            ListView1->selectionModel()->setCurrentIndex(ListView1->model()->index(row, 0),
                                                         QItemSelectionModel::NoUpdate);
        }
        if (chosen.count(files_[i].Name)) {
            selection.select(ListView1->model()->index(row, 0), ListView1->model()->index(row, 3));
        }
    }
    ListView1->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TFilerw::ListView1SelectItem(int row) {
    Memo1->clear();
    if (row < 0 || static_cast<size_t>(row) >= files_.size()) return;
    const std::string path = BrowserDir + files_[static_cast<size_t>(row)].Name;
    StaticText1->setText(FromUtf8(platform::ShownFileName(path)));
    // Only plain files are read: a pipe or a device could hold the window up.
    std::string head;
    if (!platform::GetFileAttributes(path).IsRegular ||
        !platform::ReadFileHead(path, kPreviewReadBytes, head)) {
        return;
    }
    std::string text;
    for (const std::string& line : PreviewLines(head)) text += platform::Cp932ToUtf8(line) + "\n";
    Memo1->setPlainText(FromUtf8(text));
    Memo1->verticalScrollBar()->setValue(0);
    Memo1->horizontalScrollBar()->setValue(0);
}

void TFilerw::CheckBoxClick(int box) {
    if (box != kBoxAll && CheckBox[kBoxAll]->isChecked()) return;
    Relist();
}

void TFilerw::ComboBox1Enter() {
    if (CheckBox[kBoxCombo]->isChecked()) Relist();
}

void TFilerw::BitBtn1Click() {
    BrowserResultPaths.clear();
    std::vector<int> rows;
    for (const QModelIndex& i : ListView1->selectionModel()->selectedRows())
        rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    for (int row : rows)
        BrowserResultPaths.push_back(BrowserDir + files_[static_cast<size_t>(row)].Name);
    accept();
}

void TFilerw::BitBtn2Click() {
    BrowserResultPaths.clear();
    reject();
}

std::vector<std::string> TFilerw::ListedNames() const {
    std::vector<std::string> names;
    for (const FileEntry& f : files_) names.push_back(f.Name);
    return names;
}

void TFilerw::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    if (!treeBuilt_) BuildFolderTree();
    // After the window is on screen, so that the way down can let the window paint.
    QTimer::singleShot(0, this, &TFilerw::OpenStartDir);
}

void TFilerw::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            BitBtn2Click();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (focusWidget() == ListView1) BitBtn1Click();
            // Enter on the listed folder goes on to its files.
            if (focusWidget() == TreeView1 && ListView1->rowCount() > 0) ListView1->setFocus();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

}  // namespace torvic
