// The save confirmation dialog (保存の確認): 保存 / 破棄 / キャンセル.
#include "windows/SaveQuestionDialog.h"

#include <QLabel>
#include <QPushButton>

namespace torvic {

SaveQuestionDialog::SaveQuestionDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("保存の確認"));
    // Fixed size with absolute geometry: the labels and buttons are placed by pixel, not by a
    // layout.
    setFixedSize(314, 99);
    MessageLabel = new QLabel(QStringLiteral("変更が保存されていません"), this);
    MessageLabel->setGeometry(0, 8, 314, 20);
    MessageLabel->setAlignment(Qt::AlignCenter);
    PathLabel = new QLabel(this);
    PathLabel->setGeometry(8, 32, 298, 20);
    PathLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PathLabel->setStyleSheet(QStringLiteral("color: blue;"));
    SaveButton = new QPushButton(QStringLiteral("保存"), this);
    SaveButton->setGeometry(24, 64, 81, 25);
    DiscardButton = new QPushButton(QStringLiteral("破棄"), this);
    DiscardButton->setGeometry(116, 64, 81, 25);
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setGeometry(208, 64, 81, 25);
    // Each button stores its choice and also ends exec with it, so callers can read either.
    auto choose = [this](int choice) {
        SaveChoice = choice;
        done(choice);
    };
    connect(SaveButton, &QPushButton::clicked, this, [choose] { choose(1); });
    connect(DiscardButton, &QPushButton::clicked, this, [choose] { choose(2); });
    connect(CancelButton, &QPushButton::clicked, this, [choose] { choose(0); });
}

void SaveQuestionDialog::showEvent(QShowEvent* event) {
    // Reset before every showing so an earlier answer does not carry over; closing by the frame
    // then leaves 0.
    SaveChoice = 0;
    QDialog::showEvent(event);
    // Set after the base showEvent, so keyboard focus starts on 保存 each time.
    SaveButton->setFocus();
}

}  // namespace torvic
