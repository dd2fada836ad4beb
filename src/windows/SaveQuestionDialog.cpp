// The save confirmation dialog (保存の確認): 保存 / 破棄 / キャンセル.
#include "windows/SaveQuestionDialog.h"

#include <QLabel>
#include <QPushButton>

namespace torvic {

SaveQuestionDialog::SaveQuestionDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("保存の確認"));
    setFixedSize(314, 99);
    Label2 = new QLabel(QStringLiteral("変更が保存されていません"), this);
    Label2->setGeometry(0, 8, 314, 20);
    Label2->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(this);
    Label1->setGeometry(8, 32, 298, 20);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setStyleSheet(QStringLiteral("color: blue;"));
    Button1 = new QPushButton(QStringLiteral("保存"), this);
    Button1->setGeometry(24, 64, 81, 25);
    Button2 = new QPushButton(QStringLiteral("破棄"), this);
    Button2->setGeometry(116, 64, 81, 25);
    Button3 = new QPushButton(QStringLiteral("キャンセル"), this);
    Button3->setGeometry(208, 64, 81, 25);
    auto choose = [this](int choice) {
        SaveChoice = choice;
        done(choice);
    };
    connect(Button1, &QPushButton::clicked, this, [choose] { choose(1); });
    connect(Button2, &QPushButton::clicked, this, [choose] { choose(2); });
    connect(Button3, &QPushButton::clicked, this, [choose] { choose(0); });
}

void SaveQuestionDialog::showEvent(QShowEvent* event) {
    SaveChoice = 0;
    QDialog::showEvent(event);
    Button1->setFocus();
}

}  // namespace torvic
