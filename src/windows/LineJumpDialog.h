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

    QLabel* Label2 = nullptr;  // caption of the document to jump in
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
};

}  // namespace torvic
