// The find dialog: the search string with its history, the options, the direction and where
// the search starts.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "windows/SearchDialogParts.h"
#include "search/SearchHost.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace torvic {

class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* parent = nullptr);
    ~FindDialog() override;

    // The confirmed search string (Shift-JIS); "" after キャンセル. Before the dialog is
    // shown it holds the preset: the selected text or "".
    std::string DialogSearchText;
    // Where the history "find.txt" is kept.
    std::string HistoryDir;
    // Tells the user about a string that cannot be searched for and a history that cannot
    // be written; set by the frame.
    platform::DialogService* Dialogs = nullptr;
    // Runs when 検索 is pressed, before the dialog closes.
    std::function<void()> OnConfirm;

    // The text the dialog opens with (the selection), "" for none.
    void Preset(const std::string& text);
    // The confirmed string and the options as they stand.
    SearchRequest Request() const;

    QLabel* SearchTextLabel = nullptr;
    QComboBox* SearchTextCombo = nullptr;
    QCheckBox* MatchCaseBox = nullptr;  // 大／小文字の区別
    QCheckBox* WholeWordBox = nullptr;  // ワード検索
    QCheckBox* AllFilesBox = nullptr;  // 開いている全ファイル
    QCheckBox* MakeListBox = nullptr;  // リストを作成
    RadioGroup* DirectionGroup = nullptr;
    RadioGroup* StartGroup = nullptr;
    QPushButton* ConfirmButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void FormActivate();
    void ConfirmButtonClick();
    void CancelButtonClick();
    void AllFilesBoxClick(bool checked);
    void SearchTextComboExit();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    platform::DialogService& DialogsToUse();

    // Focus leaves the combo box while the dialog's widgets are destroyed, after this
    // part of the dialog is gone; the destructor cuts the link first.
    QMetaObject::Connection focusLink_;

    HistoryCombo history_;
};

}  // namespace torvic
