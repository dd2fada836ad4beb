// The save confirmation dialog "保存の確認" (保存 / 破棄 / キャンセル), asked when a modified
// document closes.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace torvic {

class SaveQuestionDialog : public QDialog {
    Q_OBJECT
public:
    explicit SaveQuestionDialog(QWidget* parent = nullptr);

    // 1 save, 2 discard, 0 cancel; closing by the frame leaves 0.
    int SaveChoice = 0;

    QLabel* PathLabel = nullptr;  // the file path
    QLabel* MessageLabel = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* DiscardButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace torvic
