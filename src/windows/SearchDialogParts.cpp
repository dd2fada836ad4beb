// Parts the find and replace dialogs share: a two-choice radio group, a combo box kept in a
// history file, and the options, groups and buttons under the strings.
#include "windows/SearchDialogParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "platform/DialogService.h"
#include "platform/Encoding.h"

namespace torvic {

namespace {

// Shift-JIS bytes to a QString by way of UTF-8; giving the size keeps any NUL byte inside the
// text.
QString FromCp932(const std::string& s) {
    const std::string utf8 = platform::Cp932ToUtf8(s);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The bytes a combo item keeps in its data, with the size given so that NUL bytes are kept too.
std::string BytesOf(const QVariant& data) {
    const QByteArray b = data.toByteArray();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

}  // namespace

// Both buttons have this group as parent, so Qt makes them exclusive of each other; the first
// starts checked, so ItemIndex gives 0 until the user picks.
RadioGroup::RadioGroup(const QString& caption, const QString& first, const QString& second,
                       QWidget* parent)
    : QGroupBox(caption, parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
    Buttons[0] = new QRadioButton(first, this);
    Buttons[1] = new QRadioButton(second, this);
    layout->addWidget(Buttons[0]);
    layout->addWidget(Buttons[1]);
    Buttons[0]->setChecked(true);
}

// The second button is asked first; -1 comes only when neither button is checked.
int RadioGroup::ItemIndex() const {
    if (Buttons[1]->isChecked()) return 1;
    return Buttons[0]->isChecked() ? 0 : -1;
}

// Any index but 0 or 1 is ignored and the current choice stays; no call unchecks both buttons.
void RadioGroup::SetItemIndex(int index) {
    if (index == 0 || index == 1) Buttons[index]->setChecked(true);
}

// Every widget has `dialog` as parent, so the dialog deletes them with itself; the struct only
// holds the pointers.
SearchOptionControls::SearchOptionControls(QWidget* dialog, const QString& confirmCaption)
    : MatchCase(new QCheckBox(QStringLiteral("大／小文字の区別"), dialog)),
      WholeWord(new QCheckBox(QStringLiteral("ワード検索"), dialog)),
      AllFiles(new QCheckBox(QStringLiteral("開いている全ファイル"), dialog)),
      Direction(new RadioGroup(QStringLiteral("検索方向"), QStringLiteral("前方検索"),
                               QStringLiteral("後方検索"), dialog)),
      Start(new RadioGroup(QStringLiteral("検索開始位置"), QStringLiteral("カーソル位置から"),
                           QStringLiteral("先頭（末）から"), dialog)),
      Confirm(new QPushButton(confirmCaption, dialog)),
      Cancel(new QPushButton(QStringLiteral("キャンセル"), dialog)) {
    MatchCase->setChecked(true);
    WholeWord->setChecked(true);
    AllFiles->setChecked(false);
    Direction->SetItemIndex(0);
    Start->SetItemIndex(0);
    // Enter in the dialog presses Confirm; Cancel never becomes the default by taking the focus.
    Confirm->setDefault(true);
    Cancel->setAutoDefault(false);
}

void SearchOptionControls::AddGroupsAndButtons(QVBoxLayout* layout) const {
    // The new layouts go to `layout`, which then owns them.
    auto* groups = new QHBoxLayout;
    groups->addWidget(Direction);
    groups->addWidget(Start);
    layout->addLayout(groups);
    auto* buttons = new QHBoxLayout;
    // The stretch pushes both buttons to the right edge.
    buttons->addStretch();
    buttons->addWidget(Confirm);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);
}

// Each widget is chained to the one before it: {a, b, c} gives setTabOrder(a, b) then
// setTabOrder(b, c); a list of one widget or none changes nothing.
void SetTabChain(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

QMetaObject::Connection CallWhenFocusLeaves(QObject* context, QComboBox* box,
                                            std::function<void()> call) {
    // Listens to the application-wide focus change; Qt drops the connection when `context` is
    // destroyed.
    return QObject::connect(qApp, &QApplication::focusChanged, context,
                            [box, call = std::move(call)](QWidget* old, QWidget* now) {
                                // Moving between the box and a child of it, such as its line edit,
                                // counts as staying inside.
                                const auto inside = [box](QWidget* w) {
                                    return w && (w == box || box->isAncestorOf(w));
                                };
                                // A null `now` (focus gone from the application's widgets) is
                                // outside, so it calls; a null `old` never does.
                                if (inside(old) && !inside(now)) call();
                            });
}

// fileName_ is declared before history_, so it copies the name before history_ takes it by move;
// the history starts with an empty directory until UseDirectory gets one.
HistoryCombo::HistoryCombo(QComboBox* box, std::string fileName)
    : box_(box), fileName_(fileName), history_(std::string(), std::move(fileName)) {
    box_->setEditable(true);
    // The list is the history; Enter confirms the dialog instead of adding an entry.
    box_->setInsertPolicy(QComboBox::NoInsert);
    // The popup shows up to kMaxHistoryEntries rows before it scrolls.
    box_->setMaxVisibleItems(static_cast<int>(kMaxHistoryEntries));
}

void HistoryCombo::UseDirectory(const std::string& directory) {
    // A history at the new path takes the entries over, oldest first, so that each MoveToTop
    // leaves them newest first as before: [c, b, a] is moved as a, b, c and comes out [c, b, a].
    SearchHistory moved(directory, fileName_);
    // Same path: the current history and its entries stay.
    if (moved.Path() == history_.Path()) return;
    const auto& entries = history_.Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) moved.MoveToTop(*it);
    history_ = std::move(moved);
}

void HistoryCombo::Show() {
    // clear() also empties the edit field, so its text is kept to be put back.
    const QString shown = box_->currentText();
    // Clearing and refilling send no index or text signals.
    const QSignalBlocker block(box_);
    box_->clear();
    for (const std::string& e : history_.Entries()) {
        // The item shows the Unicode form; its data keeps the exact bytes.
        box_->addItem(FromCp932(e), QByteArray(e.data(), static_cast<qsizetype>(e.size())));
    }
    // An entry spelled exactly as the field was is selected; otherwise the field gets its old text
    // back with no item chosen.
    const int same = box_->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box_->setCurrentIndex(same);
    if (same < 0) box_->setEditText(shown);
}

void HistoryCombo::LoadIfPresent(const std::string& directory) {
    // The path is switched first so that the check below looks in `directory`; a missing file
    // leaves the list as it was.
    UseDirectory(directory);
    if (!QFileInfo::exists(QString::fromStdString(history_.Path()))) return;
    history_.Load();
    Show();
}

void HistoryCombo::MoveToTop(const std::string& text) {
    // An empty text never enters the history.
    if (text.empty()) return;
    history_.MoveToTop(text);
    Show();
}

void HistoryCombo::MoveEditTextToTop() {
    std::string text;
    // Text with no Shift-JIS form moves nothing.
    if (EditText(text)) MoveToTop(text);
}

void HistoryCombo::SelectFirst() {
    // An empty list leaves the field as it is.
    if (box_->count() > 0) box_->setCurrentIndex(0);
}

void HistoryCombo::SetEditText(const std::string& text) {
    // Matched by the stored bytes rather than the shown text, so an entry found here is selected
    // with its bytes unchanged.
    const int at = box_->findData(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    if (at >= 0) {
        box_->setCurrentIndex(at);
    } else {
        box_->setEditText(FromCp932(text));
    }
}

bool HistoryCombo::EditText(std::string& text) const {
    const QString shown = box_->currentText();
    const int at = box_->currentIndex();
    // The field still shows the current item unchanged: its stored bytes are returned without a
    // conversion.
    if (at >= 0 && box_->itemText(at) == shown) {
        text = BytesOf(box_->itemData(at));
        return true;
    }
    const QByteArray utf8 = shown.toUtf8();
    // Counts the characters the conversion could not write in Shift-JIS; any one of them fails the
    // call.
    int replaced = 0;
    text = platform::Utf8ToCp932(
        std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), &replaced);
    if (replaced == 0) return true;
    text.clear();
    return false;
}

void HistoryCombo::Save(const std::string& directory, platform::DialogService& dialogs) {
    // Switches to `directory` first, moving the entries over when the path differs.
    UseDirectory(directory);
    std::string reason;
    if (!history_.Save(reason)) {
        dialogs.ShowError("履歴を保存できません\r\n" + history_.Path() + "\r\n" + reason);
    }
    // Runs after a failed save too.
    Show();
}

std::string HistoryDirectory() {
    // Qt's per-user application data directory, in UTF-8; Qt gives an empty string when it cannot
    // determine one.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}

void ShowNotShiftJis(platform::DialogService& dialogs, const std::string& what) {
    // `what` names the string and comes first in the message.
    dialogs.ShowError(what + "に Shift-JIS で表せない文字があります");
}

}  // namespace torvic
