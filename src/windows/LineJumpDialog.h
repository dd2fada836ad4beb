// The line jump dialog "ジャンプ" (Ctrl+J): a line number to go to.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace torvic {

class LineJumpDialog : public QDialog {
    Q_OBJECT
public:
    explicit LineJumpDialog(QWidget* parent = nullptr);

    // The line number entered; 0 for cancel.
    int JumpLineNumber = 0;

    QLabel* CaptionLabel = nullptr;  // caption of the document to jump in
    QLabel* LineNumberLabel = nullptr;
    QLineEdit* LineNumberEdit = nullptr;
    QPushButton* JumpButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void JumpButtonClick();
    void CancelButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
};

}  // namespace torvic
