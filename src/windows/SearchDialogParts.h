// What the find and replace dialogs share: a radio group of two choices, and an editable
// combo box whose list is a history file.
#pragma once

#include <QGroupBox>
#include <string>

#include "search/SearchHistory.h"

class QComboBox;
class QRadioButton;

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
