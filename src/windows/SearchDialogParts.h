// What the find and replace dialogs share: a radio group of two choices, an editable combo
// box whose list is a history file, and the options, groups and buttons under the strings.
#pragma once

#include <QGroupBox>
#include <functional>
#include <initializer_list>
#include <string>

#include "search/SearchHistory.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace platform {
class DialogService;
}

namespace torvic {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QString& first, const QString& second,
               QWidget* parent);
    int ItemIndex() const;
    void SetItemIndex(int index);

    QRadioButton* Buttons[2] = {nullptr, nullptr};
};

// The controls both dialogs show under their strings, made with the dialog as parent and set
// as a dialog opens the first time: case and whole word on, all files off, forwards from the
// caret, the confirm button the default.
struct SearchOptionControls {
    SearchOptionControls(QWidget* dialog, const QString& confirmCaption);
    // The direction and start groups side by side, then the buttons at the right.
    void AddGroupsAndButtons(QVBoxLayout* layout) const;

    QCheckBox* MatchCase;  // 大／小文字の区別
    QCheckBox* WholeWord;  // ワード検索
    QCheckBox* AllFiles;   // 開いている全ファイル
    RadioGroup* Direction;
    RadioGroup* Start;
    QPushButton* Confirm;
    QPushButton* Cancel;
};

// Tab moves through the widgets in the order given.
void SetTabChain(std::initializer_list<QWidget*> widgets);

// Calls `call` each time the focus leaves `box` (or a widget inside it) for another widget.
// The caller cuts the link before its parts are destroyed.
QMetaObject::Connection CallWhenFocusLeaves(QObject* context, QComboBox* box,
                                            std::function<void()> call);

// An editable combo box showing a history: the list holds the entries (Shift-JIS in the
// items' data, so that bytes with no Unicode form survive a round trip), newest first.
class HistoryCombo {
public:
    HistoryCombo(QComboBox* box, std::string fileName);

    // Replaces the list with the file's entries when the file exists in `directory`.
    void LoadIfPresent(const std::string& directory);
    // Puts the text at the top of the list (an entry equal to it, letter case ignored, goes);
    // the edit field keeps what it shows.
    void MoveToTop(const std::string& text);
    // Puts the edit field's text at the top when it is not empty.
    void MoveEditTextToTop();
    // Shows the newest entry in the edit field.
    void SelectFirst();
    void SetEditText(const std::string& text);
    // The edit field's text in Shift-JIS; false when it holds a character that has no
    // Shift-JIS form (`text` is then empty).
    bool EditText(std::string& text) const;
    // Cuts the list to its newest entries and writes it to `directory`; a failure is told
    // through `dialogs` and stops nothing.
    void Save(const std::string& directory, platform::DialogService& dialogs);

private:
    void UseDirectory(const std::string& directory);
    void Show();

    QComboBox* box_;
    std::string fileName_;
    SearchHistory history_;
};

// The per-user data directory the histories are kept in.
std::string HistoryDirectory();

// A search or replacement string that cannot be written in Shift-JIS.
void ShowNotShiftJis(platform::DialogService& dialogs, const std::string& what);

}  // namespace torvic
