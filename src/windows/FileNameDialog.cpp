// The open and Save As dialog: its listing of a folder by the entries' bytes, the type filter,
// and the way from the name box back to bytes.
#include "windows/FileNameDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/FileNames.h"

namespace torvic {

namespace {

QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string ToUtf8(const QString& s) { return s.toUtf8().toStdString(); }

// Keeps empty pieces: "a||b" gives "a", "", "b". A text with no separator gives exactly one part,
// and so does the empty text.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t at = 0;
    for (size_t next; (next = text.find(separator, at)) != std::string::npos; at = next + 1)
        parts.push_back(text.substr(at, next - at));
    parts.push_back(text.substr(at));
    return parts;
}

// Only ASCII letters are lowered, so bytes of any other encoding compare exactly as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A missing or unreadable path sets the error code and gives false instead of throwing.
bool IsFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::path(path), ec);
}

// The item data role that carries an entry's raw name bytes, since its shown text need not map
// back to them.
constexpr int kBytesRole = Qt::UserRole;
constexpr int kDialogWidth = 520;
constexpr int kDialogHeight = 420;

}  // namespace

// Parts are taken in pairs of description and pattern list: "C|*.c;*.h|All|*" gives two types, C
// with "*.c" and "*.h", and All with "*". A trailing description without patterns is dropped, and
// empty patterns from ";;" are skipped. When no pair is complete, the empty filter included, one
// catch-all type with "*" stands in.
std::vector<FileType> FileTypesOf(const std::string& filter) {
    std::vector<FileType> types;
    const std::vector<std::string> parts = SplitAt(filter, '|');
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileType t{parts[i], {}};
        for (const std::string& p : SplitAt(parts[i + 1], ';'))
            if (!p.empty()) t.Patterns.push_back(p);
        types.push_back(std::move(t));
    }
    if (types.empty()) types.push_back({"All files", {"*"}});
    return types;
}

bool NameMatches(const std::string& name, const std::vector<std::string>& patterns) {
    for (const std::string& p : patterns) {
        if (p == "*" || p == "*.*") return true;
        // Only the "*.ext" form is used: the name's ending, letter case aside.
        const std::string end = p.substr(p.rfind('*') == std::string::npos ? 0 : p.rfind('*') + 1);
        // Example: pattern "*.c" leaves the ending ".c", which "main.C" matches. A pattern without
        // '*' is compared whole as an ending. This size check keeps the start iterator inside the
        // name.
        if (end.size() > name.size()) continue;
        if (std::equal(end.begin(), end.end(), name.end() - static_cast<std::ptrdiff_t>(end.size()),
                       [](char a, char b) { return Lower(a) == Lower(b); }))
            return true;
    }
    return false;
}

// A save dialog allows one selected row; an open dialog allows several, each returned as a path.
FileNameDialog::FileNameDialog(const QString& title, bool save, QWidget* parent)
    : QDialog(parent), save_(save) {
    setWindowTitle(title);
    resize(kDialogWidth, kDialogHeight);
    auto* column = new QVBoxLayout(this);
    PathLabel = new QLabel(this);
    EntryList = new QListWidget(this);
    EntryList->setSelectionMode(save ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    TypeBox = new QComboBox(this);
    NameEdit = new QLineEdit(this);
    OkButton = new QPushButton(save ? QStringLiteral("保存") : QStringLiteral("開く"), this);
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    OkButton->setDefault(true);
    column->addWidget(PathLabel);
    column->addWidget(EntryList);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("ファイル名:"), this));
    nameRow->addWidget(NameEdit, 1);
    nameRow->addWidget(OkButton);
    column->addLayout(nameRow);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("ファイルの種類:"), this));
    typeRow->addWidget(TypeBox, 1);
    typeRow->addWidget(CancelButton);
    column->addLayout(typeRow);
    connect(OkButton, &QPushButton::clicked, this, &FileNameDialog::Accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(EntryList, &QListWidget::itemActivated, this, &FileNameDialog::EntryActivated);
    connect(EntryList, &QListWidget::itemSelectionChanged, this, &FileNameDialog::SelectionChanged);
    // A new type relists the folder shown, with that type's patterns.
    connect(TypeBox, &QComboBox::currentIndexChanged, this, [this] { ShowFolder(folder_); });
}

std::vector<std::string> FileNameDialog::Choose(const std::string& folder, const std::string& filter,
                                                const std::string& name) {
    // Signals are held while the box is refilled, so its index changes do not relist a folder
    // before this call has set one.
    types_ = FileTypesOf(filter);
    TypeBox->blockSignals(true);
    TypeBox->clear();
    for (const FileType& t : types_) TypeBox->addItem(FromUtf8(t.Description));
    TypeBox->blockSignals(false);
    chosen_.clear();
    // An empty folder becomes the current folder with a trailing slash.
    ShowFolder(folder.empty() ? platform::CurrentFolder() + "/" : folder);
    // The proposed name stands for its own bytes, whatever they read as.
    picked_.clear();
    pickedText_.clear();
    // picked_ keeps the proposed name's bytes as given, folder and all, while the box shows only
    // the shown form of its last part. Accept returns those bytes as long as the box text is left
    // alone.
    if (!name.empty()) {
        const size_t slash = name.rfind('/');
        picked_ = {name};
        pickedText_ = FromUtf8(platform::ShownFileName(name.substr(slash == std::string::npos ? 0 : slash + 1)));
    }
    NameEdit->setText(pickedText_);
    NameEdit->setFocus();
    if (exec() != QDialog::Accepted) return {};
    return chosen_;
}

void FileNameDialog::ShowFolder(const std::string& folder) {
    // folder_ ends in '/' unless empty, so folder_ + name forms a path.
    folder_ = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    PathLabel->setText(FromUtf8(platform::ShownFileName(folder_)));
    std::vector<std::string> folders, files;
    std::error_code ec;
    // An empty type box (index -1) counts as the first type.
    const std::vector<std::string>& patterns =
        types_.empty() ? std::vector<std::string>{"*"}
                       : types_[static_cast<size_t>(std::max(0, TypeBox->currentIndex()))].Patterns;
    // Entries denied by permission are skipped, and any other error ends the walk with what was
    // read so far. A folder that cannot be opened lists only "../".
    for (std::filesystem::directory_iterator it(std::filesystem::path(folder_),
                                                std::filesystem::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        // The name's bytes as the file system gives them, not decoded.
        const std::string name = it->path().filename().native();
        // Folders are never filtered by type. is_directory follows links, so a link to a folder
        // lists as a folder.
        if (IsFolder(folder_ + name)) {
            folders.push_back(name + "/");
        } else if (NameMatches(name, patterns)) {
            files.push_back(name);
        }
    }
    // Plain byte order, so upper-case names come before lower-case ones.
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    // The root has no parent entry.
    if (folder_ != "/") folders.insert(folders.begin(), "../");
    EntryList->clear();
    for (const auto* group : {&folders, &files}) {
        for (const std::string& entry : *group) {
            // Two names that spell one text in different encodings read apart here too.
            auto* item = new QListWidgetItem(FromUtf8(platform::MarkedFileName(entry)), EntryList);
            // The bytes ride with the row, so selecting or activating it uses them rather than the
            // shown text.
            item->setData(kBytesRole, QByteArray(entry.data(), static_cast<qsizetype>(entry.size())));
        }
    }
}

std::vector<std::string> FileNameDialog::ListedEntries() const {
    std::vector<std::string> out;
    for (int i = 0; i < EntryList->count(); ++i)
        out.push_back(EntryList->item(i)->data(kBytesRole).toByteArray().toStdString());
    return out;
}

// Only files are taken: folder rows in the selection are skipped. A selection of folders alone
// leaves the name box and picked_ as they were.
void FileNameDialog::SelectionChanged() {
    std::vector<std::string> files;
    QStringList texts;
    for (QListWidgetItem* item : EntryList->selectedItems()) {
        const std::string entry = item->data(kBytesRole).toByteArray().toStdString();
        if (entry.empty() || entry.back() == '/') continue;
        files.push_back(folder_ + entry);
        texts << FromUtf8(platform::ShownFileName(entry));
    }
    if (files.empty()) return;
    picked_ = files;
    // Several files show as "a" "b", each quoted. Accept treats that text only as the unchanged
    // picked_ and never parses it.
    pickedText_ = files.size() == 1 ? texts.front() : QStringLiteral("\"") + texts.join(QStringLiteral("\" \"")) + QStringLiteral("\"");
    NameEdit->setText(pickedText_);
}

void FileNameDialog::EntryActivated(QListWidgetItem* item) {
    const std::string entry = item->data(kBytesRole).toByteArray().toStdString();
    if (entry == "../") {
        // Finds the slash before the trailing one. For "/home/user/" the search starts at index 9,
        // finds 5 and goes to "/home/". For "/" it finds index 0 and stays at "/".
        const size_t up = folder_.rfind('/', folder_.size() >= 2 ? folder_.size() - 2 : 0);
        ShowFolder(up == std::string::npos ? "/" : folder_.substr(0, up + 1));
    } else if (!entry.empty() && entry.back() == '/') {
        ShowFolder(folder_ + entry);
    } else {
        // Making the row current first runs SelectionChanged, so picked_ and the box hold this
        // file when Accept runs.
        EntryList->setCurrentItem(item);
        Accept();
    }
}

void FileNameDialog::Accept() {
    const QString text = NameEdit->text();
    // An unchanged box stands for picked_'s exact bytes, including names that are not valid UTF-8.
    if (!picked_.empty() && text == pickedText_) {
        chosen_ = picked_;
        // Only a single bare name gets the folder prefixed. Selected files already carry folder_,
        // and a proposed name with a folder keeps it.
        if (chosen_.size() == 1 && chosen_.front().find('/') == std::string::npos)
            chosen_.front() = folder_ + chosen_.front();
        accept();
        return;
    }
    if (text.isEmpty()) return;
    const std::string typed = ToUtf8(text);
    // A relative name is joined to the shown form of folder_, so the whole path is in shown form
    // before it is mapped back to bytes.
    const std::string shown = typed.front() == '/' ? typed : platform::ShownFileName(folder_) + typed;
    const std::string path = platform::PathBytesOfShown(shown);
    // An empty result is taken as more than one entry showing this text, and the dialog stays
    // open.
    if (path.empty()) {
        QMessageBox::warning(this, windowTitle(),
                             text + QStringLiteral("\n同じ名前に見えるファイルが複数あります"));
        return;
    }
    // A typed folder is entered instead of chosen, and the box is cleared.
    if (IsFolder(path)) {
        NameEdit->clear();
        picked_.clear();
        pickedText_.clear();
        ShowFolder(path);
        return;
    }
    std::error_code ec;
    // Opening needs an existing file; saving accepts a new name.
    if (!save_ && !std::filesystem::exists(std::filesystem::path(path), ec)) {
        QMessageBox::warning(this, windowTitle(), text + QStringLiteral("\nファイルが見つかりません"));
        return;
    }
    chosen_ = {path};
    accept();
}

}  // namespace torvic
