// The replace dialog: the search and replacement strings with their histories and the
// options. Replacing always runs downwards.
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

class ReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceDialog(QWidget* parent = nullptr);
    ~ReplaceDialog() override;

    // The confirmed strings (Shift-JIS); both "" after キャンセル. Before the dialog is shown
    // DialogSearchText holds the preset: the selected text or "".
    std::string DialogSearchText;
    std::string DialogReplaceText;
    // Where the histories "find.txt" and "replase.txt" are kept.
    std::string HistoryDir;
    platform::DialogService* Dialogs = nullptr;
    // Runs when 置き換え is pressed, before the dialog closes.
    std::function<void()> OnConfirm;

    void Preset(const std::string& text);
    SearchRequest Request() const;

    QLabel* SearchTextLabel = nullptr;
    QComboBox* SearchTextCombo = nullptr;
    QLabel* ReplaceTextLabel = nullptr;
    QComboBox* ReplaceTextCombo = nullptr;
    QCheckBox* MatchCaseBox = nullptr;  // 大／小文字の区別
    QCheckBox* WholeWordBox = nullptr;  // ワード検索
    QCheckBox* AllFilesBox = nullptr;  // 開いている全ファイル
    RadioGroup* DirectionGroup = nullptr;
    RadioGroup* StartGroup = nullptr;
    QPushButton* ConfirmButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void FormActivate();
    void ConfirmButtonClick();
    void CancelButtonClick();
    void AllFilesBoxClick(bool checked);


protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    platform::DialogService& DialogsToUse();
    // Every close, a cancelled one too, keeps the strings entered in the histories.
    void SaveHistories();

    // Focus leaves the combo boxes while the dialog's widgets are destroyed, after this
    // part of the dialog is gone; the destructor cuts the links first.
    QMetaObject::Connection searchFocusLink_;
    QMetaObject::Connection replaceFocusLink_;

    HistoryCombo searchHistory_;
    HistoryCombo replaceHistory_;
};

}  // namespace torvic
